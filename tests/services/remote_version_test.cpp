/*
 * Runs the check of the program's version and nicknames against a web server on this machine. The
 * settings carry the server's address enciphered with a key made for the run; RemoteVersion
 * deciphers it, and its two routines each fetch the text and apply it to the game's own nickname
 * list and update address. Frames drive the routines while the server answers on threads of its
 * own, so shared members are locked or atomic. Those targets are global, so each test saves them
 * first and puts them back afterwards.
 */
#include "services/remote_version.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "arena/worm_manager.hpp"
#include "arena/worm_name.hpp"
#include "platform/core/log.hpp"
#include "platform/crypto/base64.hpp"
#include "platform/crypto/rsa_key.hpp"
#include "support/headless_game.hpp"
#include "support/loopback_server.hpp"
#include "support/test_scene.hpp"

namespace wm {
namespace {

// The address the settings start with. A link that still equals it after a check shows that the
// check left the link alone.
const std::string kStore = "https://store.example/wrigglemoor";

// An empty component that owns the routines, so that a test can stop them through it.
class Host : public Cloneable<Host> {};

// Enciphers the address and writes it as Base64, the form the settings hold. A failed encryption
// is recorded as a test failure, but the function still returns.
std::string Enciphered(const RsaKey& key, const std::string& address) {
    std::vector<uint8_t> cipher;
    EXPECT_TRUE(key.Encrypt({address.begin(), address.end()}, cipher));
    return EncodeBase64(cipher);
}

// Counts matching lines where Log::Contains just tells whether there is one, so a line logged once
// can be told from one logged by each fetch.
int LinesWith(const std::string& part) {
    int n = 0;
    for (const std::string& line : Log::Recent())
        if (line.find(part) != std::string::npos) ++n;
    return n;
}

// A web server serving `text` at /v, a key pair made for the run, and the game's own
// nickname list and update address, put back after each test.
class RemoteVersionTest : public ::testing::Test {
  protected:
    // Made once for the whole suite, since generating RSA keys is slow. The 1024 bits also fix the
    // cipher text at 128 bytes, which the cases with broken addresses count on.
    static void SetUpTestSuite() {
        ASSERT_TRUE(RsaKey::Generate(1024, key()));
        ASSERT_TRUE(RsaKey::Generate(1024, other()));
    }
    static RsaKey& key() {
        static RsaKey k;
        return k;
    }
    static RsaKey& other() {
        static RsaKey k;
        return k;
    }

    void SetUp() override {
        savedNames_ = WormName::Names();
        savedLink_ = WormName::UpdateLink();
        Log::SetEchoToStderr(false);
        Log::ClearRecent();
        server.server.Get(R"(/v|/slow)",
                          [this](const httplib::Request& req, httplib::Response& res) {
                              ++requests;
                              // Waits before taking the lock, so a held request doesn't block
                              // Serve. The text is read after the release.
                              if (req.path == "/slow") server.Stall();
                              std::lock_guard<std::mutex> lock(textLock_);
                              res.set_content(text_, "text/plain");
                          });
        server.server.Get("/missing", [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            res.status = 404;
        });
        server.Start();
        host = ts->CreateObject("host")->AddComponent<Host>();
    }
    void TearDown() override {
        server.Stop();  // its handlers use the fixture's members
        RestoreNames();
        Log::SetEchoToStderr(true);
    }
    void RestoreNames() {
        WormName::Names() = savedNames_;
        WormName::UpdateLink() = savedLink_;
    }

    // Locked because the handlers read the text on the server's threads.
    void Serve(const std::string& text) {
        std::lock_guard<std::mutex> lock(textLock_);
        text_ = text;
    }
    RemoteVersionSettings Settings(const std::string& path = "/v",
                                   const std::string& version = "1.0") {
        RemoteVersionSettings s;
        // The XML has to include the private part, the D element, because the check deciphers with
        // this same key.
        s.RSAKey = key().ToXml();
        s.Encrypted = Enciphered(key(), server.Url(path));
        s.UpdateLink = kStore;
        s.appVersion = version;
        return s;
    }
    // Pointers to the game's real list and link, not copies: what a check changes here stays
    // changed until RestoreNames.
    static RemoteVersionTargets Game() { return {&WormName::Names(), &WormName::UpdateLink()}; }

