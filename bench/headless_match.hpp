#pragma once
// The whole game headless, as `wrigglemoor --headless --autoplay` runs it, for the benchmarks
// that time whole frames.
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "platform/app/app.hpp"
#include "program/game_config.hpp"
#include "program/game_program.hpp"

namespace wm::bench {

struct HeadlessMatch {
    std::unique_ptr<App> app;
    std::unique_ptr<GameProgram> program;
    // `recordTo` names the file the run is recorded into, as --record does; empty: none.
    explicit HeadlessMatch(GameOptions options, uint64_t seed = 7,
                           const std::string& recordTo = {}) {
        AppConfig cfg = GameAppConfig();
        cfg.headless = true;
        cfg.seed = seed;
        cfg.dataDir = (std::filesystem::temp_directory_path() / "wm-bench").string();
        app = std::make_unique<App>(cfg);
        app->Start();
        options.autoplay = true;
        // Measured without the network.
        options.offline = true;
        if (!recordTo.empty()) app->StartRecording(recordTo, ReplayHeader{}, nullptr);
        program = std::make_unique<GameProgram>(*app, std::move(options));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->RunFrame();
    }
};

}  // namespace wm::bench
