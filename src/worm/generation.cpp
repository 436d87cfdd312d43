#include "worm/generation.hpp"

#include <cmath>
#include <version>

#include "platform/math/det_math.hpp"
#include "platform/math/scalar.hpp"

namespace wm {

// Constant-initialised, so a static initialiser elsewhere may already call SetGraph. An older
// C++ library (libc++ 13, the browser build's) has no constexpr vector and cannot promise it.
#if __cpp_lib_constexpr_vector >= 201907L
constinit
#endif
    Curve Generation::ValueGraph;

namespace {

struct Blend {
    int lo, hi;
    float weight;
};

// lo == hi only above the last edge: the curve is then not consulted and the weight is 0.
Blend BlendAt(int Length) {
    int a = Generation::GetLengthIdx(Length);
    int b = Clamp(a + 1, 0, Generation::kBrackets - 1);
    if (a == b) return {a, b, 0.0f};
    // The differences stay in 32-bit integers; only the quotient is a float.
    int span = Generation::Lengths[b] - Generation::Lengths[a];
    float t = static_cast<float>(Length - Generation::Lengths[a]) / static_cast<float>(span);
    return {a, b, Generation::GetGraphValue(t)};
}

float Blended(const std::array<float, Generation::kBrackets>& table, int Length) {
    Blend k = BlendAt(Length);
    return table[k.lo] + (table[k.hi] - table[k.lo]) * k.weight;
}

}  // namespace

void Generation::SetGraph(const Curve& graph) { ValueGraph = graph; }

float Generation::GetGraphValue(float t) { return ValueGraph.Evaluate(t); }

int Generation::GetLengthIdx(int Length) {
    int idx = 0;
    for (int i = 0; i < kBrackets; ++i) {
        if (Lengths[i] < Length) idx = i;
    }
    return idx;
}

float Generation::GetSize(int Length) { return Blended(Sizes, Length); }

float Generation::GetZoomSize(int Length) { return Blended(ZoomSize, Length); }

float Generation::GetRotateSpeed(int Length) { return Blended(RotateSpeed, Length); }

int Generation::GetTailCount(int Length) {
    Blend k = BlendAt(Length);
    // Truncated toward zero: a worm only gains a segment once it has fully earned it.
    float extra = static_cast<float>(TailCounts[k.hi] - TailCounts[k.lo]) * k.weight;
    return TailCounts[k.lo] + static_cast<int>(extra);
}

int Generation::GetFoodColumn(int Length) { return FoodColumns[GetLengthIdx(Length)]; }

int Generation::GetFoodGroupLength(int Length) { return FoodGroupLengths[GetLengthIdx(Length)]; }

float Generation::GetWavingValue(float t, float SV, float pos01, float AmplitudeMultiplier) {
    float p = Clamp01(pos01);
    float wave = (SinDeg(180.0f * (t - 0.5f - 2.0f * p)) + 1.0f) * 0.5f;
    return 1.0f + (0.15f / AmplitudeMultiplier) * wave * SV;
}

}  // namespace wm
