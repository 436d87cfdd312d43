#include "content/share_art.hpp"

#include <cmath>

#include "content/paint.hpp"
#include "platform/math/scalar.hpp"
#include "platform/render/procedural.hpp"

namespace wm {

namespace {
constexpr int kWidth = 800, kHeight = 450;
}  // namespace

Image PaintShareImage() {
    // The floor: the standard honeycomb under a soft light in the middle.
    HexTileStyle hex;
    hex.cellRadius = 40;
    hex.lineWidth = 2.5f;
    hex.lineColor = {0.13f, 0.16f, 0.24f, 1};
    hex.fillColor = {0.055f, 0.065f, 0.1f, 1};
    hex.centerColor = {0.04f, 0.048f, 0.075f, 1};
    hex.glowWidth = 6;
    hex.glowStrength = 0.22f;
    Image tile = HexTile(hex);
    Image img(kWidth, kHeight, 0);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) img.At(x, y) = tile.At(x % tile.w, y % tile.h);
    paint::Glow(img, {kWidth * 0.5f, kHeight * 0.5f}, 330, {0.25f, 0.85f, 0.7f, 0.18f});

    // A worm on a spiral, tail first so the head lies on top, from deep teal to bright mint.
    const Vec2 centre{kWidth * 0.5f, kHeight * 0.52f};
    const int segments = 58;
    Vec2 head{}, ahead{};
    for (int i = 0; i < segments; ++i) {
        float t = static_cast<float>(i) / (segments - 1);  // 0 at the tail, 1 at the head
        float angle = 5.2f * kPi * (1 - t) + 0.3f;
        float radius = 40 + 150 * t;
        Vec2 p{centre.x + std::cos(angle) * radius * 1.25f,
               centre.y + std::sin(angle) * radius * 0.8f};
        float r = 16 + 14 * t;
        Color body = Lerp(Color::Rgb(0x1b8a5a), Color::Rgb(0x39d98a), t);
        paint::Glow(img, p, r * 1.8f, {body.r, body.g, body.b, 0.25f});
        paint::Circle(img, p, r, body, 1.5f);
        paint::Circle(img, {p.x - r * 0.3f, p.y - r * 0.35f}, r * 0.35f, {1, 1, 1, 0.18f}, 2);
        ahead = (p - head).Normalized();
        head = p;
    }
    // Its eyes look the way it goes.
    Vec2 side{-ahead.y, ahead.x};
    for (float s : {-1.0f, 1.0f}) {
        Vec2 eye = head + ahead * 8 + side * (s * 12);
        paint::Circle(img, eye, 9, {1, 1, 1, 1}, 1.2f);
        paint::Circle(img, eye + ahead * 3, 4.5f, {0.06f, 0.07f, 0.1f, 1}, 1.2f);
    }
    // Food around it.
    const uint32_t food[] = {0xfff27a, 0xff6fd8, 0x7ae7ff, 0xffb347, 0x9be15d};
    for (int i = 0; i < 14; ++i) {
        float a = static_cast<float>(i) * 2.399f;
        float d = 250 + 60 * std::sin(static_cast<float>(i) * 1.7f);
        Vec2 p{centre.x + std::cos(a) * d * 1.3f, centre.y + std::sin(a) * d * 0.7f};
        Color c = Color::Rgb(food[i % 5]);
        paint::Glow(img, p, 22, {c.r, c.g, c.b, 0.45f});
        paint::Circle(img, p, 7, c, 1.5f);
    }
    return img;
}

}  // namespace wm
