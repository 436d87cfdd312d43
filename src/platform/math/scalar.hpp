#pragma once
// Scalar helpers with the engine's conventions: interpolation weights are clamped to [0, 1].
#include <algorithm>
#include <cmath>

#include "platform/math/vec.hpp"

namespace wm {

constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    t = Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    t = Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
// Rounding with ties to the even integer (2.5 -> 2, 3.5 -> 4), the engine's "round".
inline float RoundHalfEven(float v) { return std::nearbyint(v); }
inline Vec3 ClampMagnitude(Vec3 v, float max) {
    float l = v.Length();
    return l > max && l > 0 ? v * (max / l) : v;
}
inline Vec2 ClampMagnitude(Vec2 v, float max) {
    float l = v.Length();
    return l > max && l > 0 ? v * (max / l) : v;
}
inline float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
// Truncation toward zero that saturates at the int range and reads NaN as 0: a plain cast of
// such a value is undefined.
inline int TruncToInt(float v) {
    if (!(v == v)) return 0;
    if (v >= 2147483520.0f) return 2147483647;  // the largest float below 2^31
    if (v <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int>(v);
}

}  // namespace wm
