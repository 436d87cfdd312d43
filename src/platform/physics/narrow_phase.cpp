/*
 * Tells whether two shapes touch and where a moving point, circle or box first meets one. MakeView
 * prepares the common input: circles, boxes and one-point polylines become a single rounded
 * rectangle, longer polylines a run of points with bounds. Overlap rejects by bounds and then
 * picks a test by the two kinds. The casts solve a single rectangle directly but walk a polyline
 * segment by segment, shortening the reach to the nearest hit so far. Both walks skip whole chunks
 * when the view carries chunk bounds. The Shape forms build a temporary view without chunks and
 * hand it on.
 */
#include "platform/physics/narrow_phase.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace wm::physics {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Projects both half extents onto each world axis; the second box axis is the first turned by 90
// degrees, hence the swapped terms in ey. With h = (2, 1), ax = (0, 1) and r = 0.5 this gives ex =
// 1.5 and ey = 2.5.
Aabb RectBounds(const RoundRect& r) {
    float ex = std::fabs(r.ax.x) * r.h.x + std::fabs(r.ax.y) * r.h.y + r.r;
    float ey = std::fabs(r.ax.y) * r.h.x + std::fabs(r.ax.x) * r.h.y + r.r;
    return {{r.c.x - ex, r.c.y - ey}, {r.c.x + ex, r.c.y + ey}};
}

Aabb SegmentBounds(Vec2 a, Vec2 b, float r) {
    return {{std::min(a.x, b.x) - r, std::min(a.y, b.y) - r},
            {std::max(a.x, b.x) + r, std::max(a.y, b.y) + r}};
}

// Calls f(a, b) for the segments whose chunk meets `region` (region already grown by the
// polyline's edge radius) until f returns true.
template <class F>
bool AnySegment(const ShapeView& p, const Aabb& region, F&& f) {
    // The guard matters because count is unsigned: 0 - 1 would wrap to a huge segment count.
    uint32_t segs = p.count > 0 ? p.count - 1 : 0;
    if (!p.chunks) {
        for (uint32_t i = 0; i < segs; ++i)
            if (f(p.points[i], p.points[i + 1])) return true;
        return false;
    }
    for (uint32_t k = 0; k < p.chunkCount; ++k) {
        if (!Overlaps(p.chunks[k], region)) continue;
        // The last chunk may be partly filled: with 10 segments, chunk 1 covers segments 8 and 9
        // only.
        uint32_t end = std::min(segs, (k + 1) * kChunkSegments);
        for (uint32_t i = k * kChunkSegments; i < end; ++i)
            if (f(p.points[i], p.points[i + 1])) return true;
    }
    return false;
}

// Calls f(i) for the segments the cast path (grown by `grow`) may touch, until f returns true.
template <class F>
void ForCastSegments(const ShapeView& p, const PathBox& path, float grow, F&& f) {
    uint32_t segs = p.count > 0 ? p.count - 1 : 0;
    const Aabb& reach = path.Box();
    auto near = [&](uint32_t i) {  // cheap reject before building the capsule
        Vec2 a = p.points[i], b = p.points[i + 1];
        return std::min(a.x, b.x) - grow <= reach.max.x &&
               std::max(a.x, b.x) + grow >= reach.min.x &&
               std::min(a.y, b.y) - grow <= reach.max.y && std::max(a.y, b.y) + grow >= reach.min.y;
    };
    if (!p.chunks) {
        for (uint32_t i = 0; i < segs; ++i)
            if (near(i) && f(i)) return;
        return;
    }
    for (uint32_t k = 0; k < p.chunkCount; ++k) {
        // The path itself has no thickness, and neither do the chunk boxes, so all radii must come
        // in through `grow`.
        if (!path.Hits(Inflated(p.chunks[k], grow))) continue;
        uint32_t end = std::min(segs, (k + 1) * kChunkSegments);
        for (uint32_t i = k * kChunkSegments; i < end; ++i)
            if (near(i) && f(i)) return;
    }
}

