/*
 * Computes gradients and repeating floor tiles one pixel at a time. Each generator samples at
 * pixel centres, hence the + 0.5, works out a colour from a position or a distance, and sends it
 * through ToPixel with a dither that depends only on the pixel's coordinates. Nothing is kept
 * between calls, so equal arguments give equal images. Repeat then copies a finished tile exactly,
 * dither included.
 */
#include <algorithm>
#include <cmath>

#include "platform/render/procedural.hpp"
#include "platform/render/procedural_detail.hpp"

namespace wm {

using detail::Coverage;
using detail::Dither;
using detail::Fade;
using detail::Over;
using detail::Pm;
using detail::Premul;
using detail::ToPixel;

namespace {

constexpr float kSqrt3 = 1.7320508f;

// Distance-to-centre measure of a pointy-top hexagon of circumradius 1: the cell is where it
// is at most sqrt(3)/2, and sqrt(3)/2 minus it is the exact distance to the nearest edge.
float HexNorm(float x, float y) {
    // Symmetry folds the point into one quadrant, where only the vertical side and one slanted
    // side can be nearest. The corner (0, 1) gives max(0, 0.866), which is sqrt(3)/2 and so
    // exactly on the boundary.
    x = std::fabs(x);
    y = std::fabs(y);
    return std::max(x, 0.5f * x + 0.5f * kSqrt3 * y);
}

}  // namespace

// Values outside the stops take the nearest end colour, and no stops at all gives white. With
// stops at 0 and 0.5, t = 0.25 is an even mix. Two stops at the same t make a hard edge: t itself
// takes the first, anything above starts from the second.
Color SampleGradient(const std::vector<GradientStop>& stops, float t) {
    if (stops.empty()) return Color::White();
    if (t <= stops.front().t) return stops.front().color;
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].t) {
            const GradientStop &a = stops[i - 1], &b = stops[i];
            float span = b.t - a.t;
            return Lerp(a.color, b.color, span > 1e-6f ? (t - a.t) / span : 1.0f);
        }
    }
    return stops.back().color;
}

Image LinearGradient(int w, int h, const std::vector<GradientStop>& stops, float angleDeg) {
    if (w <= 0 || h <= 0) return {};
    Image img(w, h);
    Vec2 dir = Rotate(Vec2{1, 0}, angleDeg);
    // Half the image's length along dir, so that t runs from 0 to 1 between opposite edges or
    // corners at any angle. With dir straight up and h = 50 it is 25: the top row, 24.5 above the
    // centre, gets t = 0.99 and the bottom row 0.01.
    float extent = std::fabs(w * 0.5f * dir.x) + std::fabs(h * 0.5f * dir.y);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Vec2 p{x + 0.5f - w * 0.5f, h * 0.5f - (y + 0.5f)};
            float t = 0.5f + Dot(p, dir) / (2 * std::max(extent, 0.5f));
            img.At(x, y) = ToPixel(Pm(SampleGradient(stops, t), 1), Dither(x, y));
        }
    }
    return img;
}

Image RadialGradient(int w, int h, const std::vector<GradientStop>& stops, Vec2 center,
                     float radius) {
    if (w <= 0 || h <= 0) return {};
    Image img(w, h);
    Vec2 c{center.x * w, (1 - center.y) * h};
    // At 300 x 400 and radius 1 the reach is 250, which puts the corners at t = 1 for a centred
    // gradient. The half-pixel floor keeps a zero radius from dividing by zero.
    float reach = std::max(radius * 0.5f * Vec2(float(w), float(h)).Length(), 0.5f);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float t = Vec2(x + 0.5f - c.x, y + 0.5f - c.y).Length() / reach;
            img.At(x, y) = ToPixel(Pm(SampleGradient(stops, t), 1), Dither(x, y));
        }
    }
    return img;
}

