#include "platform/physics/geometry.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/math/det_math.hpp"
#include "platform/math/scalar.hpp"

namespace wm::physics {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// Direction components below this are treated as parallel to an axis.
constexpr float kParallel = 1e-12f;

// Slab test in the box's own frame. Touching counts as a hit.
bool RaySlab(Vec2 o, Vec2 d, Vec2 lo, Vec2 hi, float maxT, float& t) {
    float tmin = 0, tmax = maxT;
    const float os[2] = {o.x, o.y}, ds[2] = {d.x, d.y}, los[2] = {lo.x, lo.y},
                his[2] = {hi.x, hi.y};
    for (int i = 0; i < 2; ++i) {
        if (std::fabs(ds[i]) < kParallel) {
            if (os[i] < los[i] || os[i] > his[i]) return false;
            continue;
        }
        float inv = 1.0f / ds[i];
        float t1 = (los[i] - os[i]) * inv, t2 = (his[i] - os[i]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    t = tmin;
    return true;
}

// Half width of the core rectangle projected on unit axis n.
float ProjectedRadius(const RoundRect& r, Vec2 n) {
    return r.h.x * std::fabs(Dot(r.ax, n)) + r.h.y * std::fabs(Dot(r.ay(), n));
}

// The distinct corners of a core: 1 for a point, 2 for a segment, 4 for a rectangle.
int Corners(const RoundRect& r, Vec2 out[4]) {
    int n = 0;
    const float xs[2] = {-r.h.x, r.h.x}, ys[2] = {-r.h.y, r.h.y};
    int nx = r.h.x > 0 ? 2 : 1, ny = r.h.y > 0 ? 2 : 1;
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j)
            out[n++] = r.ToWorld({nx == 2 ? xs[i] : 0, ny == 2 ? ys[j] : 0});
    return n;
}

// Both segments properly crossing (touching and collinear cases are left to the distances).
bool SegmentsCross(Vec2 a0, Vec2 a1, Vec2 b0, Vec2 b1) {
    float o1 = Cross(a1 - a0, b0 - a0), o2 = Cross(a1 - a0, b1 - a0);
    float o3 = Cross(b1 - b0, a0 - b0), o4 = Cross(b1 - b0, a1 - b0);
    return ((o1 < 0 && o2 > 0) || (o1 > 0 && o2 < 0)) && ((o3 < 0 && o4 > 0) || (o3 > 0 && o4 < 0));
}

float SqDistPointLocalBox(Vec2 p, Vec2 h) {
    float dx = std::max(std::fabs(p.x) - h.x, 0.0f), dy = std::max(std::fabs(p.y) - h.y, 0.0f);
    return dx * dx + dy * dy;
}

}  // namespace

RoundRect DiscRect(Vec2 c, float r) { return {c, {1, 0}, {0, 0}, std::fabs(r)}; }

RoundRect BoxRect(Vec2 c, Vec2 halfSize, float angleDeg) {
    float s = 0, co = 0;
    SinCosDeg(angleDeg, s, co);
    return {c, {co, s}, {std::fabs(halfSize.x), std::fabs(halfSize.y)}, 0};
}

RoundRect SegmentRect(Vec2 a, Vec2 b, float r) {
    Vec2 d = b - a;
    float len = d.Length();
    if (len <= 0) return DiscRect(a, r);
    return {(a + b) * 0.5f, d / len, {len * 0.5f, 0}, std::fabs(r)};
}

Vec2 ClosestOnSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float den = Dot(ab, ab);
    if (den <= 0) return a;
    return a + ab * Clamp01(Dot(p - a, ab) / den);
}

float SqDistPointSegment(Vec2 p, Vec2 a, Vec2 b) {
    return (p - ClosestOnSegment(p, a, b)).SqrLength();
}