bool CirclePolyline(const ShapeView& c, const ShapeView& p) {
    float R = c.prim.r + p.edgeRadius + kTouchSlop, R2 = R * R;
    Vec2 center = c.prim.c;
    // The circle's bounds already include its own radius, so only the edge radius and the slop are
    // added here.
    return AnySegment(p, Inflated(c.bounds, p.edgeRadius + kTouchSlop),
                      [&](Vec2 a, Vec2 b) { return SqDistPointSegment(center, a, b) <= R2; });
}

bool BoxPolyline(const ShapeView& box, const ShapeView& p) {
    float R = p.edgeRadius + kTouchSlop, R2 = R * R;
    return AnySegment(p, Inflated(box.bounds, R),
                      [&](Vec2 a, Vec2 b) { return SqDistSegmentCore(a, b, box.prim) <= R2; });
}

// The outer walk keeps the segments of p near q as a whole, the inner one the segments of q near
// that one segment. q.bounds already holds q's radius, but q's chunk boxes do not, so the inner
// region is grown by both radii.
bool PolylinePolyline(const ShapeView& p, const ShapeView& q) {
    float R = p.edgeRadius + q.edgeRadius + kTouchSlop, R2 = R * R;
    return AnySegment(p, Inflated(q.bounds, p.edgeRadius + kTouchSlop), [&](Vec2 a0, Vec2 a1) {
        return AnySegment(q, SegmentBounds(a0, a1, R), [&](Vec2 b0, Vec2 b1) {
            return SqDistSegmentSegment(a0, a1, b0, b1) <= R2;
        });
    });
}

// For a circle cast `at` is the circle's center, one radius short of the surface, so it is
// projected onto the shape. A circle of radius 1 moving along x towards a disc of radius 1 at (5,
// 0) stops at t = 3 with its center at (3, 0), and the contact is (4, 0).
Vec2 ContactPoint(const RoundRect& prim, Vec2 origin, Vec2 dir, float t, float inflate) {
    if (t <= 0) return origin;
    Vec2 at = origin + dir * t;
    return inflate > 0 ? ClosestPoint(prim, at) : at;
}

}  // namespace

ShapeView MakeView(const Shape& shape, std::vector<Aabb>* chunkStore) {
    ShapeView v;
    v.kind = shape.kind;
    switch (shape.kind) {
        case ShapeKind::Circle:
            v.prim = DiscRect(shape.center, shape.radius);
            v.bounds = RectBounds(v.prim);
            return v;
        case ShapeKind::Box:
            v.prim = BoxRect(shape.center, shape.halfSize, shape.angleDeg);
            v.bounds = RectBounds(v.prim);
            return v;
        case ShapeKind::Polyline:
            break;
    }
    v.edgeRadius = std::fabs(shape.edgeRadius);
    const std::vector<Vec2>& pts = shape.points;
    // A single point has no segment and would never be hit by the segment walks; as a disc it
    // still takes part.
    if (pts.size() == 1) {
        v.kind = ShapeKind::Circle;
        v.prim = DiscRect(pts[0], v.edgeRadius);
        v.bounds = RectBounds(v.prim);
        return v;
    }
    v.points = pts.data();
    v.count = static_cast<uint32_t>(pts.size());
    // Leaves the default bounds and no chunks, and must come before the subtraction below, which
    // would wrap for a count of 0.
    if (pts.empty()) return v;
    uint32_t segs = v.count - 1;
    if (chunkStore) {
        // Rounds up, so 9 segments need (9 + 7) / 8 = 2 chunks.
        chunkStore->resize((segs + kChunkSegments - 1) / kChunkSegments);
        v.chunks = chunkStore->data();
        v.chunkCount = static_cast<uint32_t>(chunkStore->size());
    }
    Aabb all{pts[0], pts[0]};
    // Neighboring chunks share a point: chunk 0 spans points 0 to 8 and chunk 1 starts again at 8.
    // Without that overlap the segment from 8 to 9 would stick out of its box.
    for (uint32_t k = 0, first = 0; first < segs; ++k, first += kChunkSegments) {
        uint32_t last = std::min(segs, first + kChunkSegments);  // last point index
        Aabb c{pts[first], pts[first]};
        for (uint32_t i = first + 1; i <= last; ++i) {
            c.min = {std::min(c.min.x, pts[i].x), std::min(c.min.y, pts[i].y)};
            c.max = {std::max(c.max.x, pts[i].x), std::max(c.max.y, pts[i].y)};
        }
        if (chunkStore) (*chunkStore)[k] = c;
        all.min = {std::min(all.min.x, c.min.x), std::min(all.min.y, c.min.y)};
        all.max = {std::max(all.max.x, c.max.x), std::max(all.max.y, c.max.y)};
    }
    v.bounds = Inflated(all, v.edgeRadius);
    return v;
}

