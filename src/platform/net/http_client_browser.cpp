// The browser build has no libcurl and no threads: it has no way to the network yet, and says
// so. Every request is done at once with a network error naming why.
#include <utility>

#include "platform/net/http_client.hpp"

namespace wm {

namespace {
const HttpResult& Unavailable() {
    static const HttpResult kResult = [] {
        HttpResult r;
        r.networkError = true;
        r.error = "this build has no web requests";
        return r;
    }();
    return kResult;
}
}  // namespace

struct HttpRequest::Transfer {};

HttpRequest::HttpRequest() = default;
HttpRequest::HttpRequest(HttpRequest&&) noexcept = default;
HttpRequest& HttpRequest::operator=(HttpRequest&&) noexcept = default;
HttpRequest::~HttpRequest() = default;

bool HttpRequest::Available() { return false; }

HttpRequest HttpRequest::Get(std::string, HttpOptions) { return {}; }

void HttpRequest::Cancel() { transfer_.reset(); }

bool HttpRequest::Done() const { return true; }

const HttpResult& HttpRequest::Result() const { return Unavailable(); }

}  // namespace wm
