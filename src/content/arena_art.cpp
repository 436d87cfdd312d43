/*
 * Paints the arena's pictures in code and turns them into sprites. The helpers that take no
 * backend only build images in memory; MakeArenaArt runs each of them once and passes the results
 * to the backend it is given. MakeFloorSprite takes its tile as an argument and sizes the sprite
 * by kFloorTileSize, while the other sprites are made with size 1 by 1 whatever their pixel size.
 */
#include "content/arena_art.hpp"

#include <cmath>

#include "content/paint.hpp"
#include "platform/render/procedural.hpp"
#include "platform/render/sprite_factory.hpp"

namespace wm {

namespace {
Image FloorTile() {
    HexTileStyle hex;
    hex.cellRadius = 40;
    hex.lineWidth = 2.5f;
    hex.lineColor = {0.13f, 0.16f, 0.24f, 1};
    hex.fillColor = {0.055f, 0.065f, 0.1f, 1};
    hex.centerColor = {0.04f, 0.048f, 0.075f, 1};
    hex.glowWidth = 6;
    hex.glowStrength = 0.22f;
    return HexTile(hex);
}

Image Vignette() {
    std::vector<GradientStop> stops = {{0.0f, {0.02f, 0.03f, 0.06f, 0}},
                                       {0.55f, {0.02f, 0.03f, 0.06f, 0.05f}},
                                       {1.0f, {0.01f, 0.01f, 0.03f, 0.6f}}};
    return RadialGradient(256, 256, stops, {0.5f, 0.5f}, 1.0f);
}

// Across the band: the arena side (bottom rows) shows a bright red line with a soft glow,
// then a dark hazard zone.
Image WallBand() {
    const int w = 8, h = 256;
    Image img(w, h, 0);
    for (int y = 0; y < h; ++y) {
        // Row 0 is the far side: y = 255 gives t of about 0.002, and the line at t = 0.18 falls
        // near row 209.
        float t = 1 - (y + 0.5f) / h;  // 0 at the arena side
        // A bell curve around 0.18 that drops to 1/e after 0.012, about 3 of the 256 rows; the
        // glow below fades over 0.05, about 13 rows.
        float line = std::exp(-std::pow((t - 0.18f) / 0.012f, 2.0f));
        float glow = std::exp(-std::fabs(t - 0.18f) / 0.05f) * 0.55f;
        float zone = t > 0.18f ? 0.55f : 0.0f;
        Color c{0.35f + 0.65f * line, 0.06f + 0.5f * line, 0.12f + 0.45f * line,
                Clamp01(line + glow + zone * 0.7f)};
        // Darkens the zone behind the line but leaves the line's bright core alone. The target
        // takes c.a, so the blend changes the colour and not the alpha, which is about 0.39 deep
        // in the zone.
        if (t > 0.18f && line < 0.5f) c = Lerp(c, Color{0.12f, 0.02f, 0.05f, c.a}, 0.6f);
        for (int x = 0; x < w; ++x) img.At(x, y) = PackRgba(c);
    }
    return img;
}

Image JoystickBase() {
    Image img(192, 192, 0);
    paint::Circle(img, {96, 96}, 90, Color{0.05f, 0.07f, 0.12f, 0.45f}, 2);
    paint::Ring(img, {96, 96}, 86, 5, Color{0.6f, 0.9f, 1, 0.55f}, 2);
    return img;
}

Image JoystickKnob() {
    CircleStyle st;
    st.color = {0.75f, 0.92f, 1, 0.9f};
    st.glowWidth = 0.4f;
    st.glowColor = {0.4f, 0.8f, 1, 1};
    return ShadedCircle(128, st);
}

Image SprintIcon() {
    Image img(128, 128, 0);
    paint::Circle(img, {64, 64}, 58, Color{1, 0.55f, 0.2f, 0.35f}, 2);
    paint::Ring(img, {64, 64}, 56, 5, Color{1, 0.75f, 0.3f, 0.9f}, 2);
    // Two chevrons pointing up: faster.
    for (float y : {44.0f, 70.0f}) {
        // For y = 44 the two strokes start at (42, 58) and (86, 58) and meet at (64, 40); a
        // smaller y is higher in the image.
        paint::Line(img, {42, y + 14}, {64, y - 4}, 9, Color{1, 0.9f, 0.6f, 1}, 1.5f);
        paint::Line(img, {86, y + 14}, {64, y - 4}, 9, Color{1, 0.9f, 0.6f, 1}, 1.5f);
    }
    return img;
}

Image Arrow() {
    Image img(64, 64, 0);
    paint::Polygon(img, {{32, 6}, {56, 50}, {32, 40}, {8, 50}}, Color{1, 1, 1, 0.85f}, 1.5f);
    return img;
}

Image Panel() {
    RoundedRectStyle st;
    st.radius = 18;
    st.top = {0.1f, 0.13f, 0.2f, 0.88f};
    st.bottom = {0.06f, 0.08f, 0.13f, 0.88f};
    st.borderWidth = 2;
    st.borderColor = {0.45f, 0.7f, 1, 0.5f};
    return RoundedRect(64, 64, st);
}
}  // namespace

SpritePtr MakeFloorSprite(RenderBackend& be, const Image& tile, const char* name) {
    Image big = Repeat(tile, 4, 2);
    // Taken from the repeated image, so the hexagons keep their shape: 800 by 400 pixels would
    // give 0.5 and a sprite half as tall as it is wide.
    float aspect = static_cast<float>(big.h) / static_cast<float>(big.w);
    return MakeSprite(be, big, {kFloorTileSize, kFloorTileSize * aspect}, name);
}

ArenaArt MakeArenaArt(RenderBackend& be) {
    ArenaArt a;
    a.floorTile = MakeFloorSprite(be, FloorTile(), "floor");
    a.vignette = MakeSprite(be, Vignette(), {1, 1}, "vignette");
    a.wall = MakeSprite(be, WallBand(), {1, 1}, "wall");
    a.joystickBase = MakeSprite(be, JoystickBase(), {1, 1}, "joystick-base");
    a.joystickKnob = MakeSprite(be, JoystickKnob(), {1, 1}, "joystick-knob");
    a.sprintIcon = MakeSprite(be, SprintIcon(), {1, 1}, "sprint");
    a.arrow = MakeSprite(be, Arrow(), {1, 1}, "arrow");
    a.panel = MakeSprite(be, Panel(), {1, 1}, "panel");
    a.white = MakeSprite(be, Image(4, 4, PackRgba(Color::White())), {1, 1}, "white");
    return a;
}

}  // namespace wm
