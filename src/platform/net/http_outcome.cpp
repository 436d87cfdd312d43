#include "platform/net/http_outcome.hpp"

namespace wm {

std::string HttpTooLongText(size_t cap) {
    return "the response is longer than " + std::to_string(cap) + " bytes";
}

HttpResult ResultOfFetch(const FetchReport& report, const std::string& url,
                         const HttpOptions& options) {
    HttpResult r;
    r.status = report.status;
    auto networkError = [&r](std::string why) {
        r.networkError = true;
        r.error = std::move(why);
        return r;
    };
    switch (report.end) {
        case FetchEnd::TooLong:
            return networkError(HttpTooLongText(options.maxBodyBytes));
        case FetchEnd::TimedOut:
            return networkError("no answer from " + url + " within " +
                                std::to_string(options.totalTimeout.count()) + " ms");
        case FetchEnd::NoResponse:
            // A browser tells a refused connection and a cross-origin refusal apart only in
            // its own console, never to the page: the text names both.
            r.status = 0;
            return networkError(
                "no response from " + url +
                " (unreachable, or the server does not allow cross-origin requests: it must "
                "send Access-Control-Allow-Origin)" +
                (report.detail.empty() ? std::string() : ": " + report.detail));
        case FetchEnd::Response:
            break;
    }
    // The browser's reader stops at the cap; a body past it is refused here all the same.
    if (report.body.size() > options.maxBodyBytes)
        return networkError(HttpTooLongText(options.maxBodyBytes));
    if (report.status <= 0) return networkError("no status in the response from " + url);
    r.body = report.body;
    if (report.status >= 400) {
        r.httpError = true;
        // As the desktop's status line reads, less the protocol version a page never sees.
        r.error = report.statusText.empty()
                      ? "HTTP status " + std::to_string(report.status)
                      : "HTTP " + std::to_string(report.status) + " " + report.statusText;
    }
    return r;
}

}  // namespace wm
