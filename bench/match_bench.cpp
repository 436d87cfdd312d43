// One whole frame of a match (simulation only, no drawing), headless with the standard
// population: the player, nine ranked rivals and six extra worms, every rival's mind running
// (the near ones steer, swerve and sprint; the others keep up their lengths and goals).
// Played by a still mouse, the player heads for a wall and dies, and the results stay up over
// the running match; played by the pilot, the player roams, eats and fights, and a new match
// starts after each death.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "platform/app/app.hpp"
#include "program/game_config.hpp"
#include "program/game_program.hpp"

namespace {

struct Match {
    std::unique_ptr<wm::App> app;
    std::unique_ptr<wm::GameProgram> program;
    Match(int warmupFrames, bool pilot) {
        wm::AppConfig cfg = wm::GameAppConfig();
        cfg.headless = true;
        cfg.seed = 7;
        cfg.dataDir = (std::filesystem::temp_directory_path() / "wm-bench").string();
        app = std::make_unique<wm::App>(cfg);
        app->Start();
        wm::GameOptions options;
        options.autoplay = true;
        options.bot = pilot;
        program = std::make_unique<wm::GameProgram>(*app, options);
        for (int i = 0; i < warmupFrames; ++i) app->RunFrame();
    }
};

void BM_MatchFrame(benchmark::State& state) {
    static Match match(600, false);
    for (auto _ : state) match.app->RunFrame();
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond);

void BM_MatchFramePiloted(benchmark::State& state) {
    static Match match(600, true);
    for (auto _ : state) match.app->RunFrame();
}
BENCHMARK(BM_MatchFramePiloted)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
