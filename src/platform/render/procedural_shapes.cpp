/*
 * Paints balls, glows, rings and panels from the distance between each pixel centre and the
 * shape's edge. Coverage turns that distance into the body's alpha, Fade turns it into halos, rims
 * and shadows, and Over stacks the layers before ToPixel packs them. Sizes are worked out ahead of
 * the pixel loops, shrinking the shape so that its soft edge and halo fit in the image.
 * ShadedCircleBodyDiameter starts from the same BodyRadius as the painter, so a change there
 * affects sprite sizing too.
 */
#include <algorithm>
#include <cmath>

#include "platform/render/procedural.hpp"
#include "platform/render/procedural_detail.hpp"

namespace wm {

using detail::Coverage;
using detail::Fade;
using detail::Over;
using detail::Pm;
using detail::Premul;
using detail::ToPixel;

namespace {

// Half the edge ramp lies outside the body and must fit too. With a halo the body gives up more:
// size 96 and glowWidth 0.5 give 48 / 1.5 = 32, leaving 16 pixels of halo, which is half a radius.
float BodyRadius(int size, const CircleStyle& s) {
    float half = size * 0.5f;
    float edge = half - std::max(s.softness, 0.0f) * 0.5f;
    return s.glowWidth > 0 ? std::min(half / (1 + s.glowWidth), edge) : edge;
}

float Smoothstep(float t) {
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}

}  // namespace

float ShadedCircleBodyDiameter(int size, const CircleStyle& style) {
    return 2 * BodyRadius(size, style);
}

Image ShadedCircle(int size, const CircleStyle& s) {
    if (size <= 0) return {};
    Image img(size, size);
    float half = size * 0.5f, R = std::max(BodyRadius(size, s), 0.5f);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Vec2 p{x + 0.5f - half, half - (y + 0.5f)};  // y up
            float r = p.Length();
            // Darkening grows from a point nudged toward the light, so the far side is the
            // darkest: reads as a lit ball rather than a flat disc with a dark edge.
            Vec2 lightShift = s.highlightOffset * 0.4f;
            // The divisor is the greatest distance from the shifted point to the edge, so t
            // reaches 1 exactly at the far side. The default offset shifts by about 0.18, giving a
            // divisor of about 1.18.
            float t = Clamp01((p / R - lightShift).Length() / (1 + lightShift.Length()));

            float shade = 1 - Clamp01(s.shading) * t * t;
            Color c{s.color.r * shade, s.color.g * shade, s.color.b * shade, s.color.a};
            if (s.highlight > 0 && s.highlightSize > 0) {
                float dh = (p / R - s.highlightOffset).Length() / s.highlightSize;
                // Smoothstep has zero slope at 0, which gives the highlight a rounded top where
                // Fade alone would leave a sharp peak.
                float h = Clamp01(s.highlight) * Fade(Smoothstep(dh));
                c = {c.r + (1 - c.r) * h, c.g + (1 - c.g) * h, c.b + (1 - c.b) * h, c.a};
            }
            if (s.rimWidth > 0) {
                // Strongest at the edge and gone rimWidth pixels inside. Past the edge Fade clamps
                // to 1, so the softened outer pixels keep the full rim colour.
                float k = Clamp01(s.rimStrength) * Fade((R - r) / s.rimWidth);
                c = {c.r + (s.rimColor.r - c.r) * k, c.g + (s.rimColor.g - c.g) * k,
                     c.b + (s.rimColor.b - c.b) * k, c.a};
            }
            Premul px = Pm(c, Coverage(r - R, s.softness));
            if (s.glowWidth > 0) {
                float g = Clamp01(s.glowStrength) * Fade((r - R) / (R * s.glowWidth));
                // The halo goes underneath and is at full strength inside the body, so the soft
                // edge blends into it without a dark gap.
                px = Over(px, Pm(s.glowColor, g));
            }
            img.At(x, y) = ToPixel(px);
        }
    }
    return img;
}

