#pragma once
// The drawing interface every renderer of the engine goes through. Coordinates here are
// screen pixels with the origin at the bottom-left, y up, angles counter-clockwise in degrees
// (the arena's own convention); a backend converts to whatever its library uses.
//
// Colours may exceed 1 so that tints can brighten: a draw shows the clamped colour and, where a
// channel exceeds 1, the excess is added on top, so 2 x colour x tint materials look right.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/color.hpp"
#include "platform/math/vec.hpp"
#include "platform/render/sprite.hpp"

namespace wm {

enum class BlendMode : uint8_t { Alpha, Additive };

struct SpriteDraw {
    TextureId texture = 0;                 // 0 draws a flat colour quad
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v down from the texture's top row
    Vec2 center;                           // pixels
    Vec2 size{1, 1};                       // pixels; a negative extent mirrors
    float angleDeg = 0;                    // counter-clockwise
    Color color = Color::White();          // multiplies the texture; may exceed 1
    BlendMode blend = BlendMode::Alpha;
};

class RenderBackend {
  public:
    virtual ~RenderBackend();

    // rgbaPixels: w*h pixels, row-major, top row first, bytes R,G,B,A (straight alpha); null
    // leaves the contents transparent. Returns 0 when the texture cannot be made.
    virtual TextureId CreateTexture(int w, int h, const uint32_t* rgbaPixels,
                                    bool smooth = true) = 0;
    // Replaces all pixels; the size stays the one given at creation.
    virtual void UpdateTexture(TextureId id, const uint32_t* rgbaPixels) = 0;
    virtual void DestroyTexture(TextureId id) = 0;
    // Pixels; zero for an unknown id.
    virtual Vec2 TextureSize(TextureId id) const = 0;
    // The drawable size in pixels (larger than the window's size in points on high-DPI).
    virtual Vec2 OutputSize() const = 0;

    virtual void BeginFrame(Color clear) = 0;
    // Draws in order; later draws cover earlier ones.
    virtual void DrawSprites(const SpriteDraw* draws, size_t n) = 0;
    // Debug lines, one pixel wide.
    virtual void DrawLines(const Vec2* points, size_t n, Color c, bool closed) = 0;
    virtual void FillRect(Vec2 min, Vec2 max, Color c) = 0;
    // The frame drawn so far (call before EndFrame), top row first, opaque. False if the
    // backend keeps no pixels.
    virtual bool ReadPixels(std::vector<uint32_t>& rgba, int& w, int& h) = 0;
    // Shows the frame.
    virtual void EndFrame() = 0;

    virtual bool IsNull() const = 0;
    // Counts BeginFrame calls; caches use it to keep what the current frame still draws.
    virtual uint64_t FrameIndex() const = 0;
    virtual std::string Name() const = 0;

    void DrawSprite(const SpriteDraw& d) { DrawSprites(&d, 1); }
};

}  // namespace wm
