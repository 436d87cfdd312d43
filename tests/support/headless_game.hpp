#pragma once
// The whole game running headless, as `wrigglemoor --headless` runs it: fixed 1/60 s frames,
// a seeded generator, no window, no sound, a private data folder.
#include <unistd.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/app/app.hpp"
#include "program/game_config.hpp"
#include "program/game_program.hpp"
#include "support/split_clock.hpp"

namespace wm::test {

class HeadlessGame {
  public:
    // A `dataDir` given is the caller's: it is kept when the game ends, so that another game
    // can start on it.
    explicit HeadlessGame(uint64_t seed, bool autoplay = true, bool touch = false, bool bot = false,
                          const std::filesystem::path& dataDir = {})
        : HeadlessGame(seed, Options(autoplay, touch, bot), false, dataDir) {}
    // With the program's options as the command line would give them (a UI script, ...);
    // `beforeProgram` gets the started shell before the program is built on it (to record or
    // replay the run, as the command line does). Tests keep off the network unless they ask
    // (`online`) for the game's server of their settings.
    HeadlessGame(uint64_t seed, GameOptions options, bool pictures = false,
                 const std::filesystem::path& dataDir = {},
                 const std::function<void(App&)>& beforeProgram = {}, bool online = false) {
        if (!online) options.offline = true;
        AppConfig cfg = GameAppConfig();
        cfg.headless = true;
        cfg.seed = seed;
        keepDir_ = !dataDir.empty();
        dir_ = keepDir_ ? dataDir
                        : std::filesystem::temp_directory_path() /
                              ("wm-test-" + std::to_string(seed) + "-" + std::to_string(getpid()) +
                               "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        cfg.dataDir = dir_.string();
        cfg.pictures = pictures;
        app = std::make_unique<App>(cfg);
        ok = app->Start();
        if (ok && beforeProgram) beforeProgram(*app);
        if (ok) program = std::make_unique<GameProgram>(*app, std::move(options));
    }
    ~HeadlessGame() {
        program.reset();
        app.reset();
        std::error_code ec;
        if (!keepDir_) std::filesystem::remove_all(dir_, ec);
    }
    // Frames of `frame` seconds whose smoothed frame time reads `smoothed` instead; call it
    // before the first frame.
    void UseSplitClock(float frame = kSplitFrame, float smoothed = kSplitSmooth) {
        app->time().SetFixedStep(frame);
        app->time().PinSmoothDelta(smoothed);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->RunFrame();
    }
    GameScene& game() { return program->scene(); }

    bool ok = false;
    std::unique_ptr<App> app;
    std::unique_ptr<GameProgram> program;

  protected:
    static GameOptions Options(bool autoplay, bool touch, bool bot) {
        GameOptions o;
        o.autoplay = autoplay;
        o.touch = touch;
        o.bot = bot;
        return o;
    }

  private:
    std::filesystem::path dir_;
    bool keepDir_ = false;
};

}  // namespace wm::test
