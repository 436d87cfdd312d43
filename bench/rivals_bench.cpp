// A crowded server: the arena with extra ranked rivals beside the standard nine, every mind
// running and the pilot steering the player. Each size plays 600 frames of warm-up and then
// times 3600 single frames; the counters give the mean, the 99th percentile and the longest
// frame, the cost of one rival (the mean over the mean without extras, per extra rival) and
// the time of the frame that starts the match and spawns them all. Frames are timed in the
// thread's CPU time: on a shared machine, time spent waiting for a core is not the game's.
//
// Run: build/rivals_bench (pinned to a core with taskset on a shared machine).
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "arena/worm_manager.hpp"
#include "headless_match.hpp"

namespace {

constexpr int kWarmupFrames = 600;
constexpr int kTimedFrames = 3600;

double ThreadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

double TimeFrameMicros(wm::App& app) {
    double start = ThreadCpuMicros();
    app.RunFrame();
    return ThreadCpuMicros() - start;
}

struct Figures {
    double spawnMs = 0;
    double meanUs = 0, p99Us = 0, maxUs = 0;
};

Figures Measure(int extraRivals) {
    wm::GameOptions options;
    options.bot = true;
    options.rivals = wm::GameOptions::kDefaultRivals + extraRivals;
    wm::bench::HeadlessMatch match(std::move(options));
    Figures f;
    wm::WormManager* arena = match.program->scene().arena.get();
    // The match starts within the first frames; the frame it starts in spawns every worm.
    for (int i = 0; i < kWarmupFrames; ++i) {
        bool before = arena->playing;
        double us = TimeFrameMicros(*match.app);
        if (!before && arena->playing && f.spawnMs == 0) f.spawnMs = us / 1000;
    }
    std::vector<double> frames(kTimedFrames);
    for (double& us : frames) us = TimeFrameMicros(*match.app);
    f.meanUs = std::accumulate(frames.begin(), frames.end(), 0.0) / kTimedFrames;
    std::sort(frames.begin(), frames.end());
    f.p99Us = frames[static_cast<size_t>(std::ceil(0.99 * kTimedFrames)) - 1];
    f.maxUs = frames.back();
    return f;
}

void BM_Rivals(benchmark::State& state) {
    const int extra = static_cast<int>(state.range(0));
    static double baseMeanUs = 0;  // the run without extras, measured first
    Figures f;
    for (auto _ : state) {
        f = Measure(extra);
        state.SetIterationTime(f.meanUs / 1e6);
    }
    if (extra == 0) baseMeanUs = f.meanUs;
    state.counters["mean_us"] = f.meanUs;
    state.counters["p99_us"] = f.p99Us;
    state.counters["max_us"] = f.maxUs;
    state.counters["spawn_ms"] = f.spawnMs;
    if (extra > 0 && baseMeanUs > 0)
        state.counters["us_per_rival"] = (f.meanUs - baseMeanUs) / extra;
}
BENCHMARK(BM_Rivals)->Arg(0)->Arg(100)->Arg(1000)->Arg(5000)->Iterations(1)->UseManualTime()->Unit(
    benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