bool Overlap(const ShapeView& a, const ShapeView& b) {
    if (!Overlaps(Inflated(a.bounds, kTouchSlop), b.bounds)) return false;
    const ShapeView* p = &a;
    const ShapeView* q = &b;
    // Ordering the pair by kind leaves six cases instead of nine. The switch relies on circles
    // sorting before boxes and boxes before polylines.
    if (p->kind > q->kind) std::swap(p, q);
    // After the swap a lone polyline is always q, so p needs its own empty check only in the last
    // case.
    if (q->kind == ShapeKind::Polyline && q->count == 0) return false;
    switch (p->kind) {
        case ShapeKind::Circle:
            if (q->kind == ShapeKind::Circle) {
                float R = p->prim.r + q->prim.r + kTouchSlop;
                return (p->prim.c - q->prim.c).SqrLength() <= R * R;
            }
            if (q->kind == ShapeKind::Box) {
                float R = p->prim.r + kTouchSlop;
                return SqDistPointCore(p->prim.c, q->prim) <= R * R;
            }
            return CirclePolyline(*p, *q);
        case ShapeKind::Box:
            if (q->kind == ShapeKind::Box) return CoresOverlap(p->prim, q->prim, kTouchSlop);
            return BoxPolyline(*p, *q);
        case ShapeKind::Polyline:
            return p->count > 0 && PolylinePolyline(*p, *q);
    }
    return false;
}

bool RayCast(const ShapeView& target, Vec2 origin, Vec2 dir, float maxDist, float inflate,
             ShapeHit& hit) {
    float t;
    if (target.kind != ShapeKind::Polyline) {
        if (!RayRoundRect(origin, dir, maxDist, target.prim, inflate, t)) return false;
        hit = {t, ContactPoint(target.prim, origin, dir, t, inflate)};
        return true;
    }
    float limit = maxDist;
    bool found = false;
    uint32_t bestSeg = 0;
    float grow = target.edgeRadius + inflate + kTouchSlop;
    // The path keeps the full maxDist while `limit` shrinks, so later segments farther away are
    // turned down by the exact test, not by the coarse one.
    PathBox path(origin, dir, maxDist, 0);
    ForCastSegments(target, path, grow, [&](uint32_t i) {
        RoundRect seg = SegmentRect(target.points[i], target.points[i + 1], target.edgeRadius);
        // `found` lets a first hit at exactly maxDist count. After that only a strictly nearer hit
        // wins: distances 7, 4, 4 keep the second segment.
        if (RayRoundRect(origin, dir, limit, seg, inflate, t) && (!found || t < limit))
            limit = t, bestSeg = i, found = true;
        // Nothing can be nearer than the start, so the walk ends here.
        return found && limit <= 0;
    });
    if (!found) return false;
    RoundRect seg =
        SegmentRect(target.points[bestSeg], target.points[bestSeg + 1], target.edgeRadius);
    hit = {limit, ContactPoint(seg, origin, dir, limit, inflate)};
    return true;
}

