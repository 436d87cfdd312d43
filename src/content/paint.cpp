/*
 * Paints soft-edged shapes into an image. Most shapes hand Fill a bounding box and a signed
 * distance, negative inside; Fill turns the distance into coverage for each pixel, and Blend lays
 * the colour over what is there. Glow skips the distance step and calls Blend with a falloff of
 * its own. StarPoints and RegularPolygon draw nothing: they return outlines that Polygon can fill.
 * Later shapes cover earlier ones, so the order of calls matters.
 */
#include "content/paint.hpp"

#include <algorithm>
#include <cmath>

namespace wm::paint {

namespace {
// Coverage of a signed distance (negative inside) with an edge ramp of `soft` pixels.
float Cover(float d, float soft) { return Clamp01(0.5f - d / std::max(soft, 0.01f)); }

// The box is widened by the ramp and one more pixel so that the soft edge is not cut off, then
// clamped to the image. Distances are taken at pixel centres. With `soft` at 1, a centre right on
// the outline gets half coverage, one 0.5 inside gets all of it and one 0.5 outside none.
template <class Sdf>
void Fill(Image& img, float x0, float y0, float x1, float y1, Color col, float soft, Sdf sdf) {
    int ix0 = std::max(0, static_cast<int>(std::floor(x0 - soft - 1)));
    int iy0 = std::max(0, static_cast<int>(std::floor(y0 - soft - 1)));
    int ix1 = std::min(img.w - 1, static_cast<int>(std::ceil(x1 + soft + 1)));
    int iy1 = std::min(img.h - 1, static_cast<int>(std::ceil(y1 + soft + 1)));
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            float a = Cover(sdf(Vec2{x + 0.5f, y + 0.5f}), soft);
            if (a > 0) Blend(img, x, y, col, a);
        }
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    // A segment of no length would divide by zero; it is treated as the point `a`.
    float t = ab.SqrLength() > 0 ? Clamp01(Dot(p - a, ab) / ab.SqrLength()) : 0;
    return (p - (a + ab * t)).Length();
}
}  // namespace

// Source-over blending on colours that are not premultiplied; pixels outside the image are
// ignored. Dividing by the resulting alpha keeps the hue: white at half coverage over a fully
// transparent pixel gives white with alpha 0.5, not grey.
void Blend(Image& img, int x, int y, Color c, float a) {
    if (x < 0 || y < 0 || x >= img.w || y >= img.h) return;
    float sa = Clamp01(c.a * a);
    if (sa <= 0) return;
    Color d = UnpackRgba(img.At(x, y));
    float oa = sa + d.a * (1 - sa);
    Color o{0, 0, 0, oa};
    if (oa > 0) {
        o.r = (c.r * sa + d.r * d.a * (1 - sa)) / oa;
        o.g = (c.g * sa + d.g * d.a * (1 - sa)) / oa;
        o.b = (c.b * sa + d.b * d.a * (1 - sa)) / oa;
    }
    img.At(x, y) = PackRgba(o);
}

void Circle(Image& img, Vec2 c, float r, Color col, float soft) {
    Fill(img, c.x - r, c.y - r, c.x + r, c.y + r, col, soft,
         [&](Vec2 p) { return (p - c).Length() - r; });
}

void Ellipse(Image& img, Vec2 c, Vec2 radii, float angleDeg, Color col, float soft) {
    // A turned ellipse still fits a square of its longer radius, so the box need not depend on the
    // angle. Both radii must be nonzero, since the distance divides by them.
    float m = std::max(radii.x, radii.y);
    float k = std::min(radii.x, radii.y);
    Fill(img, c.x - m, c.y - m, c.x + m, c.y + m, col, soft, [&](Vec2 p) {
        Vec2 q = Rotate(p - c, -angleDeg);
        // Scaled-circle distance: exact on the axes, close enough elsewhere for small shapes.
        Vec2 n{q.x / radii.x, q.y / radii.y};
        return (n.Length() - 1) * k;
    });
}

void Ring(Image& img, Vec2 c, float r, float width, Color col, float soft) {
    // The width straddles the radius: a ring of radius 10 and width 4 covers distances 8 to 12.
    float o = r + width * 0.5f;
    Fill(img, c.x - o, c.y - o, c.x + o, c.y + o, col, soft,
         [&](Vec2 p) { return std::fabs((p - c).Length() - r) - width * 0.5f; });
}

void Line(Image& img, Vec2 a, Vec2 b, float width, Color col, float soft) {
    float h = width * 0.5f;
    // Distance to a segment makes the ends round, so the line reaches half its width beyond `a`
    // and `b`; the box allows for that.
    Fill(img, std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::max(a.x, b.x) + h,
         std::max(a.y, b.y) + h, col, soft, [&](Vec2 p) { return SegmentDistance(p, a, b) - h; });
}

