#pragma once
// A CPU-side picture: row-major, top row first, one uint32_t per pixel holding the bytes
// R, G, B, A in memory order (0xAABBGGRR read as a little-endian integer). Colours are straight
// (not premultiplied) alpha; the SDL backend premultiplies when it uploads a texture.
#include <cstdint>
#include <vector>

#include "platform/math/color.hpp"

namespace wm {

constexpr uint32_t PackRgba8(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return r | (g << 8) | (b << 16) | (a << 24);
}
constexpr uint32_t ChannelR(uint32_t p) { return p & 255; }
constexpr uint32_t ChannelG(uint32_t p) { return (p >> 8) & 255; }
constexpr uint32_t ChannelB(uint32_t p) { return (p >> 16) & 255; }
constexpr uint32_t ChannelA(uint32_t p) { return p >> 24; }

// Clamps each channel to [0, 1] and rounds to 8 bits.
constexpr uint32_t PackRgba(Color c) {
    auto q = [](float v) { return static_cast<uint32_t>(Clamp01(v) * 255.0f + 0.5f); };
    return PackRgba8(q(c.r), q(c.g), q(c.b), q(c.a));
}
constexpr Color UnpackRgba(uint32_t p) {
    return {ChannelR(p) / 255.0f, ChannelG(p) / 255.0f, ChannelB(p) / 255.0f, ChannelA(p) / 255.0f};
}

struct Image {
    int w = 0, h = 0;
    std::vector<uint32_t> rgba;

    Image() = default;
    Image(int width, int height, uint32_t fill = 0)
        : w(width), h(height), rgba(static_cast<size_t>(width) * height, fill) {}
    bool Empty() const { return w <= 0 || h <= 0; }
    uint32_t& At(int x, int y) { return rgba[static_cast<size_t>(y) * w + x]; }
    uint32_t At(int x, int y) const { return rgba[static_cast<size_t>(y) * w + x]; }
};

}  // namespace wm
