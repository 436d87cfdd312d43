// The engine's own trigonometry against the C library's float functions it replaced, each
// over the same 4096 arguments a call: the directions of tail segments (short differences of
// nearby points, every quadrant) for the arc tangent, rotations of -180 .. 180 degrees for the
// sine and cosine. Times are per call.
//
//   taskset -c 3 build/trig_bench --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/math/det_math.hpp"
#include "platform/math/vec.hpp"
#include "platform/random/random.hpp"

namespace {

using namespace wm;

constexpr int kCount = 4096;

struct Args {
    std::vector<float> y, x, degrees;
    Args() {
        Random rng(5);
        for (int i = 0; i < kCount; ++i) {
            y.push_back(rng.Range(-0.3f, 0.3f));
            x.push_back(rng.Range(-0.3f, 0.3f));
            degrees.push_back(rng.Range(-180.0f, 180.0f));
        }
    }
};

const Args& TheArgs() {
    static const Args args;
    return args;
}

void BM_Atan2fInDegrees(benchmark::State& state) {
    const Args& a = TheArgs();
    for (auto _ : state)
        for (int i = 0; i < kCount; ++i)
            benchmark::DoNotOptimize(std::atan2(a.y[i], a.x[i]) * kRad2Deg);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Atan2fInDegrees);

void BM_Atan2Deg(benchmark::State& state) {
    const Args& a = TheArgs();
    for (auto _ : state)
        for (int i = 0; i < kCount; ++i) benchmark::DoNotOptimize(Atan2Deg(a.y[i], a.x[i]));
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Atan2Deg);

void BM_SinfCosfOfDegrees(benchmark::State& state) {
    const Args& a = TheArgs();
    for (auto _ : state)
        for (int i = 0; i < kCount; ++i) {
            float r = a.degrees[i] * kDeg2Rad;
            benchmark::DoNotOptimize(std::cos(r));
            benchmark::DoNotOptimize(std::sin(r));
        }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_SinfCosfOfDegrees);

void BM_SinCosDeg(benchmark::State& state) {
    const Args& a = TheArgs();
    for (auto _ : state)
        for (int i = 0; i < kCount; ++i) {
            float s = 0, c = 0;
            SinCosDeg(a.degrees[i], s, c);
            benchmark::DoNotOptimize(s);
            benchmark::DoNotOptimize(c);
        }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_SinCosDeg);

}  // namespace

BENCHMARK_MAIN();
