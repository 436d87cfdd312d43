#pragma once
// Private to the procedural generators: premultiplied compositing and pixel output.
#include <cstdint>

#include "platform/math/color.hpp"
#include "platform/math/scalar.hpp"
#include "platform/render/image.hpp"

namespace wm::detail {

struct Premul {
    float r = 0, g = 0, b = 0, a = 0;
};

// The colour with its alpha scaled by coverage, premultiplied.
inline Premul Pm(Color c, float coverage) {
    float a = Clamp01(c.a) * Clamp01(coverage);
    return {Clamp01(c.r) * a, Clamp01(c.g) * a, Clamp01(c.b) * a, a};
}

inline Premul Over(Premul top, Premul under) {
    float k = 1 - top.a;
    return {top.r + under.r * k, top.g + under.g * k, top.b + under.b * k, top.a + under.a * k};
}

inline Premul Add(Premul x, Premul y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }

// Coverage of a shape by signed distance (negative inside), over a ramp `softness` wide.
inline float Coverage(float signedDistance, float softness) {
    return Clamp01(0.5f - signedDistance / (softness > 1e-3f ? softness : 1e-3f));
}

// Quadratic fade from 1 at t = 0 to 0 at t = 1 with zero slope at the end: no visible edge.
inline float Fade(float t) {
    float u = 1 - Clamp01(t);
    return u * u;
}

// Uniform in [-0.5, 0.5): a cheap position hash for dithering.
inline float Dither(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFF) / 65536.0f - 0.5f;
}

// Straight-alpha pixel; `dither` in levels is added to colour only, so alpha stays exact.
inline uint32_t ToPixel(Premul p, float dither = 0) {
    if (p.a <= 1.0f / 512) return 0;
    float inv = 1 / p.a;
    auto q = [&](float v) {
        float l = Clamp01(v * inv) * 255.0f + 0.5f + dither;
        return static_cast<uint32_t>(Clamp(l, 0.0f, 255.0f));
    };
    return PackRgba8(q(p.r), q(p.g), q(p.b), static_cast<uint32_t>(Clamp01(p.a) * 255.0f + 0.5f));
}

}  // namespace wm::detail