Image HexTile(const HexTileStyle& s) {
    float radius = std::max(s.cellRadius, 2.0f);
    // Rounding to whole pixels makes the two axes differ slightly: a radius of 32 gives 55 x 96,
    // so about 31.75 pixels per unit across and 32 down. Using one scale for both would break the
    // seam.
    int w = std::max(2, static_cast<int>(std::lround(kSqrt3 * radius)));
    int h = std::max(2, static_cast<int>(std::lround(3 * radius)));
    // Pixels per unit of a circumradius-1 lattice, per axis, so one period fills the tile.
    float sx = w / kSqrt3, sy = h / 3.0f, unit = 0.5f * (sx + sy);
    float halfLine = std::max(s.lineWidth, 0.0f) * 0.5f, apothem = 0.5f * kSqrt3 * unit;
    Image img(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float qx = (x + 0.5f) / sx, qy = (y + 0.5f) / sy;
            float best = 1e9f;
            int row0 = static_cast<int>(std::floor(qy / 1.5f));
            // The nearest centre may lie in a neighbouring row or column, or outside the tile, so
            // a 3 x 3 block is searched. Those outside centres are what make opposite borders
            // match. The odd-row test j & 1 also holds for j = -1.
            for (int j = row0 - 1; j <= row0 + 1; ++j) {
                float off = (j & 1) ? 0.5f * kSqrt3 : 0.0f;
                int i0 = static_cast<int>(std::floor((qx - off) / kSqrt3));
                for (int i = i0 - 1; i <= i0 + 1; ++i)
                    best = std::min(best, HexNorm(qx - (i * kSqrt3 + off), qy - j * 1.5f));
            }
            float edge = (0.5f * kSqrt3 - best) * unit;  // pixels to the nearest cell edge

            float toCentre = Clamp01(1 - edge / apothem);
            Premul px = Pm(Lerp(s.fillColor, s.centerColor, toCentre * toCentre), 1);
            if (s.glowWidth > 0)
                px = Over(Pm(s.lineColor, s.glowStrength * Fade((edge - halfLine) / s.glowWidth)),
                          px);
            // Each cell paints its own half of a shared line, hence halfLine. The line goes over
            // the glow, which is at full strength beneath it.
            px = Over(Pm(s.lineColor, Coverage(edge - halfLine, s.softness)), px);
            img.At(x, y) = ToPixel(px, Dither(x, y));
        }
    }
    return img;
}

Image DotTile(const DotTileStyle& s) {
    int w = std::max(2, s.spacing);
    // Rows half of this height apart place the middle dot about one spacing from each corner dot:
    // 32 wide gives 55 high, and sqrt(16² + 27.5²) is about 31.8.
    int h = s.staggered ? std::max(2, static_cast<int>(std::lround(w * kSqrt3))) : w;
    Image img(w, h);
    // Dots on the corners and, staggered, in the centre; non-staggered, in the centre only.
    const Vec2 staggered[5] = {
        {0, 0}, {float(w), 0}, {0, float(h)}, {float(w), float(h)}, {w * 0.5f, h * 0.5f}};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Vec2 p{x + 0.5f, y + 0.5f};
            float d;
            if (s.staggered) {
                d = 1e9f;
                // Taking the nearest dot joins the quarter dots at the corners into whole ones
                // once tiles meet.
                for (Vec2 c : staggered) d = std::min(d, Distance(p, c));
            } else {
                d = Distance(p, Vec2(w * 0.5f, h * 0.5f));
            }
            Premul px =
                Over(Pm(s.dotColor, Coverage(d - s.dotRadius, s.softness)), Pm(s.background, 1));
            img.At(x, y) = ToPixel(px, Dither(x, y));
        }
    }
    return img;
}

Image Repeat(const Image& tile, int nx, int ny) {
    if (tile.Empty() || nx <= 0 || ny <= 0) return {};
    Image out(tile.w * nx, tile.h * ny);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) out.At(x, y) = tile.At(x % tile.w, y % tile.h);
    return out;
}

}  // namespace wm
