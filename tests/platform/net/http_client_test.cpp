/*
 * Runs HttpRequest against real servers on the loopback and checks the HttpResult each transfer
 * ends with. The fixture registers its routes and then starts the server; a test starts a request,
 * steps a scene frame by frame until the request is done, and reads the result. The routes sit on
 * both sides of the limits for body size, redirects and time, so that both the last accepted and
 * the first refused case are covered. The certificate test brings up a TLS server of its own, and
 * the last two tests need no server.
 */
#include "platform/net/http_client.hpp"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/loopback_server.hpp"
#include "support/test_scene.hpp"

namespace wm {
namespace {

using std::chrono::milliseconds;

// Must equal the default HttpOptions::maxBodyBytes, which DefaultLimits pins at 65536. The /exact
// and /long routes are built from it and would no longer straddle the limit if only one of the two
// changed.
constexpr size_t kCap = 64 * 1024;

// Waits the way a routine does: one frame of the scene at a time until the request is done.
// The bound only keeps a broken client from hanging the suite.
int FramesUntilDone(const HttpRequest& req, test::TestScene& scene) {
    int frames = 0;
    // The bound is 3600 frames, and with the sleep of at least 1 ms per frame that is no less than
    // 3.6 s of real time. A test whose request may rightly take longer needs a larger bound.
    while (!req.Done() && frames < 60 * 60) {
        scene.Frame();
        ++frames;
        // Frames alone pass almost no real time, so without the sleep the bound could run out
        // before the loopback had answered.
        std::this_thread::sleep_for(milliseconds(1));
    }
    // An EXPECT, because gtest's ASSERT macros only work in functions that return void. The caller
    // therefore goes on after a failure here.
    EXPECT_TRUE(req.Done()) << "the request never finished";
    return frames;
}

// gtest builds a new fixture for each test, so no test sees another's server, routes or frame
// count.
class HttpClientTest : public ::testing::Test {
  protected:
    // The server starts only after the last route is in place, so no request can meet a
    // half-filled route table.
    void SetUp() override {
        auto& s = server.server;
        s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hi there", "text/plain");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nothing here", "text/plain");
        });
        s.Get("/bad", [](const httplib::Request&, httplib::Response& res) {
            res.status = 400;
            res.set_content("say again", "text/plain");
        });
        // The handler uses the fixture's server member through the captured pointer, so the
        // fixture has to outlive any handler still running.
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            server.Stall();
            res.set_content("late", "text/plain");
        });
        s.Get("/exact", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kCap, 'a'), "text/plain");
        });
        s.Get("/long", [](const httplib::Request&, httplib::Response& res) {
            // One byte over the cap, the smallest body that has to be refused. Here the length is
            // known up front, unlike in /long-chunked.
            res.set_content(std::string(kCap + 1, 'a'), "text/plain");
        });
        // No length announced: the cap has to be found while reading.
        s.Get("/long-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain",
                                             [](size_t offset, httplib::DataSink& sink) {
                                                 // The comparison is strict on purpose. After 16
                                                 // parts the offset is 65536, which is not above the
                                                 // cap, so a 17th part goes out and the body reaches
                                                 // 69632 bytes. With >= the body would end at exactly
                                                 // the cap and be accepted.
                                                 if (offset > kCap) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 std::string part(4096, 'b');
                                                 sink.write(part.data(), part.size());
                                                 return true;
                                             });
        });
        // Announces 1000 bytes, sends 3 and hangs up.
        s.Get("/dropped", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000, "text/plain",
                                     [](size_t, size_t, httplib::DataSink& sink) {
                                         sink.write("abc", 3);
                                         // Returning false aborts the response after 3 of the 1000
                                         // bytes, which is where the expected "997 bytes
                                         // remaining" comes from.
                                         return false;
                                     });
        });
        // Redirects to itself without end, so only the client's redirect limit can finish the
        // request.
        s.Get("/loop",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        // /hop/N redirects N more times before landing on /hello.
        s.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            int left = std::stoi(req.matches[1]);
            // /hop/2 goes to /hop/1, /hop/0 and then /hello, so /hop/N costs N + 1 redirects in
            // all.
            res.set_redirect(left == 0 ? "/hello" : "/hop/" + std::to_string(left - 1));
        });
        // Leads from http to another scheme, to check that the limit on protocols also holds for
        // redirects and not only for the first URL.
        s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        server.Start();
    }

    // Returns the result by value because the request that holds it is destroyed at the end of
    // this function.
    HttpResult Fetch(const std::string& url, HttpOptions options = {}) {
        HttpRequest req = HttpRequest::Get(url, options);
        FramesUntilDone(req, scene);
        return req.Result();
    }

    test::LoopbackServer server;
    test::TestScene scene;
};