    // Both routines as the game starts them, then frames until neither waits.
    void RunBoth(RemoteVersion& check) {
        check.SyncData(*host);
        check.SyncUpdate([this] { ++menus; }, *host);
        // Gives up after 3600 frames, at least 3.6 s of real time. The sleep lets the server's
        // threads work; without it the frames could run out before an answer comes.
        for (int i = 0; i < 60 * 60 && check.State() == RemoteState::Pending; ++i) {
            ts.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_NE(check.State(), RemoteState::Pending) << "the fetches never finished";
    }
    std::vector<std::string> Added() const {
        const std::vector<std::string>& now = WormName::Names();
        // Relies on a check adding names at the end: whatever lies beyond the saved length is new.
        return {now.begin() + static_cast<long>(savedNames_.size()), now.end()};
    }

    test::LoopbackServer server;
    test::TestScene ts;
    Host* host = nullptr;
    // Raised on the server's threads and read by the test, hence atomic.
    std::atomic<int> requests{0};
    int menus = 0;

  private:
    std::mutex textLock_;
    std::string text_;
    std::vector<std::string> savedNames_;
    std::string savedLink_;
};

TEST_F(RemoteVersionTest, TheServersTextSetsTheLinkTheMenuAndTheNicknames) {
    struct Case {
        std::string text;
        std::string appVersion;
        std::vector<std::string> added;
        bool menu;
        std::string link;
        bool upToDateLine;
    };
    // The first field is the version, the second the address and the rest are nicknames, with line
    // breaks dropped and repeats skipped. An empty field counts as a name, once: "a,,b,," adds
    // "a", "" and "b". In "1,1,addr" the comma splits the version, so the version is 1, the link
    // becomes "1" and "addr" is left as a nickname.
    const std::vector<Case> cases = {
        // IAmKing is a built-in name; Zed comes twice and is added once.
        {"1.0,addr,Zed,IAmKing,Zed", "1.0", {"Zed"}, false, "addr", true},
        {"1.1,https://example.org/new,Zed", "1.0", {"Zed"}, true, "https://example.org/new", false},
        {"2,addr", "1.5", {}, true, "addr", false},
        {"0.9,addr", "1.0", {}, false, "addr", true},
        // Decimal numbers, not version strings: 1.10 is less than 1.9.
        {"1.10,addr", "1.9", {}, false, "addr", true},
        {"1.0,addr,a,,b,,", "1.0", {"a", "", "b"}, false, "addr", true},
        {"1.0,addr,Zed,", "1.0", {"Zed", ""}, false, "addr", true},
        // Later copies of the version or the address are no names either.
        {"1.0,addr,addr,Zed,1.0", "1.0", {"Zed"}, false, "addr", true},
        {"1.0\n,addr\n,Z\ned\n", "1.0", {"Zed"}, false, "addr", true},
        {"1.2,\naddr", "1.1", {}, true, "addr", false},
        // Fewer than two fields, or a version that is no number: the check ends unheard.
        {"1.5", "1.0", {}, false, kStore, false},
        {"", "1.0", {}, false, kStore, false},
        {"one,addr,Zed", "1.0", {"Zed"}, false, kStore, false},
        {"1.1 ,addr", "1.0", {}, false, kStore, false},
        {"1,1,addr", "1.0", {"addr"}, false, "1", true},
        {"1.1,addr", "beta", {}, false, kStore, false},
        {"1.1,addr", "", {}, false, kStore, false},
        {"nan,addr", "1.0", {}, false, kStore, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " against " + c.appVersion);
        // Undoes the previous row. Without it Zed would already be on the list and would not count
        // as added.
        RestoreNames();
        Log::ClearRecent();
        menus = 0;
        Serve(c.text);
        RemoteVersion check(Settings("/v", c.appVersion), Game());
        EXPECT_EQ(WormName::UpdateLink(), kStore) << "the build's address until a check";
        RunBoth(check);
        // Ok speaks of the fetches, not of the text: a row with an unreadable version ends in this
        // state too.
        EXPECT_EQ(check.State(), RemoteState::Ok);
        EXPECT_EQ(Added(), c.added);
        EXPECT_EQ(menus, c.menu ? 1 : 0);
        EXPECT_EQ(WormName::UpdateLink(), c.link);
        // A newer version and an unreadable one both leave this line out. The menu count and the
        // link tell the two apart.
        EXPECT_EQ(LinesWith("Game is up to date."), c.upToDateLine ? 1 : 0);
        EXPECT_EQ(Log::Contains("Game is up to date."), c.upToDateLine);
    }
}

TEST_F(RemoteVersionTest, ANamesListThatAlreadyGrewIsNotGrownAgain) {
    Serve("1.0,addr,Zed,Ann");
    RemoteVersion first(Settings(), Game());
    RunBoth(first);
    // The names are not put back in between, so the second check meets a list that already holds
    // Zed and Ann.
    RemoteVersion second(Settings(), Game());
    RunBoth(second);
    EXPECT_EQ(Added(), (std::vector<std::string>{"Zed", "Ann"}));
    // Two checks with two routines each.
    EXPECT_EQ(requests.load(), 4) << "each routine fetches for itself";
}

TEST_F(RemoteVersionTest, FailedFetchesLogTheirErrorAndChangeNothing) {
    struct Case {
        std::string address;
        std::string error;
    };
    // Three ways to fail: the server answers with an error status, nothing accepts the connection,
    // and the address uses a scheme that is refused.
    const std::vector<Case> cases = {
        {server.Url("/missing"), "HTTP/1.1 404 Not Found"},
        {"http://127.0.0.1:1/v", "Failed to connect to 127.0.0.1 port 1"},
        {"file:///etc/passwd", "Protocol \"file\" not supported"},
    };
    // A text that would change the link, the menu and the names, so a failed fetch that still
    // applied anything would show.
    Serve("9.9,https://example.org/new,Zed");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        Log::ClearRecent();
        RemoteVersionSettings s = Settings();
        s.Encrypted = Enciphered(key(), c.address);
        RemoteVersion check(s, Game());
        RunBoth(check);
        EXPECT_EQ(check.State(), RemoteState::Failed);
        EXPECT_NE(check.FailureReason().find(c.error), std::string::npos) << check.FailureReason();
        EXPECT_EQ(LinesWith(c.error), 2) << "one line from each fetch";
        // The error text is the line, as it is.
        EXPECT_TRUE(Log::Contains(check.FailureReason()));
        EXPECT_EQ(Added(), std::vector<std::string>{});
        EXPECT_EQ(WormName::UpdateLink(), kStore);
        EXPECT_EQ(menus, 0);
        EXPECT_EQ(LinesWith("Game is up to date."), 0);
    }
}

TEST_F(RemoteVersionTest, AnAddressThatDoesNotDecipherEndsTheCheckUntouched) {
    Serve("9.9,https://example.org/new,Zed");
    const std::string good = Settings().Encrypted;
    const std::string key = Settings().RSAKey;
    struct Case {
        const char* what;
        std::string rsaKey, encrypted, reason;
    };
    // 128 bytes make 172 Base64 characters, the last of them "=". Keeping 170 and adding "*=" puts
    // the bad character at position 170 without changing the length. Keeping 168 leaves whole
    // groups of four, which decode cleanly to 126 bytes, two too few for the key. `this->key()` is
    // spelled out because the local `key` hides the function.
    const std::vector<Case> cases = {
        {"another key's cipher text", key, Enciphered(other(), server.Url("/v")),
         "server address not deciphered: the cipher text does not decipher with this key"},
        {"broken Base64", key, good.substr(0, 170) + "*=",
         "server address not deciphered: the enciphered address: Base64 text has '*' at "
         "position 170"},
        {"a short cipher text", key, good.substr(0, 168),
         "server address not deciphered: the cipher text is 126 bytes; this key's are 128"},
        {"a key that is no XML", "<RSAKeyValue><Modulus>", good,
         "server address not deciphered: the key is not XML: "},
        {"a key without D", key.substr(0, key.find("<D>")) + "</RSAKeyValue>", good,
         "server address not deciphered: the key has no D element"},
        {"a text that is not ASCII", key, Enciphered(this->key(), "http://ex\xc3\xa4mple.org/"),
         "server address not deciphered: the deciphered address is not ASCII text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::ClearRecent();
        RemoteVersionSettings s = Settings();
        s.RSAKey = c.rsaKey;
        s.Encrypted = c.encrypted;
        RemoteVersion check(s, Game());
        EXPECT_FALSE(check.GetRequest());
        EXPECT_EQ(check.Decrypted(), "");
        RunBoth(check);
        EXPECT_EQ(check.State(), RemoteState::Failed);
        // Compares the beginning alone, because some reasons go on with details, such as the
        // parser's own words after "the key is not XML: ".
        EXPECT_EQ(check.FailureReason().rfind(c.reason, 0), 0u) << check.FailureReason();
        // The log was cleared at the top of the row, so the three are the direct call above and
        // one for each routine.
        EXPECT_EQ(LinesWith(c.reason), 3) << "GetRequest here and before each fetch";
        EXPECT_EQ(Added(), std::vector<std::string>{});
        EXPECT_EQ(WormName::UpdateLink(), kStore);
        EXPECT_EQ(menus, 0);
        EXPECT_EQ(LinesWith("Game is up to date."), 0);
    }
    EXPECT_EQ(requests.load(), 0) << "nothing was fetched";
    // The counterpart: with untouched settings the same steps give the server's address, so the
    // failures above come from what each row changed.
    RemoteVersion good_check(Settings(), Game());
    ASSERT_TRUE(good_check.GetRequest());
    EXPECT_EQ(good_check.Decrypted(), server.Url("/v"));
}

TEST_F(RemoteVersionTest, OfflineOrWithoutAnAddressNothingIsFetched) {
    Serve("9.9,https://example.org/new,Zed");
    struct Case {
        const char* what;
        bool offline;
        std::string encrypted;
        std::string line;
    };
    // The last row deciphers without trouble, but to an empty text. That counts as having no
    // address, not as a failure.
    const std::vector<Case> cases = {
        {"offline", true, Settings().Encrypted, "remote version check skipped: offline"},
        {"no address", false, "", "remote version check skipped: no server address"},
        {"an empty address", false, Enciphered(key(), ""),
         "remote version check skipped: no server address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::ClearRecent();
        RemoteVersionSettings s = Settings();
        s.offline = c.offline;
        s.Encrypted = c.encrypted;
        RemoteVersion check(s, Game());
        RunBoth(check);
        // Off rather than Failed: a check that had nothing to do is kept apart from one that went
        // wrong.
        EXPECT_EQ(check.State(), RemoteState::Off);
        // Searches for the part that the skip messages share, so a second message with another
        // reason would be counted too.
        EXPECT_EQ(LinesWith("remote version check"), 1) << "one line for both fetches";
        EXPECT_EQ(LinesWith(c.line), 1);
        EXPECT_EQ(Added(), std::vector<std::string>{});
        EXPECT_EQ(WormName::UpdateLink(), kStore);
        EXPECT_EQ(menus, 0);
        EXPECT_EQ(LinesWith("Game is up to date."), 0);
    }
    EXPECT_EQ(requests.load(), 0);
}

TEST_F(RemoteVersionTest, AStoppedRoutineCancelsItsFetch) {
    Serve("9.9,https://example.org/new,Zed");
    RemoteVersion check(Settings("/slow"), Game());
    check.SyncData(*host);
    check.SyncUpdate([this] { ++menus; }, *host);
    // Enough for both routines to start and wait on the held server.
    ts.Frames(3);
    EXPECT_EQ(check.State(), RemoteState::Pending);
    ts->routines().StopAllRoutines(host);
    // Holds at once, with no frame in between: stopping the routines is what drops the fetches.
    EXPECT_EQ(check.State(), RemoteState::Idle);
    // Released after the stop, so that a late answer gets its chance to arrive. The served text
    // would change the link, the menu and the names if it were still applied.
    server.Release();
    ts.Frames(3);
    EXPECT_EQ(Added(), std::vector<std::string>{});
    EXPECT_EQ(menus, 0);
}

// MajorMinor itself is tested with the settings, whose version text it makes.
TEST(RemoteVersionText, IsTheMajorAndMinorPartOfTheProgramsVersion) {
    // The settings keep major and minor alone because versions are compared as decimal numbers,
    // and "0.1.0" is not one.
    EXPECT_EQ(RemoteVersionSettings().appVersion, MajorMinor(WM_VERSION));
    // Pins the program's version on purpose: raising it means changing this line and the next.
    EXPECT_EQ(std::string(WM_VERSION), "0.1.0");
    EXPECT_EQ(RemoteVersionSettings().appVersion, "0.1");
}

// The game goes on while the server takes its time: the match's frames keep coming, and the
// answer lands when it arrives.
TEST_F(RemoteVersionTest, TheGameKeepsPlayingWhileTheServerIsSlow) {
    test::HeadlessGame game(7);
    ASSERT_TRUE(game.ok);
    // The routines run on the match's arena this time, so the game's frames drive them and not
    // those of the fixture's scene.
    Behaviour& arena = *game.game().arena;
    Serve("9.9,https://example.org/new,Zed");
    RemoteVersion check(Settings("/slow", "0.1"), Game());
    check.SyncData(arena);
    check.SyncUpdate([this] { ++menus; }, arena);
    const uint64_t before = game.app->time().FrameCount();
    game.Frames(120);
    // The held server must not block a frame: all 120 are counted while the state is still
    // Pending.
    EXPECT_EQ(game.app->time().FrameCount(), before + 120);
    EXPECT_EQ(check.State(), RemoteState::Pending);
    EXPECT_EQ(menus, 0);
    EXPECT_EQ(Added(), std::vector<std::string>{});
    server.Release();
    // The same limit as in RunBoth, which can't be used here because it advances the fixture's
    // scene.
    for (int i = 0; i < 60 * 60 && check.State() == RemoteState::Pending; ++i) {
        game.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(check.State(), RemoteState::Ok);
    // 9.9 is above the 0.1 given in the settings, so the menu opens, and just once although two
    // routines fetched the text.
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(WormName::UpdateLink(), "https://example.org/new");
    EXPECT_EQ(Added(), std::vector<std::string>{"Zed"});
}

}  // namespace
}  // namespace wm
