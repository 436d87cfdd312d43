// A web server for trying the remote version check by hand: serves one text at every path of
// 127.0.0.1:PORT until stopped (Ctrl+C). `wrigglemoor_version_server TEXT [PORT]`, PORT 8765
// unless given, e.g. TEXT "9.9,https://example.org/new,Zed,IAmKing". Any origin may read it,
// so the browser build can try the check too.
#include <httplib.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

constexpr int kDefaultPort = 8765;

bool ReadPort(std::string_view text, int& port) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > 65535)
        return false;
    port = value;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s TEXT [PORT]\n", argv[0]);
        return 2;
    }
    const std::string text = argv[1];
    int port = kDefaultPort;
    if (argc == 3 && !ReadPort(argv[2], port)) {
        std::fprintf(stderr, "version-server: PORT is a whole number from 1 to 65535, got '%s'\n",
                     argv[2]);
        return 2;
    }
    httplib::Server server;
    server.Get(".*", [&text](const httplib::Request& req, httplib::Response& res) {
        std::printf("version-server: GET %s\n", req.path.c_str());
        std::fflush(stdout);
        // The browser build reads the answer from another origin (the game's own page):
        // without this the browser keeps it from the game.
        res.set_header("Access-Control-Allow-Origin", "*");
        res.set_content(text, "text/plain");
    });
    if (!server.bind_to_port("127.0.0.1", port)) {
        std::fprintf(stderr, "version-server: cannot listen on 127.0.0.1:%d (in use?)\n", port);
        return 1;
    }
    const std::string address = "http://127.0.0.1:" + std::to_string(port) + "/";
    std::printf("version-server: serving \"%s\" at %s (any path); Ctrl+C stops\n", text.c_str(),
                address.c_str());
    std::printf(
        "version-server: point the game at it with\n"
        "  scripts/make-service-keys %sversion.txt FILE\n",
        address.c_str());
    std::fflush(stdout);
    return server.listen_after_bind() ? 0 : 1;
}
