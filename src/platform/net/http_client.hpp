#pragma once
// HTTP GET off the main thread. A request runs on a worker of its own from the moment it is
// made; the caller polls its handle once a frame, so a routine can wait across frames and no
// frame ever waits for the network:
//
//   HttpRequest req = HttpRequest::Get(url);
//   while (!req.Done()) co_await WaitFrame{};
//   const HttpResult& r = req.Result();
//
// Only http and https are spoken, certificates are checked, redirects are followed a few
// times, and the body is capped (a longer body fails the request rather than being cut off).
// Dropping a handle whose request is still running cancels it and returns promptly.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace wm {

struct HttpOptions {
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds totalTimeout{10000};  // the whole request, redirects included
    size_t maxBodyBytes = 64 * 1024;
    long maxRedirects = 3;
};

struct HttpResult {
    std::string body;           // the response text (also kept for an HTTP error status)
    long status = 0;            // the last response's status code; 0 when none came
    bool networkError = false;  // no complete response: refused, timed out, too long, ...
    bool httpError = false;     // a response came, with a status of 400 or more
    std::string error;          // what went wrong, for the log; empty on success
    bool Ok() const { return !networkError && !httpError; }
};

class HttpRequest {
  public:
    // Starts the request at once. A handle made by default holds no request and is done.
    static HttpRequest Get(std::string url, HttpOptions options = {});
    // False in a build that has no way to the network: there every request fails at once,
    // and callers that can do without skip asking. Both builds have one (libcurl on the
    // desktop, the browser's fetch in the browser).
    static bool Available();

    HttpRequest();
    ~HttpRequest();
    HttpRequest(HttpRequest&&) noexcept;
    HttpRequest& operator=(HttpRequest&&) noexcept;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    bool Done() const;
    // Valid once Done(); before that (and for a handle without a request) a network error.
    const HttpResult& Result() const;

    struct Transfer;

  private:
    void Cancel();
    std::unique_ptr<Transfer> transfer_;
};

}  // namespace wm
