#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/math/scalar.hpp"

namespace wm {

// Linear RGBA in [0, 1]; values above 1 are allowed (tints may brighten).
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Rgb(uint32_t rgb, float alpha = 1) {
        return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f,
                alpha};
    }
};

constexpr Color Lerp(Color a, Color b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Parses "#RRGGBB" or "#RRGGBBAA" (the leading '#' is required).
std::optional<Color> ParseHtmlColor(std::string_view text);

// HSV with all components in [0, 1].
Color HsvToRgb(float h, float s, float v, float a = 1);

}  // namespace wm
