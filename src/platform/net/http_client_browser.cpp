// The browser build's requests go through the browser's own fetch, which runs beside the page's
// script and never blocks it: the handle polls a small record the page keeps per request
// (Module.wmFetches). The whole-request time is an AbortController's, the body is read piece
// by piece and the request given up past the cap. What a browser does not let a page choose:
// the connection's own time (fetch has no connect phase of its own, so only the whole-request
// time applies), the number of redirects (the browser's limit), and certificates (always
// checked). A server on another origin must allow the read (Access-Control-Allow-Origin).
#include <emscripten.h>

#include <string>
#include <utility>

#include "platform/net/http_client.hpp"
#include "platform/net/http_outcome.hpp"
#include "platform/net/web_address.hpp"

namespace {

// The page's JavaScript is not C++: the formatter would break its operators.
// clang-format off
// The ends are FetchEnd's numbers; 0 while the request runs.
EM_JS(int, wm_fetch_start, (const char* url, int timeoutMs, int maxBytes), {
    var fetches = Module.wmFetches || (Module.wmFetches = {next: 1, all: {}});
    var id = fetches.next++;
    var f = {end: 0, status: 0, parts: [new Uint8Array(0), "", ""],
             controller: new AbortController()};
    fetches.all[id] = f;
    var finish = function(end, detail) {
        if (f.end) return;
        f.end = end;
        f.parts[2] = detail || "";
        clearTimeout(f.timer);
        if (end !== 1) f.controller.abort();
    };
    f.timer = setTimeout(function() { finish(3); }, timeoutMs);
    fetch(UTF8ToString(url), {signal: f.controller.signal, cache: "no-store", credentials: "omit"})
        .then(function(response) {
            if (f.end) return;
            f.status = response.status;
            f.parts[1] = response.statusText || "";
            if (Number(response.headers.get("Content-Length")) > maxBytes) return finish(4);
            if (!response.body) return finish(1);
            var reader = response.body.getReader();
            var pieces = [];
            var total = 0;
            var pump = function() {
                return reader.read().then(function(piece) {
                    if (f.end) return;
                    if (piece.done) {
                        var body = new Uint8Array(total);
                        var at = 0;
                        pieces.forEach(function(p) { body.set(p, at); at += p.length; });
                        f.parts[0] = body;
                        return finish(1);
                    }
                    total += piece.value.length;
                    if (total > maxBytes) return finish(4);
                    pieces.push(piece.value);
                    return pump();
                });
            };
            return pump();
        })
        .catch(function(e) { finish(2, String((e && e.message) || e)); });
    return id;
});

EM_JS(int, wm_fetch_end, (int id), {
    var f = Module.wmFetches && Module.wmFetches.all[id];
    return f ? f.end : 2;
});

EM_JS(int, wm_fetch_status, (int id), { return Module.wmFetches.all[id].status; });

// Part 0 is the body, 1 the status text, 2 the browser's words for a failure.
EM_JS(int, wm_fetch_part_size, (int id, int part), {
    var p = Module.wmFetches.all[id].parts[part];
    return typeof p === "string" ? lengthBytesUTF8(p) : p.length;
});

EM_JS(void, wm_fetch_part_copy, (int id, int part, char* out, int size), {
    var p = Module.wmFetches.all[id].parts[part];
    if (typeof p === "string")
        stringToUTF8(p, out, size + 1);
    else
        HEAPU8.set(p, out);
});

EM_JS(void, wm_fetch_drop, (int id), {
    var f = Module.wmFetches && Module.wmFetches.all[id];
    if (!f) return;
    if (!f.end) {
        f.end = 5;
        clearTimeout(f.timer);
        f.controller.abort();
    }
    delete Module.wmFetches.all[id];
});
// clang-format on

std::string Part(int id, int part) {
    const int size = wm_fetch_part_size(id, part);
    // One byte more for the terminator the text copy writes.
    std::string text(static_cast<size_t>(size) + 1, '\0');
    wm_fetch_part_copy(id, part, text.data(), size);
    text.resize(static_cast<size_t>(size));
    return text;
}

}  // namespace

namespace wm {

struct HttpRequest::Transfer {
    int id = 0;  // the page's record while the request runs; 0 once collected
    std::string url;
    HttpOptions options;
    HttpResult result;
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
    HttpRequest req;
    req.transfer_ = std::make_unique<Transfer>();
    Transfer& t = *req.transfer_;
    t.url = std::move(url);
    t.options = options;
    // fetch would also read data:, blob: and the page's own relative addresses.
    if (!IsWebAddress(t.url)) {
        t.result.networkError = true;
        t.result.error = "not fetching \"" + t.url + "\": only http and https addresses";
        return req;
    }
    t.id = wm_fetch_start(t.url.c_str(), static_cast<int>(options.totalTimeout.count()),
                          static_cast<int>(options.maxBodyBytes));
    return req;
}

void HttpRequest::Cancel() {
    if (transfer_ && transfer_->id != 0) wm_fetch_drop(transfer_->id);
    transfer_.reset();
}

bool HttpRequest::Done() const {
    if (!transfer_ || transfer_->id == 0) return true;
    Transfer& t = *transfer_;
    const int end = wm_fetch_end(t.id);
    if (end == 0) return false;
    FetchReport report;
    report.end = static_cast<FetchEnd>(end);
    report.status = wm_fetch_status(t.id);
    report.body = Part(t.id, 0);
    report.statusText = Part(t.id, 1);
    report.detail = Part(t.id, 2);
    t.result = ResultOfFetch(report, t.url, t.options);
    wm_fetch_drop(t.id);
    t.id = 0;
    return true;
}

const HttpResult& HttpRequest::Result() const {
    static const HttpResult kNone = [] {
        HttpResult r;
        r.networkError = true;
        r.error = "no finished request";
        return r;
    }();
    if (!transfer_ || transfer_->id != 0) return kNone;
    return transfer_->result;
}

}  // namespace wm