float SqDistSegmentSegment(Vec2 a0, Vec2 a1, Vec2 b0, Vec2 b1) {
    if (SegmentsCross(a0, a1, b0, b1)) return 0;
    // Otherwise the closest pair has an endpoint on one side: four point distances are exact
    // and, unlike the parametric solution, stay stable for nearly parallel segments.
    return std::min(std::min(SqDistPointSegment(a0, b0, b1), SqDistPointSegment(a1, b0, b1)),
                    std::min(SqDistPointSegment(b0, a0, a1), SqDistPointSegment(b1, a0, a1)));
}

Vec2 ClosestOnCore(const RoundRect& rect, Vec2 p) {
    Vec2 l = rect.ToLocal(p);
    return rect.ToWorld({Clamp(l.x, -rect.h.x, rect.h.x), Clamp(l.y, -rect.h.y, rect.h.y)});
}

float SqDistPointCore(Vec2 p, const RoundRect& rect) {
    return SqDistPointLocalBox(rect.ToLocal(p), rect.h);
}

float SqDistSegmentCore(Vec2 a, Vec2 b, const RoundRect& rect) {
    Vec2 la = rect.ToLocal(a), lb = rect.ToLocal(b), h = rect.h;
    float t;
    if (RaySlab(la, lb - la, -h, h, 1.0f, t)) return 0;
    float best = std::min(SqDistPointLocalBox(la, h), SqDistPointLocalBox(lb, h));
    const Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    for (Vec2 c : corners) best = std::min(best, SqDistPointSegment(c, la, lb));
    return best;
}

bool CoresOverlap(const RoundRect& a, const RoundRect& b, float slop) {
    const Vec2 axes[4] = {a.ax, a.ay(), b.ax, b.ay()};
    Vec2 d = b.c - a.c;
    for (Vec2 n : axes) {
        if (std::fabs(Dot(d, n)) > ProjectedRadius(a, n) + ProjectedRadius(b, n) + slop)
            return false;
    }
    return true;
}

void ClosestCorePoints(const RoundRect& a, const RoundRect& b, Vec2& onA, Vec2& onB) {
    float best = kInf;
    Vec2 corners[4];
    int n = Corners(a, corners);
    for (int i = 0; i < n; ++i) {
        Vec2 q = ClosestOnCore(b, corners[i]);
        float d = (q - corners[i]).SqrLength();
        if (d < best) best = d, onA = corners[i], onB = q;
    }
    n = Corners(b, corners);
    for (int i = 0; i < n; ++i) {
        Vec2 q = ClosestOnCore(a, corners[i]);
        float d = (q - corners[i]).SqrLength();
        if (d < best) best = d, onA = q, onB = corners[i];
    }
}

Vec2 ClosestPoint(const RoundRect& rect, Vec2 p) {
    Vec2 q = ClosestOnCore(rect, p);
    Vec2 v = p - q;
    float len = v.Length();
    if (len <= rect.r) return p;
    return q + v * (rect.r / len);
}

bool RayDisc(Vec2 o, Vec2 d, float maxT, Vec2 c, float r, float& t) {
    Vec2 m = o - c;
    float cc = Dot(m, m) - r * r;
    if (cc <= 0) {
        t = 0;
        return true;
    }
    float b = Dot(m, d);
    if (b >= 0) return false;  // outside and moving away (or not moving)
    float disc = b * b - cc;
    if (disc < 0) return false;
    float hit = -b - std::sqrt(disc);
    if (hit > maxT) return false;
    t = std::max(hit, 0.0f);
    return true;
}