// Angles are in degrees and may come in either order. The y axis is negated for the end points and
// for atan2 alike, so growing angles turn towards smaller y; the two must keep the same sign.
void Arc(Image& img, Vec2 c, float r, float a0, float a1, float width, Color col, float soft) {
    float h = width * 0.5f, o = r + h;
    float lo = std::min(a0, a1) * kDeg2Rad, hi = std::max(a0, a1) * kDeg2Rad;
    Vec2 e0{c.x + std::cos(lo) * r, c.y - std::sin(lo) * r};
    Vec2 e1{c.x + std::cos(hi) * r, c.y - std::sin(hi) * r};
    Fill(img, c.x - o, c.y - o, c.x + o, c.y + o, col, soft, [&](Vec2 p) {
        Vec2 d = p - c;
        // atan2 gives -pi to pi, which may lie a turn away from the arc's range. For an arc from
        // 270 to 360 degrees, a pixel at -45 becomes 315 and counts as on the arc. Pixels beyond
        // the range measure to the nearer end point, which rounds the ends.
        float ang = std::atan2(-d.y, d.x);
        // Bring the angle into [lo, lo + 2 pi).
        while (ang < lo) ang += 2 * kPi;
        while (ang >= lo + 2 * kPi) ang -= 2 * kPi;
        float dist =
            ang <= hi ? std::fabs(d.Length() - r) : std::min((p - e0).Length(), (p - e1).Length());
        return dist - h;
    });
}

void Polygon(Image& img, const std::vector<Vec2>& pts, Color col, float soft) {
    if (pts.size() < 3) return;
    float x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
    for (Vec2 p : pts) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    Fill(img, x0, y0, x1, y1, col, soft, [&](Vec2 p) {
        float best = 1e9f;
        bool inside = false;
        // `j` trails `i` and starts at the last point, so the closing edge is included and the
        // caller need not repeat the first point.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            Vec2 a = pts[j], b = pts[i];
            best = std::min(best, SegmentDistance(p, a, b));
            // Each edge crossed to the right of `p` flips the state, so concave outlines work and
            // the winding does not matter. The first test also rules out horizontal edges, which
            // keeps the division from hitting zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return inside ? -best : best;
    });
}

std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner, int points, float angleDeg) {
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        // Outer and inner points alternate: a star of 5 has 10 points, 36 degrees apart, beginning
        // with an outer one at `angleDeg`. Here growing angles turn towards larger y, the reverse
        // of Arc.
        float a = (angleDeg + 180.0f * i / points) * kDeg2Rad;
        float r = i % 2 == 0 ? outer : inner;
        pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return pts;
}

std::vector<Vec2> RegularPolygon(Vec2 c, float r, int sides, float angleDeg) {
    std::vector<Vec2> pts;
    for (int i = 0; i < sides; ++i) {
        // The first corner lies at `angleDeg`, and six sides put the others 60 degrees apart.
        float a = (angleDeg + 360.0f * i / sides) * kDeg2Rad;
        pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return pts;
}

void RoundedBox(Image& img, Vec2 min, Vec2 max, float radius, Color col, float soft) {
    Vec2 c = (min + max) * 0.5f, h = (max - min) * 0.5f;
    Fill(img, min.x, min.y, max.x, max.y, col, soft, [&](Vec2 p) {
        // Measures from a box shrunk by the radius, then takes the radius off again. For a 20 by
        // 20 box with radius 5, the square corner gives q = (5, 5) and a distance of about 2.07,
        // so it stays unpainted; the centre gives -10.
        Vec2 q{std::fabs(p.x - c.x) - (h.x - radius), std::fabs(p.y - c.y) - (h.y - radius)};
        Vec2 out{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return out.Length() + std::min(std::max(q.x, q.y), 0.0f) - radius;
    });
}

void Glow(Image& img, Vec2 c, float r, Color col) {
    int x0 = std::max(0, static_cast<int>(c.x - r)),
        x1 = std::min(img.w - 1, static_cast<int>(c.x + r));
    int y0 = std::max(0, static_cast<int>(c.y - r)),
        y1 = std::min(img.h - 1, static_cast<int>(c.y + r));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float d = (Vec2{x + 0.5f, y + 0.5f} - c).Length() / r;
            if (d >= 1) continue;
            // Squared falloff: halfway out a quarter of the colour's alpha is left, and it reaches
            // zero at `r` without a visible rim.
            float a = (1 - d) * (1 - d);
            Blend(img, x, y, col, a);
        }
}

}  // namespace wm::paint
