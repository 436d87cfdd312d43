#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "platform/app/app.hpp"
#include "program/game_program.hpp"

namespace {
bool ParseSize(const std::string& s, int& w, int& h) {
    int a = 0, b = 0;
    char x = 0, extra = 0;
    if (std::sscanf(s.c_str(), "%d%c%d%c", &a, &x, &b, &extra) != 3) return false;
    if ((x != 'x' && x != 'X') || a < 320 || b < 200 || a > 16384 || b > 16384) return false;
    w = a;
    h = b;
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    wm::AppConfig cfg;
    wm::GameOptions game;
    std::string size;
    bool version = false;
    uint64_t seed = 0;

    CLI::App cli{"Wrigglemoor: steer a glowing worm, eat, grow and outlast the arena."};
    cli.add_flag("--version", version, "Print the version and exit");
    cli.add_flag("--fullscreen", cfg.fullscreen, "Start in full screen (F11 toggles)");
    cli.add_option("--size", size, "Window size as WxH, e.g. 1280x720");
    auto* seedOpt = cli.add_option("--seed", seed, "Seed for a reproducible run");
    cli.add_option("--data-dir", cfg.dataDir, "Folder for saved data and the log");
    cli.add_flag("--headless", cfg.headless, "No window: fixed 1/60 s steps, as fast as possible");
    cli.add_option("--frames", cfg.frames, "Stop after N frames (0 runs until closed)")
        ->check(CLI::Validator(
            [](std::string& v) {
                return !v.empty() && v.find_first_not_of("0123456789") == std::string::npos
                           ? std::string()
                           : "expected a whole number of frames, 0 or more";
            },
            "N"));
    cli.add_option("--screenshot", cfg.screenshot, "Save the last drawn frame as a PNG file");
    cli.add_flag("--stats", cfg.stats, "Print one JSON object describing the run at exit");
    cli.add_flag("--autoplay", game.autoplay, "Start a match at once");
    cli.add_flag("--touch", game.touch, "Steer with the on-screen joystick (touch-screen path)");
    CLI11_PARSE(cli, argc, argv);

    if (version) {
        std::printf("wrigglemoor %s\n", WM_VERSION);
        return 0;
    }
    if (!size.empty() && !ParseSize(size, cfg.width, cfg.height)) {
        std::fprintf(stderr, "--size: expected WxH between 320x200 and 16384x16384, got '%s'\n",
                     size.c_str());
        return 2;
    }
    if (*seedOpt) cfg.seed = seed;

    wm::App app(cfg);
    if (!app.Start()) return 1;
    wm::GameProgram program(app, game);
    return app.Run();
}
