#pragma once
// How the end of a request reads as an HttpResult where the request is made by someone else's
// machinery (the browser's fetch): the same outcomes, and for the same faults the same kind of
// error, as the libcurl client gives on the desktop.
#include <cstddef>
#include <string>

#include "platform/net/http_client.hpp"

namespace wm {

// How a request made through the browser ended.
enum class FetchEnd {
    Response = 1,    // a whole response came (of any status)
    NoResponse = 2,  // refused, unreachable, or blocked as a cross-origin read
    TimedOut = 3,    // the whole-request time ran out
    TooLong = 4,     // the body (or its announced length) passed the cap
};

struct FetchReport {
    FetchEnd end = FetchEnd::NoResponse;
    long status = 0;
    std::string statusText;
    std::string body;
    std::string detail;  // the browser's own words for a request that got no response
};

// The error text of a body past the cap, on every build.
std::string HttpTooLongText(size_t cap);

HttpResult ResultOfFetch(const FetchReport& report, const std::string& url,
                         const HttpOptions& options);

}  // namespace wm
