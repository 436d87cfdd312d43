#include "content/food_art.hpp"

#include <cmath>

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

Image Coin() {
    Image img(128, 128, 0);
    paint::Glow(img, {64, 64}, 62, Color{1, 0.8f, 0.2f, 0.5f});
    CircleStyle st;
    st.color = Color::Rgb(0xffc533);
    st.shading = 0.35f;
    st.highlight = 0.6f;
    st.rimWidth = 6;
    st.rimColor = Color::Rgb(0xfff0a0);
    st.rimStrength = 0.8f;
    Image body = ShadedCircle(84, st);
    for (int y = 0; y < body.h; ++y)
        for (int x = 0; x < body.w; ++x) {
            Color c = UnpackRgba(body.At(x, y));
            if (c.a > 0) paint::Blend(img, x + 22, y + 22, c, 1);
        }
    auto star = paint::StarPoints({64, 66}, 20, 9, 5);
    paint::Polygon(img, star, Color{0.85f, 0.55f, 0.05f, 0.9f}, 1.5f);
    return img;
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

SpritePtr Food(RenderBackend& be, const Image& img, const char* name,
               float size = kFoodSpriteSize) {
    return MakeSprite(be, img, {size, size}, name);
}
}  // namespace

FoodArt MakeFoodArt(RenderBackend& be) {
    FoodArt a;
    for (uint32_t c : kOrbColors) a.orbs.push_back(Food(be, Orb(Color::Rgb(c)), "orb"));
    for (uint32_t c : kStarColors) a.stars.push_back(Food(be, Star(Color::Rgb(c)), "star"));
    a.orbThumbnail = a.orbs[5];
    a.starThumbnail = a.stars[0];
    a.coin = Food(be, Coin(), "coin", kFoodSpriteSize * 1.3f);
    a.magnet = Food(be, Magnet(), "MagnetFood", kPotionSpriteSize);
    a.speed = Food(be, Lightning(), "SpeedBoost", kPotionSpriteSize);
    a.zoom = Food(be, Zoom(), "ZoomOut", kPotionSpriteSize);
    a.multiply = Food(be, Multiply(), "MultiplyPoint", kPotionSpriteSize);
    return a;
}

}  // namespace wm
