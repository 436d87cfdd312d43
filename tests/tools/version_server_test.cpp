// The local version server, started as scripts/version-server starts it, with a key pair from
// the key tool: the check reads both the way the game will.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "arena/worm_name.hpp"
#include "platform/core/log.hpp"
#include "platform/net/http_client.hpp"
#include "services/remote_version.hpp"
#include "support/test_scene.hpp"

extern char** environ;

namespace wm {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A port nothing listens on just now.
int FreePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    close(fd);
    return ntohs(a.sin_port);
}

HttpResult Fetch(const std::string& url) {
    HttpRequest req = HttpRequest::Get(url);
    while (!req.Done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return req.Result();
}

class Host : public Cloneable<Host> {};

class VersionServerTool : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("wm-version-server-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        Stop();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Starts the server with these arguments, its output going to a file of the test's.
    void Start(std::vector<std::string> args) {
        args.insert(args.begin(), WM_VERSION_SERVER_TOOL);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t io;
        posix_spawn_file_actions_init(&io);
        const std::string out = (dir_ / "out.txt").string();
        posix_spawn_file_actions_addopen(&io, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&io, 1, 2);
        ASSERT_EQ(posix_spawn(&pid_, argv[0], &io, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&io);
    }
    // Waits for the server to say where it listens, or to end; the bound is a last resort.
    void WaitForLine(const std::string& part) {
        for (int i = 0; i < 10000 && Output().find(part) == std::string::npos; ++i) {
            if (Exited()) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    bool Exited() {
        if (pid_ <= 0) return true;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        pid_ = 0;
        return true;
    }
    int ExitCode() {
        for (int i = 0; i < 10000 && !Exited(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return exitCode_;
    }
    void Stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = 0;
        }
    }
    std::string Output() const { return ReadText(dir_ / "out.txt"); }

    fs::path dir_;
    pid_t pid_ = 0;
    int exitCode_ = -1;
};

TEST_F(VersionServerTool, ServesTheTextAtEveryPathAndSaysWhere) {
    const int port = FreePort();
    const std::string text = "9.9,https://example.org/new,Zed,IAmKing";
    Start({text, std::to_string(port)});
    const std::string address = "http://127.0.0.1:" + std::to_string(port) + "/";
    WaitForLine(address);
    EXPECT_NE(Output().find("serving \"" + text + "\" at " + address + " (any path)"),
              std::string::npos)
        << Output();
    for (const std::string path : {"", "version.txt", "a/b?c=d"}) {
        SCOPED_TRACE(path);
        HttpResult r = Fetch(address + path);
        EXPECT_TRUE(r.Ok()) << r.error;
        EXPECT_EQ(r.body, text);
    }
    // The browser build's page is on another origin: it may read the answer only with this.
    httplib::Client page("127.0.0.1", port);
    httplib::Result asked = page.Get("/version.txt", {{"Origin", "http://127.0.0.1:8080"}});
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->body, text);
    EXPECT_EQ(asked->get_header_value("Access-Control-Allow-Origin"), "*");
}

TEST_F(VersionServerTool, RefusesAPortItCannotUse) {
    for (const std::string port : {"0", "65536", "http", "80x"}) {
        SCOPED_TRACE(port);
        Start({"1.0,addr", port});
        EXPECT_EQ(ExitCode(), 2);
        EXPECT_NE(Output().find("PORT is a whole number from 1 to 65535, got '" + port + "'"),
                  std::string::npos)
            << Output();
    }
}

// The way to try the check by hand: a key pair for the server's address from the key tool,
// the server serving a newer version; the check opens the update menu, takes the new address
// and adds the one nickname the game does not have yet.
TEST_F(VersionServerTool, TheCheckReadsTheKeyToolsFileAndTheServersText) {
    const int port = FreePort();
    const std::string address = "http://127.0.0.1:" + std::to_string(port) + "/version.txt";
    const fs::path settings = dir_ / "services.json";
    const std::string keys = std::string("'") + WM_SERVICE_KEYS_TOOL + "' '" + address + "' '" +
                             settings.string() + "' >/dev/null";
    ASSERT_EQ(std::system(keys.c_str()), 0);
    Start({"9.9,https://example.org/new,Zed,IAmKing", std::to_string(port)});
    WaitForLine("serving");

    const auto j = nlohmann::json::parse(ReadText(settings));
    RemoteVersionSettings s;
    s.RSAKey = j.at("RSAKey");
    s.Encrypted = j.at("Encrypted");
    s.UpdateLink = "https://store.example/home";
    const std::vector<std::string> savedNames = WormName::Names();
    const std::string savedLink = WormName::UpdateLink();
    test::TestScene ts;
    Host* host = ts->CreateObject("host")->AddComponent<Host>();
    int menus = 0;
    RemoteVersion check(s, {&WormName::Names(), &WormName::UpdateLink()});
    check.SyncData(*host);
    check.SyncUpdate([&] { ++menus; }, *host);
    for (int i = 0; i < 60 * 60 && check.State() == RemoteState::Pending; ++i) {
        ts.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(check.State(), RemoteState::Ok) << check.FailureReason();
    EXPECT_EQ(check.Decrypted(), address);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(WormName::UpdateLink(), "https://example.org/new");
    EXPECT_EQ(WormName::Names().size(), savedNames.size() + 1);
    EXPECT_EQ(WormName::Names().back(), "Zed");
    WormName::Names() = savedNames;
    WormName::UpdateLink() = savedLink;
}

}  // namespace
}  // namespace wm
