/*
 * Turns two other notations for a colour, hex text and hue-saturation-value, into Color.
 */
#include "platform/math/color.hpp"

#include <cmath>

namespace wm {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    float c[4] = {1, 1, 1, 1};
    // Pair i sits at characters 1 + 2i and 2 + 2i, so seven characters give three passes and leave
    // alpha at 1. The pair "80" gives 8 * 16 + 0 = 128, about 0.502.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int hi = HexDigit(text[1 + i * 2]), lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        c[i] = (hi * 16 + lo) / 255.0f;
    }
    return Color{c[0], c[1], c[2], c[3]};
}

Color HsvToRgb(float h, float s, float v, float a) {
    // The hue wraps: 1.25 acts as 0.25, so h * 6 = 1.5 gives i = 1 and f = 0.5.
    h = h - std::floor(h);
    float i = std::floor(h * 6), f = h * 6 - i;
    float p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
    // A tiny negative hue can round up to 1 when wrapped, making i 6; the remainder brings it back
    // to sector 0.
    switch (static_cast<int>(i) % 6) {
        case 0:
            return {v, t, p, a};
        case 1:
            return {q, v, p, a};
        case 2:
            return {p, v, t, a};
        case 3:
            return {p, q, v, a};
        case 4:
            return {t, p, v, a};
        default:
            return {v, p, q, a};
    }
}

}  // namespace wm