// A status of 400 or more sets httpError but is still an answer: networkError stays false, the
// body is kept and the error text is the status line.
TEST_F(HttpClientTest, AnsweredRequestsGiveBodyStatusAndFlags) {
    struct Case {
        std::string path;
        long status;
        bool httpError;
        std::string body;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"/hello", 200, false, "hi there", ""},
        {"/missing", 404, true, "nothing here", "HTTP/1.1 404 Not Found"},
        {"/bad", 400, true, "say again", "HTTP/1.1 400 Bad Request"},
        {"/exact", 200, false, std::string(kCap, 'a'), ""},
        {"/hop/2", 200, false, "hi there", ""},  // three redirects in all: the most allowed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        HttpResult r = Fetch(server.Url(c.path));
        EXPECT_EQ(r.status, c.status);
        EXPECT_FALSE(r.networkError);
        EXPECT_EQ(r.httpError, c.httpError);
        // Ok() can be compared with httpError alone because networkError was just expected to be
        // false.
        EXPECT_EQ(r.Ok(), !c.httpError);
        EXPECT_EQ(r.body, c.body);
        EXPECT_EQ(r.error, c.error);
    }
}

// In a failed transfer httpError stays false and the body is empty even if bytes had arrived, as
// with the 3 bytes of /dropped.
TEST_F(HttpClientTest, FailedTransfersAreNetworkErrorsWithoutABody) {
    const std::string tooLong = "the response is longer than 65536 bytes";
    struct Case {
        std::string url;
        // Only a part of the message, looked up with find, so the words around it may vary.
        std::string errorPart;
    };
    // /hop/3 needs four redirects, one more than allowed, and is the counterpart of /hop/2 in the
    // test above.
    const std::vector<Case> cases = {
        {server.Url("/long"), tooLong},
        {server.Url("/long-chunked"), tooLong},
        {server.Url("/dropped"), "transfer closed with 997 bytes remaining"},
        {server.Url("/loop"), "Maximum (3) redirects followed"},
        {server.Url("/hop/3"), "Maximum (3) redirects followed"},
        {server.Url("/to-file"), "file"},
        {"file:///etc/passwd", "Protocol \"file\" not supported"},
        {"ftp://127.0.0.1:" + std::to_string(server.port()) + "/",
         "Protocol \"ftp\" not supported"},
        // Nothing listens on port 1 of the loopback.
        {"http://127.0.0.1:1/", "Couldn't connect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        HttpResult r = Fetch(c.url);
        EXPECT_TRUE(r.networkError);
        EXPECT_FALSE(r.httpError);
        EXPECT_FALSE(r.Ok());
        EXPECT_EQ(r.body, "");
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
    }
}

TEST_F(HttpClientTest, AServerSlowerThanTheWholeRequestTimesOutWhileFramesGoOn) {
    HttpOptions quick;
    // Well below the 3.6 s that FramesUntilDone waits at the least, so the request's own timeout
    // is what ends the loop.
    quick.totalTimeout = milliseconds(300);
    HttpRequest req = HttpRequest::Get(server.Url("/slow"), quick);
    int frames = FramesUntilDone(req, scene);
    const HttpResult& r = req.Result();
    EXPECT_TRUE(r.networkError);
    EXPECT_EQ(r.body, "");
    EXPECT_NE(r.error.find("timed out after"), std::string::npos) << r.error;
    EXPECT_GT(frames, 0) << "the scene kept stepping while the request waited";
    // Holds only if the frame counter starts at 0 and each Frame() raises it by exactly one.
    EXPECT_EQ(scene.time.FrameCount(), static_cast<uint64_t>(frames));
}

// The limit and the number in the message must come from the options passed in, not from the
// default: the same 8 bytes pass with a cap of 8 and fail with 7.
TEST_F(HttpClientTest, ASmallerBodyCapIsHonoured) {
    HttpOptions small;
    small.maxBodyBytes = 8;
    HttpResult exact = Fetch(server.Url("/hello"), small);  // "hi there" is 8 bytes
    EXPECT_TRUE(exact.Ok());
    small.maxBodyBytes = 7;
    HttpResult over = Fetch(server.Url("/hello"), small);
    EXPECT_TRUE(over.networkError);
    EXPECT_EQ(over.error, "the response is longer than 7 bytes");
}

TEST_F(HttpClientTest, DroppingAPendingRequestCancelsIt) {
    {
        HttpRequest req = HttpRequest::Get(server.Url("/slow"));
        // A few frames let the request get under way, so that its handle is destroyed while it is
        // pending.
        scene.Frames(3);
        EXPECT_FALSE(req.Done());
    }  // gone while the server still holds the answer back
    HttpRequest moved = HttpRequest::Get(server.Url("/slow"));
    moved = HttpRequest::Get(server.Url("/hello"));  // the slow one is dropped here
    FramesUntilDone(moved, scene);
    // The slow route would have given "late", so this body shows that the handle now follows the
    // second request.
    EXPECT_EQ(moved.Result().body, "hi there");
}

// A certificate for 127.0.0.1 signed by its own key: right name, no authority behind it.
struct SelfSigned {
    SelfSigned() {
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        // The version field counts from zero, so 2 stands for X.509 v3.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from a minute ago until an hour from now, so the dates give no reason to refuse
        // the certificate.
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        // This pointer belongs to the certificate: adding the entry edits the subject in place,
        // and it must not be freed separately.
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert, name);
        // Signing comes last because the signature covers the fields set above; a later change
        // would make it invalid.
        X509_sign(cert, key, EVP_sha256());
    }
    // The certificate keeps its own hold on the key, so both have to be released.
    ~SelfSigned() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    // A copy would free the same two pointers a second time.
    SelfSigned(const SelfSigned&) = delete;
    SelfSigned& operator=(const SelfSigned&) = delete;
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
};

