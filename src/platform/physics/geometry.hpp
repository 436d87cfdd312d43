#pragma once
// Exact primitive geometry. Every primitive of every shape kind is one rounded rectangle:
// a circle has zero extents, a capsule (one polyline segment) zero height, a box zero radius.
// Casts use the same form: a circle cast is a ray against the primitive grown by the cast
// radius, a box cast a separating-axis sweep against its rectangles and corner discs.
#include <algorithm>
#include <cmath>

#include "platform/math/vec.hpp"
#include "platform/physics/shapes.hpp"

namespace wm::physics {

// Distances within this of touching count as touching, so that shapes placed exactly in
// contact stay in contact after the rounding of a rotation.
inline constexpr float kTouchSlop = 1e-5f;

struct RoundRect {
    Vec2 c;         // centre
    Vec2 ax{1, 0};  // unit local x axis
    Vec2 h;         // half extents along ax and ay()
    float r = 0;    // corner radius
    constexpr Vec2 ay() const { return {-ax.y, ax.x}; }
    constexpr Vec2 ToLocal(Vec2 p) const {
        Vec2 d = p - c;
        return {Dot(d, ax), Dot(d, ay())};
    }
    constexpr Vec2 ToWorld(Vec2 l) const { return c + ax * l.x + ay() * l.y; }
};

RoundRect DiscRect(Vec2 c, float r);
RoundRect BoxRect(Vec2 c, Vec2 halfSize, float angleDeg);
// The capsule around segment a-b; a zero-length segment gives a disc.
RoundRect SegmentRect(Vec2 a, Vec2 b, float r);

float SqDistPointSegment(Vec2 p, Vec2 a, Vec2 b);
Vec2 ClosestOnSegment(Vec2 p, Vec2 a, Vec2 b);
float SqDistSegmentSegment(Vec2 a0, Vec2 a1, Vec2 b0, Vec2 b1);
// The following ignore the corner radius of `rect` (they measure to its core rectangle).
Vec2 ClosestOnCore(const RoundRect& rect, Vec2 p);
float SqDistPointCore(Vec2 p, const RoundRect& rect);
float SqDistSegmentCore(Vec2 a, Vec2 b, const RoundRect& rect);
// Separating-axis test of the two core rectangles, `slop` apart still counting as touching.
bool CoresOverlap(const RoundRect& a, const RoundRect& b, float slop);
// Closest points between the two cores (for contact points; exact when they do not overlap).
void ClosestCorePoints(const RoundRect& a, const RoundRect& b, Vec2& onA, Vec2& onB);
// Closest point of the solid rounded rectangle to p (p itself when inside).
Vec2 ClosestPoint(const RoundRect& rect, Vec2 p);

// Ray o + t*d (d unit, or zero for a point test), t in [0, maxT], against `rect` grown by
// `inflate`. Returns the entry distance, 0 when o starts inside.
bool RayDisc(Vec2 o, Vec2 d, float maxT, Vec2 c, float r, float& t);
bool RayRoundRect(Vec2 o, Vec2 d, float maxT, const RoundRect& rect, float inflate, float& t);
// Broad-phase filter for one cast path o + t*d, t in [0, maxT] (maxT may be infinite), fattened
// by `grow`: a box-box reject first (short probes are the common case), then a slab test with
// the inverse direction computed once per cast.
class PathBox {
  public:
    PathBox(Vec2 o, Vec2 d, float maxT, float grow) : o_(o), maxT_(maxT), grow_(grow) {
        inv_ = {d.x != 0 ? 1.0f / d.x : 0.0f, d.y != 0 ? 1.0f / d.y : 0.0f};
        parallelX_ = d.x == 0, parallelY_ = d.y == 0;
        Vec2 end = std::isfinite(maxT) ? o + d * maxT : o;
        box_ = {{std::min(o.x, end.x) - grow, std::min(o.y, end.y) - grow},
                {std::max(o.x, end.x) + grow, std::max(o.y, end.y) + grow}};
        if (!std::isfinite(maxT)) {
            if (d.x > 0) box_.max.x = INFINITY;
            if (d.x < 0) box_.min.x = -INFINITY;
            if (d.y > 0) box_.max.y = INFINITY;
            if (d.y < 0) box_.min.y = -INFINITY;
        }
    }
    const Aabb& Box() const { return box_; }
    // The reject that settles most candidates stays inline; the slab test does not.
    bool Hits(const Aabb& b) const { return Overlaps(box_, b) && SlabHits(b); }

  private:
    bool SlabHits(const Aabb& b) const;
    Vec2 o_, inv_;
    float maxT_, grow_;
    bool parallelX_, parallelY_;
    Aabb box_;
};

// First t in [0, maxT] at which the core of `moving`, translated by t*d, touches `target`
// (its rounded corners included).
bool SweepRect(const RoundRect& moving, Vec2 d, float maxT, const RoundRect& target, float& t);

}  // namespace wm::physics
