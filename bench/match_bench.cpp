// One whole frame of a match (simulation only, no drawing), headless with the standard
// population: the player, nine ranked rivals and six extra worms, every rival's mind running
// (the near ones steer, swerve and sprint; the others keep up their lengths and goals).
// Played by a still mouse, the player heads for a wall and dies, and the results stay up over
// the running match; played by the pilot, the player roams, eats and fights, and a new match
// starts after each death.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "headless_match.hpp"

namespace {

wm::bench::HeadlessMatch WarmMatch(int warmupFrames, bool pilot, const std::string& record = {}) {
    wm::GameOptions options;
    options.bot = pilot;
    wm::bench::HeadlessMatch match(std::move(options), 7, record);
    match.Frames(warmupFrames);
    return match;
}

void BM_MatchFrame(benchmark::State& state) {
    static wm::bench::HeadlessMatch match = WarmMatch(600, false);
    for (auto _ : state) match.app->RunFrame();
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond);

void BM_MatchFramePiloted(benchmark::State& state) {
    static wm::bench::HeadlessMatch match = WarmMatch(600, true);
    for (auto _ : state) match.app->RunFrame();
}
BENCHMARK(BM_MatchFramePiloted)->Unit(benchmark::kMicrosecond);

// The same, recorded into a file as --record does: what recording costs a frame.
void BM_MatchFramePilotedRecorded(benchmark::State& state) {
    static wm::bench::HeadlessMatch match = WarmMatch(
        600, true, (std::filesystem::temp_directory_path() / "wm-bench-recorded.wmr").string());
    for (auto _ : state) match.app->RunFrame();
}
BENCHMARK(BM_MatchFramePilotedRecorded)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
