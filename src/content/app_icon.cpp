#include "content/app_icon.hpp"

#include "content/worm_art.hpp"
#include "platform/render/procedural.hpp"

namespace wm {

namespace {
// Where the round eyes sit on the square around the head's ball (the head faces the top).
constexpr float kEyeX[] = {0.34f, 0.66f};
constexpr float kEyeY = 0.36f, kEyeRadius = 0.12f;

// The straight-alpha "over" of one pixel onto another.
uint32_t Over(uint32_t top, uint32_t under) {
    Color t = UnpackRgba(top), u = UnpackRgba(under);
    float a = t.a + u.a * (1 - t.a);
    if (a <= 0) return 0;
    auto mix = [&](float tc, float uc) { return (tc * t.a + uc * u.a * (1 - t.a)) / a; };
    return PackRgba({mix(t.r, u.r), mix(t.g, u.g), mix(t.b, u.b), a});
}
}  // namespace

Image DrawAppIcon(int size, Color skin) {
    CircleStyle style = WormHeadStyle();
    style.color = skin;
    style.glowColor = skin;
    Image icon = ShadedCircle(size, style);
    Image eyes(size, size, 0);
    const float ball = ShadedCircleBodyDiameter(size, style);
    const float corner = (static_cast<float>(size) - ball) / 2;
    for (float x : kEyeX)
        PaintEye(eyes, {corner + x * ball, corner + kEyeY * ball}, kEyeRadius * ball, {0, -1});
    for (size_t i = 0; i < icon.rgba.size(); ++i) icon.rgba[i] = Over(eyes.rgba[i], icon.rgba[i]);
    return icon;
}

}  // namespace wm