Image GlowBlob(int size, const GlowStyle& s) {
    if (size <= 0) return {};
    Image img(size, size);
    // Stopping short of 1 keeps the division by 1 - core finite.
    float half = size * 0.5f, core = Clamp(s.core, 0.0f, 0.99f);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float r = Vec2(x + 0.5f - half, y + 0.5f - half).Length() / half;
            float k = Clamp01((r - core) / (1 - core));
            // With falloff 2, halfway out gives 0.75² = 0.5625 of the strength. The image corners
            // have k = 1 and must come out as 0, which needs an exponent above zero, since pow(0,
            // 0) is 1.
            float a = Clamp01(s.strength) * std::pow(1 - k * k, std::max(s.falloff, 0.05f));
            img.At(x, y) = ToPixel(Pm(s.color, a));
        }
    }
    return img;
}

Image Ring(int size, const RingStyle& s) {
    if (size <= 0) return {};
    Image img(size, size);
    float half = size * 0.5f, band = std::max(s.thickness, 0.1f) * 0.5f;
    float glow = std::max(s.glowWidth, 0.0f);
    // Radius of the band's centre line. Size 64, thickness 4, softness 1 and no glow give 32 - 0.5
    // - 2 = 29.5, so the band ends at 31.5 and its ramp at 32.
    float mid = half - glow - std::max(s.softness, 0.0f) * 0.5f - band;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float d = std::fabs(Vec2(x + 0.5f - half, y + 0.5f - half).Length() - mid);
            Premul px = Pm(s.color, Coverage(d - band, s.softness));
            if (glow > 0) px = Over(px, Pm(s.color, s.glowStrength * Fade((d - band) / glow)));
            img.At(x, y) = ToPixel(px);
        }
    }
    return img;
}

Image RoundedRect(int w, int h, const RoundedRectStyle& s) {
    if (w <= 0 || h <= 0) return {};
    Image img(w, h);
    float sw = std::max(s.shadowWidth, 0.0f);
    Vec2 halfBox{std::max(w * 0.5f - sw, 0.5f), std::max(h * 0.5f - sw, 0.5f)};
    // A radius beyond the shorter half side would turn the box inside out; a 40 x 20 panel stops
    // at 10 and becomes a capsule.
    float radius = Clamp(s.radius, 0.0f, std::min(halfBox.x, halfBox.y));
    float bw = std::max(s.borderWidth, 0.0f);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Vec2 p{std::fabs(x + 0.5f - w * 0.5f), std::fabs(y + 0.5f - h * 0.5f)};
            Vec2 q{p.x - (halfBox.x - radius), p.y - (halfBox.y - radius)};
            float outside = Vec2(std::max(q.x, 0.0f), std::max(q.y, 0.0f)).Length();
            // Signed distance to the rounded box. The first term counts only beyond the straight
            // parts, the second only inside. The middle of a 40 x 20 panel with radius 4 has q =
            // (-16, -6), giving -6 - 4 = -10, the distance to its top edge.
            float sd = outside + std::min(std::max(q.x, q.y), 0.0f) - radius;

            float v = Clamp01((y + 0.5f - sw) / (2 * halfBox.y));  // 0 at the top
            Color fill = Lerp(s.top, s.bottom, v);
            float cover = Coverage(sd, s.softness);
            Premul body;
            if (bw > 0) {
                float inner = Coverage(sd + bw, s.softness);
                // The two coverages sum to cover, so adding them leaves no see-through seam
                // between fill and border, as Over would.
                body = detail::Add(Pm(fill, inner), Pm(s.borderColor, cover - inner));
            } else {
                body = Pm(fill, cover);
            }
            // sd / sw reaches 1 a shadow width outside the panel, which is where the image ends.
            if (sw > 0) body = Over(body, Pm(s.shadowColor, Fade(sd / sw)));
            img.At(x, y) = ToPixel(body);
        }
    }
    return img;
}

}  // namespace wm