bool RayRoundRect(Vec2 o, Vec2 d, float maxT, const RoundRect& rect, float inflate, float& t) {
    float R = rect.r + inflate;
    float hx = rect.h.x, hy = rect.h.y;
    if (hx <= 0 && hy <= 0) return RayDisc(o, d, maxT, rect.c, R, t);
    Vec2 lo = rect.ToLocal(o), ld{Dot(d, rect.ax), Dot(d, rect.ay())};
    if (R <= 0) return RaySlab(lo, ld, {-hx, -hy}, {hx, hy}, maxT, t);
    // The rounded rectangle is the union of two crossed rectangles and the corner discs; the
    // first entry into a union is the earliest entry into any part. Parts of zero thickness
    // lie inside the others and are skipped.
    float best = kInf, tt;
    if (hy > 0 && RaySlab(lo, ld, {-hx - R, -hy}, {hx + R, hy}, maxT, tt)) best = tt;
    if (hx > 0 && RaySlab(lo, ld, {-hx, -hy - R}, {hx, hy + R}, std::min(best, maxT), tt))
        best = std::min(best, tt);
    if (best > 0) {
        const float xs[2] = {-hx, hx}, ys[2] = {-hy, hy};
        int nx = hx > 0 ? 2 : 1, ny = hy > 0 ? 2 : 1;
        for (int i = 0; i < nx; ++i)
            for (int j = 0; j < ny; ++j) {
                Vec2 c{nx == 2 ? xs[i] : 0, ny == 2 ? ys[j] : 0};
                if (RayDisc(lo, ld, std::min(best, maxT), c, R, tt)) best = std::min(best, tt);
            }
    }
    if (best == kInf) return false;
    t = best;
    return true;
}

bool PathBox::SlabHits(const Aabb& b) const {
    float t0 = 0, t1 = maxT_;
    auto axis = [&](float o, float inv, bool parallel, float lo, float hi) {
        if (parallel) return o >= lo && o <= hi;
        float a = (lo - o) * inv, c = (hi - o) * inv;
        if (a > c) std::swap(a, c);
        t0 = std::max(t0, a);
        t1 = std::min(t1, c);
        return t0 <= t1;
    };
    return axis(o_.x, inv_.x, parallelX_, b.min.x - grow_, b.max.x + grow_) &&
           axis(o_.y, inv_.y, parallelY_, b.min.y - grow_, b.max.y + grow_);
}

namespace {

// Separating-axis sweep of two core rectangles: on every axis the projections overlap during
// one interval of t; the cores touch while all intervals overlap. Exact for translation.
bool SweepCores(const RoundRect& m, Vec2 d, float maxT, const RoundRect& f, float& t) {
    const Vec2 axes[4] = {m.ax, m.ay(), f.ax, f.ay()};
    float lo = -kInf, hi = kInf;
    Vec2 rel = f.c - m.c;
    for (Vec2 n : axes) {
        float dist = Dot(rel, n), s = Dot(d, n);
        float R = ProjectedRadius(m, n) + ProjectedRadius(f, n);
        if (std::fabs(s) < kParallel) {
            if (std::fabs(dist) > R) return false;
            continue;
        }
        float t1 = (dist - R) / s, t2 = (dist + R) / s;
        if (t1 > t2) std::swap(t1, t2);
        lo = std::max(lo, t1);
        hi = std::min(hi, t2);
        if (lo > hi) return false;
    }
    if (hi < 0 || lo > maxT) return false;
    t = std::max(lo, 0.0f);
    return true;
}

}  // namespace

bool SweepRect(const RoundRect& moving, Vec2 d, float maxT, const RoundRect& target, float& t) {
    RoundRect core = moving;
    core.r = 0;
    float r = target.r;
    if (r <= 0) return SweepCores(core, d, maxT, target, t);
    float best = kInf, tt;
    float hx = target.h.x, hy = target.h.y;
    if (hy > 0 && SweepCores(core, d, maxT, {target.c, target.ax, {hx + r, hy}, 0}, tt)) best = tt;
    if (hx > 0 &&
        SweepCores(core, d, std::min(best, maxT), {target.c, target.ax, {hx, hy + r}, 0}, tt))
        best = std::min(best, tt);
    if (best > 0) {
        // A corner disc meets the moving rectangle when the disc centre, moving the other way,
        // enters the rectangle grown by the disc radius.
        Vec2 corners[4];
        int n = Corners(target, corners);
        for (int i = 0; i < n; ++i)
            if (RayRoundRect(corners[i], -d, std::min(best, maxT), core, r, tt))
                best = std::min(best, tt);
    }
    if (best == kInf) return false;
    t = best;
    return true;
}

}  // namespace wm::physics
