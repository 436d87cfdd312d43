#include "platform/net/http_client.hpp"

#include <curl/curl.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/net/http_outcome.hpp"

namespace wm {

namespace {

void GlobalInitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What the worker and the handle share. The worker writes `result` and then sets `done`; the
// handle reads `result` only after seeing `done`.
struct State {
    std::string url;
    HttpOptions options;
    std::atomic<bool> done{false};
    std::atomic<bool> cancel{false};
    HttpResult result;
    bool bodyTooLong = false;
    std::string statusLine;
    std::mutex multiLock;  // guards `multi` between the worker and a cancelling handle
    CURLM* multi = nullptr;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* s = static_cast<State*>(user);
    size_t n = size * count;
    if (s->result.body.size() + n > s->options.maxBodyBytes) {
        s->bodyTooLong = true;
        return 0;  // fails the transfer with a write error
    }
    s->result.body.append(data, n);
    return n;
}

// Keeps the last status line, so that an error names the status the server gave.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* s = static_cast<State*>(user);
    size_t n = size * count;
    std::string line(data, n);
    if (line.rfind("HTTP/", 0) == 0) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        s->statusLine = line;
        s->result.body.clear();  // a redirect's own body is not the answer
    }
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<State*>(user)->cancel.load() ? 1 : 0;
}

void Configure(CURL* easy, State& s, char* errors) {
    curl_easy_setopt(easy, CURLOPT_URL, s.url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errors);
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS,
                     static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
#if LIBCURL_VERSION_NUM >= 0x075700
    // A cancelled request leaves a name look-up to finish by itself instead of waiting for it.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
#endif
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, s.options.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(s.options.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(s.options.totalTimeout.count()));
    // A length announced past the cap fails before the body is read at all.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(s.options.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &s);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &s);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &s);
}

// Runs the transfer through a multi handle of its own, so that a cancelling handle can wake
// the wait at once instead of waiting for curl's next progress call.
CURLcode Perform(CURL* easy, State& s) {
    CURLM* multi = curl_multi_init();
    if (!multi) return CURLE_OUT_OF_MEMORY;
    {
        std::lock_guard<std::mutex> lock(s.multiLock);
        s.multi = multi;
    }
    curl_multi_add_handle(multi, easy);
    CURLcode code = CURLE_ABORTED_BY_CALLBACK;
    int running = 1;
    while (!s.cancel.load()) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        if (running == 0) {
            int queued = 0;
            code = CURLE_GOT_NOTHING;
            while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
                if (msg->msg == CURLMSG_DONE) code = msg->data.result;
            }
            break;
        }
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    {
        std::lock_guard<std::mutex> lock(s.multiLock);
        s.multi = nullptr;
    }
    curl_multi_remove_handle(multi, easy);
    curl_multi_cleanup(multi);
    return code;
}

void Work(const std::shared_ptr<State>& s) {
    HttpResult& r = s->result;
    CURL* easy = curl_easy_init();
    if (!easy) {
        r.networkError = true;
        r.error = "the HTTP client could not start";
        s->done.store(true);
        return;
    }
    char errors[CURL_ERROR_SIZE] = {};
    Configure(easy, *s, errors);
    CURLcode code = Perform(easy, *s);
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
    curl_easy_cleanup(easy);

    if (s->bodyTooLong || code == CURLE_FILESIZE_EXCEEDED) {
        r.networkError = true;
        r.error = HttpTooLongText(s->options.maxBodyBytes);
        r.body.clear();
    } else if (code != CURLE_OK) {
        r.networkError = true;
        r.error = errors[0] ? std::string(errors) : std::string(curl_easy_strerror(code));
        r.body.clear();
    } else if (r.status >= 400) {
        r.httpError = true;
        r.error = s->statusLine.empty() ? "HTTP status " + std::to_string(r.status) : s->statusLine;
    }
    s->done.store(true);
}

}  // namespace

struct HttpRequest::Transfer {
    std::shared_ptr<State> state;
    std::thread worker;
};

HttpRequest::HttpRequest() = default;
HttpRequest::HttpRequest(HttpRequest&&) noexcept = default;

HttpRequest& HttpRequest::operator=(HttpRequest&& o) noexcept {
    if (this != &o) {
        Cancel();
        transfer_ = std::move(o.transfer_);
    }
    return *this;
}

HttpRequest::~HttpRequest() { Cancel(); }

bool HttpRequest::Available() { return true; }

HttpRequest HttpRequest::Get(std::string url, HttpOptions options) {
    GlobalInitOnce();
    HttpRequest req;
    req.transfer_ = std::make_unique<Transfer>();
    auto state = std::make_shared<State>();
    state->url = std::move(url);
    state->options = options;
    req.transfer_->state = state;
    req.transfer_->worker = std::thread([state] { Work(state); });
    return req;
}

void HttpRequest::Cancel() {
    if (!transfer_) return;
    State& s = *transfer_->state;
    s.cancel.store(true);
    {
        std::lock_guard<std::mutex> lock(s.multiLock);
        if (s.multi) curl_multi_wakeup(s.multi);
    }
    if (transfer_->worker.joinable()) transfer_->worker.join();
    transfer_.reset();
}

bool HttpRequest::Done() const {
    if (!transfer_) return true;
    if (!transfer_->state->done.load()) return false;
    // The worker has nothing left to do once it says so; collecting it costs no wait.
    if (transfer_->worker.joinable()) transfer_->worker.join();
    return true;
}

const HttpResult& HttpRequest::Result() const {
    static const HttpResult kNone = [] {
        HttpResult r;
        r.networkError = true;
        r.error = "no finished request";
        return r;
    }();
    if (!transfer_ || !transfer_->state->done.load()) return kNone;
    return transfer_->state->result;
}

}  // namespace wm
