// One whole frame of a match (simulation only, no drawing), headless with the standard
// population: the player, nine ranked rivals and six extra worms, every rival's mind running
// (the near ones steer, swerve and sprint; the others keep up their lengths and goals).
//
// BM_FreshMatch is what a player meets: every repetition starts its own seeded match, the
// pilot steering the player through the full food field and past visible rivals, and times
// the frames of its first minute after a few seconds of start. Its argument is the player's
// length in points (0: the start length); a long player gets it the frame the match starts
// and grows into it over the warm-up, and `tail` reports the tail it was timed with.
// `state` is the scene's state hash after the timed frames (its low 48 bits, which a counter
// holds exactly; read it in --benchmark_format=json): a change that only makes the frame
// cheaper leaves it as it was.
//
// BM_MatchFrame and BM_MatchFramePiloted are the older figures: one match, warmed up once for
// 600 frames and then timed for as long as the library likes (so many minutes old).
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdint>

#include <filesystem>
#include <string>

#include "arena/worm_manager.hpp"
#include "headless_match.hpp"
#include "platform/scene/scene.hpp"
#include "worm/worm.hpp"

namespace {

constexpr int kStartFrames = 300;   // five seconds: the rivals near, the pilot under way
constexpr int kGrowFrames = 1200;   // a long player's tail grows one entry a frame
constexpr int kTimedFrames = 3600;  // the first minute after that

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void BM_FreshMatch(benchmark::State& state) {
    const auto length = static_cast<int>(state.range(0));
    wm::GameOptions options;
    options.bot = true;
    wm::bench::HeadlessMatch match(std::move(options));
    wm::WormManager* arena = match.program->scene().arena.get();
    while (!arena->playing) match.app->RunFrame();
    wm::Worm* player = arena->PlayerWorm();
    if (length > 0 && player) player->AddLength(length - player->Length);
    match.Frames(kStartFrames + (length > 0 ? kGrowFrames : 0));
    int frames = 0;
    for (auto _ : state) {
        double start = ThreadCpuSeconds();
        match.app->RunFrame();
        state.SetIterationTime(ThreadCpuSeconds() - start);
        ++frames;
    }
    player = arena->PlayerWorm();
    state.counters["tail"] = player ? static_cast<double>(player->TailPos.size()) : 0;
    state.counters["player_length"] = player ? player->Length : 0;
    state.counters["frames"] = frames;
    state.counters["state"] =
        static_cast<double>(match.app->scene().StateHash() & ((uint64_t{1} << 48) - 1));
}
BENCHMARK(BM_FreshMatch)
    ->Arg(0)
    ->Arg(5'000'000)
    ->Arg(10'000'000)
    ->Iterations(kTimedFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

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