bool BoxCast(const ShapeView& target, const RoundRect& box, Vec2 dir, float maxDist,
             ShapeHit& hit) {
    ShapeView bv;
    bv.kind = ShapeKind::Box;
    bv.prim = box;
    // Any corner radius passed in is dropped; the box moves with sharp corners.
    bv.prim.r = 0;
    bv.bounds = RectBounds(bv.prim);
    if (Overlap(bv, target)) {
        hit = {0, box.c};
        return true;
    }
    // A start overlap has been answered above, so without movement there is nothing left to hit.
    // The negated comparison also turns a NaN distance into a miss.
    if (!(maxDist > 0) || dir.SqrLength() == 0) return false;
    float t = kInf;
    RoundRect hitPrim;
    if (target.kind != ShapeKind::Polyline) {
        if (!SweepRect(bv.prim, dir, maxDist, target.prim, t)) return false;
        hitPrim = target.prim;
    } else {
        // The path follows the box center, so segments are grown by the half diagonal, which
        // covers the box at any angle: h = (3, 4) adds 5.
        float grow = target.edgeRadius + bv.prim.h.Length() + kTouchSlop, tt, limit = maxDist;
        bool found = false;
        PathBox path(box.c, dir, maxDist, 0);
        ForCastSegments(target, path, grow, [&](uint32_t i) {
            RoundRect seg = SegmentRect(target.points[i], target.points[i + 1], target.edgeRadius);
            if (SweepRect(bv.prim, dir, limit, seg, tt) && (!found || tt < limit))
                limit = tt, hitPrim = seg, found = true;
            return found && limit <= 0;
        });
        if (!found) return false;
        t = limit;
    }
    // A sweep that reports contact at the start gives the same point as the overlap test above.
    if (t <= 0) {
        hit = {0, box.c};
        return true;
    }
    RoundRect moved = bv.prim;
    moved.c += dir * t;
    Vec2 onMoved, onTarget;
    ClosestCorePoints(moved, hitPrim, onMoved, onTarget);
    Vec2 v = onMoved - onTarget;
    float len = v.Length();
    // Steps from the target's core towards the box by the target's radius. The step is capped at
    // the gap, so rounding cannot carry the point past the box: radius 0.5 with a gap of 0.4 ends
    // on the box itself. Touching cores have no direction to step in and use the core point.
    Vec2 point = len > 0 ? onTarget + v * (std::min(hitPrim.r, len) / len) : onTarget;
    hit = {t, point};
    return true;
}

bool Overlaps(const Shape& a, const Shape& b) {
    return Overlap(MakeView(a, nullptr), MakeView(b, nullptr));
}

bool RayCast(const Shape& target, Vec2 origin, Vec2 dir, float maxDist, ShapeHit* hit) {
    return CircleCast(target, origin, 0, dir, maxDist, hit);
}

bool CircleCast(const Shape& target, Vec2 origin, float radius, Vec2 dir, float maxDist,
                ShapeHit* hit) {
    ShapeHit h;
    // A negative distance becomes 0, which leaves only a start overlap to find, and a negative
    // radius counts by its size. `hit` may be null and is left untouched on a miss.
    if (!RayCast(MakeView(target, nullptr), origin, dir.Normalized(), std::max(maxDist, 0.0f),
                 std::fabs(radius), h))
        return false;
    if (hit) *hit = h;
    return true;
}

bool BoxCast(const Shape& target, Vec2 center, Vec2 size, float angleDeg, Vec2 dir, float maxDist,
             ShapeHit* hit) {
    ShapeHit h;
    // The public form takes the full size, while BoxRect wants half extents.
    if (!BoxCast(MakeView(target, nullptr), BoxRect(center, size * 0.5f, angleDeg),
                 dir.Normalized(), std::max(maxDist, 0.0f), h))
        return false;
    if (hit) *hit = h;
    return true;
}

Vec2 ClosestPoint(const Shape& shape, Vec2 p) {
    ShapeView v = MakeView(shape, nullptr);
    if (v.kind != ShapeKind::Polyline) return ClosestPoint(v.prim, p);
    // An empty polyline has no closest point, so the query point comes back unchanged.
    if (v.count == 0) return p;
    float best = kInf;
    Vec2 result = p;
    for (uint32_t i = 0; i + 1 < v.count; ++i) {
        Vec2 q = ClosestPoint(SegmentRect(v.points[i], v.points[i + 1], v.edgeRadius), p);
        float d = (q - p).SqrLength();
        if (d < best) best = d, result = q;
    }
    return result;
}

}  // namespace wm::physics
