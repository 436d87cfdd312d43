#include "content/food_art.hpp"

#include <cmath>
#include <functional>
#include <utility>

#include "content/paint.hpp"
#include "platform/render/procedural.hpp"
#include "platform/render/sprite_factory.hpp"

namespace wm {

namespace {
constexpr uint32_t kOrbColors[] = {0xff5a6e, 0xff9b45, 0xffe15c, 0x9df25a, 0x3df2a8,
                                   0x46e0ff, 0x5c8dff, 0xb46bff, 0xff6fd8, 0xffffff};
constexpr uint32_t kStarColors[] = {0xffb3c6, 0xffd6a5, 0xfdffb6, 0xcaffbf,
                                    0x9bf6ff, 0xa0c4ff, 0xbdb2ff, 0xffc6ff};

Image Orb(Color c) {
    CircleStyle st;
    st.color = c;
    st.shading = 0.3f;
    st.highlight = 0.7f;
    st.highlightOffset = {-0.25f, 0.3f};
    st.highlightSize = 0.5f;
    st.softness = 1.5f;
    st.glowWidth = 0.9f;
    st.glowColor = c;
    st.glowStrength = 0.55f;
    return ShadedCircle(96, st);
}

Image Star(Color c) {
    Image img(96, 96, 0);
    paint::Glow(img, {48, 48}, 46, Color{c.r, c.g, c.b, 0.45f});
    auto pts = paint::StarPoints({48, 50}, 30, 14, 5);
    paint::Polygon(img, pts, Lerp(c, Color::Black(), 0.25f), 1.5f);
    auto inner = paint::StarPoints({47, 48}, 25, 11.5f, 5);
    paint::Polygon(img, inner, c, 1.2f);
    paint::Circle(img, {40, 40}, 6, Color{1, 1, 1, 0.75f}, 3);
    return img;
}

// A gold coin seen from the front: its edge showing below, a reeded rim with a groove, a
// face with a raised star, and a shine across the rim, so it reads as money, not food.
Image Coin() {
    Image img(128, 128, 0);
    const Vec2 c{64, 62};
    paint::Glow(img, {64, 64}, 63, Color{1, 0.8f, 0.2f, 0.45f});
    paint::Circle(img, c + Vec2{0, 5}, 44, Color::Rgb(0x8a5a0c), 1.5f);  // the edge
    paint::Circle(img, c, 44, Color::Rgb(0xffc93c), 1.5f);               // the rim
    for (int i = 0; i < 36; ++i) {
        float a = static_cast<float>(i) * 10 * kDeg2Rad;
        Vec2 d{std::cos(a), std::sin(a)};
        paint::Line(img, c + d * 39.5f, c + d * 43, 1.6f, Color{0.62f, 0.38f, 0.04f, 0.55f}, 1);
    }
    paint::Ring(img, c, 35, 3.5f, Color::Rgb(0xb87a12), 1.2f);  // the groove
    paint::Circle(img, c, 33, Color::Rgb(0xf2ac22), 1.2f);      // the face
    paint::Ellipse(img, c + Vec2{-9, -11}, {20, 13}, -35, Color{1, 0.95f, 0.7f, 0.3f}, 6);
    auto shadow = paint::StarPoints(c + Vec2{1.5f, 2.5f}, 21, 9.5f, 5);
    paint::Polygon(img, shadow, Color::Rgb(0xa86a0e), 1.5f);
    auto star = paint::StarPoints(c, 21, 9.5f, 5);
    paint::Polygon(img, star, Color::Rgb(0xffe58a), 1.3f);
    paint::Arc(img, c, 41, 115, 160, 3.5f, Color{1, 1, 1, 0.75f}, 1.5f);
    paint::Circle(img, c + Vec2{-30, -27}, 2.5f, Color{1, 1, 1, 0.85f}, 1.5f);
    return img;
}

// White, so that the dead worm's colour shows as it is; lit and glowing like a body segment,
// so that the pieces read as what is left of the body.
Image CorpseBead() {
    CircleStyle st;
    st.color = Color::White();
    st.shading = 0.4f;
    st.highlight = 0.55f;
    st.highlightOffset = {-0.3f, 0.32f};
    st.highlightSize = 0.5f;
    st.softness = 1.5f;
    st.glowWidth = 0.7f;
    st.glowStrength = 0.5f;
    return ShadedCircle(96, st);
}

// A glassy bubble in the potion's colour with a symbol inside.
Image Bubble(Color c) {
    Image img(160, 160, 0);
    paint::Glow(img, {80, 80}, 78, Color{c.r, c.g, c.b, 0.55f});
    paint::Circle(img, {80, 80}, 52, Color{c.r * 0.35f, c.g * 0.35f, c.b * 0.35f, 0.92f}, 1.5f);
    paint::Ring(img, {80, 80}, 51, 5, Color{c.r, c.g, c.b, 1}, 1.5f);
    paint::Arc(img, {80, 80}, 42, 100, 160, 6, Color{1, 1, 1, 0.55f}, 1.5f);
    return img;
}

Image Magnet() {
    Image img = Bubble(Color::Rgb(0xff4d6d));
    Color red = Color::Rgb(0xff4d5e), steel = Color::Rgb(0xe6ecf5);
    paint::Arc(img, {80, 74}, 22, 180, 360, 16, red, 1.5f);
    paint::Line(img, {58, 74}, {58, 56}, 16, red, 1.5f);
    paint::Line(img, {102, 74}, {102, 56}, 16, red, 1.5f);
    paint::Line(img, {58, 56}, {58, 46}, 16, steel, 1.5f);
    paint::Line(img, {102, 56}, {102, 46}, 16, steel, 1.5f);
    return img;
}

Image Lightning() {
    Image img = Bubble(Color::Rgb(0xffc233));
    paint::Polygon(img, {{88, 40}, {62, 84}, {80, 84}, {70, 122}, {100, 72}, {82, 72}, {94, 40}},
                   Color::Rgb(0xfff27a), 1.5f);
    return img;
}

Image Zoom() {
    Image img = Bubble(Color::Rgb(0x3ab0ff));
    Color w = Color::Rgb(0xe8f6ff);
    // Four arrows pointing out of the centre: a wider view.
    for (int i = 0; i < 4; ++i) {
        float a = (45 + 90 * i) * kDeg2Rad;
        Vec2 d{std::cos(a), std::sin(a)};
        Vec2 c{80, 80};
        Vec2 tip = c + d * 36, base = c + d * 12;
        paint::Line(img, base, tip - d * 6, 8, w, 1.5f);
        Vec2 n{-d.y, d.x};
        paint::Polygon(img, {tip, tip - d * 16 + n * 10, tip - d * 16 - n * 10}, w, 1.5f);
    }
    return img;
}

Image Multiply() {
    Image img = Bubble(Color::Rgb(0x39d98a));
    Color w = Color::Rgb(0xeafff4);
    // A bold "x" beside a stack of three rising bars: more points.
    paint::Line(img, {52, 64}, {76, 92}, 9, w, 1.5f);
    paint::Line(img, {76, 64}, {52, 92}, 9, w, 1.5f);
    paint::RoundedBox(img, {86, 88}, {96, 104}, 3, w, 1.2f);
    paint::RoundedBox(img, {99, 76}, {109, 104}, 3, w, 1.2f);
    paint::RoundedBox(img, {112, 62}, {122, 104}, 3, w, 1.2f);
    return img;
}

// Painted when first drawn: a match shows one theme, and most pictures are not in the first
// frames at all, so the start does not wait for them.
SpritePtr Food(RenderBackend& be, std::function<Image()> paint, const char* name,
               float size = kFoodSpriteSize) {
    return MakeSpriteWhenDrawn(be, std::move(paint), {size, size}, name);
}
}  // namespace

FoodArt MakeFoodArt(RenderBackend& be) {
    FoodArt a;
    for (uint32_t c : kOrbColors)
        a.orbs.push_back(Food(
            be, [c] { return Orb(Color::Rgb(c)); }, "orb"));
    for (uint32_t c : kStarColors)
        a.stars.push_back(Food(
            be, [c] { return Star(Color::Rgb(c)); }, "star"));
    a.orbThumbnail = a.orbs[5];
    a.starThumbnail = a.stars[0];
    a.coin = Food(be, Coin, "coin", kFoodSpriteSize * 1.5f);
    a.corpseBead = Food(be, CorpseBead, "corpse-bead");
    a.magnet = Food(be, Magnet, "MagnetFood", kPotionSpriteSize);
    a.speed = Food(be, Lightning, "SpeedBoost", kPotionSpriteSize);
    a.zoom = Food(be, Zoom, "ZoomOut", kPotionSpriteSize);
    a.multiply = Food(be, Multiply, "MultiplyPoint", kPotionSpriteSize);
    return a;
}

}  // namespace wm
