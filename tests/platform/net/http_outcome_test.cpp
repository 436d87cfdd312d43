/*
 * Checks ResultOfFetch, which turns a FetchReport, the URL and the request's options into an
 * HttpResult. It is called directly on reports built by hand, so no server, browser or scene is
 * involved. One table goes through the ways a fetch can end, with a small body cap; the second
 * test repeats the limits with default options.
 */
#include "platform/net/http_outcome.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wm {
namespace {

// Nothing is fetched from here; the address only has to reappear in the expected messages.
const std::string kUrl = "https://versions.example.org/v.txt";

// Builds a report in one expression for the tables. The detail is optional because most ends of a
// fetch carry none.
FetchReport Report(FetchEnd end, long status, std::string statusText, std::string body,
                   std::string detail = "") {
    FetchReport r;
    r.end = end;
    r.status = status;
    r.statusText = std::move(statusText);
    r.body = std::move(body);
    r.detail = std::move(detail);
    return r;
}

// What the browser's fetch reports reads as the desktop client's outcomes: the same flags, the
// body kept only with a status, and for a body past the cap the desktop's own words.
TEST(FetchOutcome, EachEndOfAFetchReadsAsTheDesktopsOutcome) {
    struct Case {
        const char* what;
        FetchReport report;
        long status;
        bool networkError;
        bool httpError;
        std::string body;
        std::string error;
    };
    HttpOptions small;
    // Seven bytes let short literals sit on either side of the cap. The time limit keeps its
    // default, hence the 10000 ms in the timeout row.
    small.maxBodyBytes = 7;
    // Shared by two rows: the browser's own words follow after a colon, and without any the
    // message ends here.
    const std::string cors =
        "no response from " + kUrl +
        " (unreachable, or the server does not allow cross-origin requests: it must send "
        "Access-Control-Allow-Origin)";
    // The rows pin the edges: 399 is no error and 400 is one, 7 bytes pass and 8 do not. A body
    // past the cap keeps its status of 200, while a fetch without a response yields status 0 even
    // if the report says 200. A Response with status 0 counts as a network error.
    const std::vector<Case> cases = {
        {"success", Report(FetchEnd::Response, 200, "OK", "9.9,x"), 200, false, false, "9.9,x", ""},
        {"an empty body", Report(FetchEnd::Response, 204, "", ""), 204, false, false, "", ""},
        {"not found", Report(FetchEnd::Response, 404, "Not Found", "gone"), 404, false, true,
         "gone", "HTTP 404 Not Found"},
        {"HTTP/2 gives no status text", Report(FetchEnd::Response, 400, "", "again"), 400, false,
         true, "again", "HTTP status 400"},
        {"399 is no error", Report(FetchEnd::Response, 399, "", "odd"), 399, false, false, "odd",
         ""},
        {"a body of exactly the cap", Report(FetchEnd::Response, 200, "OK", "1234567"), 200, false,
         false, "1234567", ""},
        {"a body past the cap that the reader let by",
         Report(FetchEnd::Response, 200, "OK", "12345678"), 200, true, false, "",
         "the response is longer than 7 bytes"},
        {"the reader stopped at the cap", Report(FetchEnd::TooLong, 200, "OK", "123"), 200, true,
         false, "", "the response is longer than 7 bytes"},
        {"refused or cross-origin", Report(FetchEnd::NoResponse, 0, "", "", "Failed to fetch"), 0,
         true, false, "", cors + ": Failed to fetch"},
        {"no words from the browser", Report(FetchEnd::NoResponse, 200, "", "late"), 0, true, false,
         "", cors},
        {"the whole-request time ran out", Report(FetchEnd::TimedOut, 0, "", "par"), 0, true, false,
         "", "no answer from " + kUrl + " within 10000 ms"},
        {"a response without a status", Report(FetchEnd::Response, 0, "", "?"), 0, true, false, "",
         "no status in the response from " + kUrl},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HttpResult r = ResultOfFetch(c.report, kUrl, small);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.networkError, c.networkError);
        EXPECT_EQ(r.httpError, c.httpError);
        // Either flag alone is enough to make the result not Ok.
        EXPECT_EQ(r.Ok(), !c.networkError && !c.httpError);
        EXPECT_EQ(r.body, c.body);
        EXPECT_EQ(r.error, c.error);
    }
}

TEST(FetchOutcome, TheDefaultCapAndTimeAreTheDesktops) {
    const HttpOptions defaults;
    // The report's body is empty here, so it is the TooLong end, not the length, that makes this
    // fail. The number in the message comes from the options.
    EXPECT_EQ(ResultOfFetch(Report(FetchEnd::TooLong, 200, "OK", ""), kUrl, defaults).error,
              "the response is longer than 65536 bytes");
    // Exactly 65536 bytes still fit, as the cap is inclusive.
    EXPECT_TRUE(ResultOfFetch(Report(FetchEnd::Response, 200, "OK", std::string(65536, 'a')), kUrl,
                              defaults)
                    .Ok());
    EXPECT_EQ(ResultOfFetch(Report(FetchEnd::TimedOut, 0, "", ""), kUrl, defaults).error,
              "no answer from " + kUrl + " within 10000 ms");
}

}  // namespace
}  // namespace wm