TEST(HttpsRequest, AServerWhoseCertificateNoAuthoritySignedIsRefused) {
    // Declared before the server, so it is destroyed after it.
    SelfSigned identity;
    httplib::SSLServer server(identity.cert, identity.key);
    ASSERT_TRUE(server.is_valid());
    server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("hi there", "text/plain");
    });
    // Binding here makes the port known before the thread starts. Listening blocks, so it gets a
    // thread of its own, and the request waits until the server reports that it is running.
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread loop([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(milliseconds(1));
    test::TestScene scene;
    HttpRequest req = HttpRequest::Get("https://127.0.0.1:" + std::to_string(port) + "/hello");
    FramesUntilDone(req, scene);
    // stop() has to come before join(), since the thread ends only when listening does. The checks
    // follow the join, so none of them can leave with the thread still running.
    server.stop();
    loop.join();
    const HttpResult& r = req.Result();
    EXPECT_TRUE(r.networkError);
    EXPECT_EQ(r.body, "");
    // The wording tells a refused certificate from a server that could not be reached, which would
    // be a network error too.
    EXPECT_NE(r.error.find("SSL certificate problem"), std::string::npos) << r.error;
}

// Other tests lean on these values: kCap on the body limit, and the /hop and /loop cases on the
// three redirects.
TEST(HttpRequestHandle, DefaultLimits) {
    HttpOptions defaults;
    EXPECT_EQ(defaults.connectTimeout, milliseconds(5000));
    EXPECT_EQ(defaults.totalTimeout, milliseconds(10000));
    EXPECT_EQ(defaults.maxBodyBytes, 65536u);
    EXPECT_EQ(defaults.maxRedirects, 3);
}

// An empty handle counts as done, so a loop that waits on it ends at once, and its result can
// still be read as a network error.
TEST(HttpRequestHandle, WithoutARequestItIsDoneAndReportsNoResult) {
    HttpRequest none;
    EXPECT_TRUE(none.Done());
    EXPECT_TRUE(none.Result().networkError);
    EXPECT_EQ(none.Result().error, "no finished request");
}

}  // namespace
}  // namespace wm
