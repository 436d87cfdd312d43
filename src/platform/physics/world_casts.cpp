// Casts and overlap queries: gather candidates along the fattened path (grid cells it crosses,
// plus the oversized and bodied lists), test each exactly, sort the hits.
#include <algorithm>
#include <cmath>

#include "platform/physics/physics_world.hpp"

namespace wm::physics {
namespace {

// Parameter range of o + t*d, t in [0, maxT], inside the box.
bool ClipToBox(Vec2 o, Vec2 d, float maxT, Vec2 lo, Vec2 hi, float& t0, float& t1) {
    t0 = 0;
    t1 = maxT;
    const float os[2] = {o.x, o.y}, ds[2] = {d.x, d.y}, los[2] = {lo.x, lo.y}, his[2] = {hi.x, hi.y};
    for (int i = 0; i < 2; ++i) {
        if (ds[i] == 0) {
            if (os[i] < los[i] || os[i] > his[i]) return false;
            continue;
        }
        float a = (los[i] - os[i]) / ds[i], b = (his[i] - os[i]) / ds[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}

// The broad-phase test of one cast path against proxy bounds: a box-box reject first (short
// probes are the common case), then a slab test with the inverse direction computed once.
class PathFilter {
public:
    PathFilter(Vec2 o, Vec2 d, float maxT, float grow) : o_(o), maxT_(maxT), grow_(grow) {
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
    bool Hits(const Aabb& b) const {
        if (!Overlaps(box_, b)) return false;
        float t0 = 0, t1 = maxT_;
        return Axis(o_.x, inv_.x, parallelX_, b.min.x - grow_, b.max.x + grow_, t0, t1) &&
               Axis(o_.y, inv_.y, parallelY_, b.min.y - grow_, b.max.y + grow_, t0, t1);
    }

private:
    static bool Axis(float o, float inv, bool parallel, float lo, float hi, float& t0, float& t1) {
        if (parallel) return o >= lo && o <= hi;
        float a = (lo - o) * inv, b = (hi - o) * inv;
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        return t0 <= t1;
    }
    Vec2 o_, inv_;
    float maxT_, grow_;
    bool parallelX_, parallelY_;
    Aabb box_;
};

// Unit direction and a usable length: a zero direction only finds shapes at the origin.
void CastPath(Vec2 dir, float maxDist, Vec2& d, float& len) {
    d = dir.Normalized();
    len = (maxDist > 0 && d.SqrLength() > 0) ? maxDist : 0;
}

}  // namespace

void World::Candidates(Vec2 origin, Vec2 dir, float maxDist, float radius,
                       uint32_t layerMask) const {
    scratch_.clear();
    uint32_t stamp = NextStamp();
    float grow = radius + kTouchSlop;
    PathFilter path(origin, dir, maxDist, grow);
    auto consider = [&](uint32_t s) {
        const Hot& h = hot_[s];
        if (h.stamp == stamp) return;
        h.stamp = stamp;
        if (!h.enabled || !((layerMask >> h.layer) & 1u) || !path.Hits(h.box)) return;
        scratch_.push_back(s);
    };
    if (solid_.Count() + triggers_.Count() > 0) {
        Vec2 g{grow, grow};
        float t0, t1;
        // Grid proxies lie inside the area, so the path only matters where it crosses it;
        // this is also what bounds an infinite cast.
        if (ClipToBox(origin, dir, maxDist, solid_.AreaMin() - g, solid_.AreaMax() + g, t0, t1)) {
            Vec2 p0 = origin + dir * t0, p1 = origin + dir * t1;
            solid_.VisitSegment(p0, p1, grow, consider);
            triggers_.VisitSegment(p0, p1, grow, consider);
        }
    }
    for (uint32_t s : oversized_) consider(s);
    for (uint32_t s : bodied_) consider(s);
}

void World::FinishHits(std::vector<CastHit>& out) const {
    std::sort(out.begin(), out.end(), [](const CastHit& a, const CastHit& b) {
        return a.distance < b.distance || (a.distance == b.distance && a.proxy < b.proxy);
    });
}

void World::RayCastAll(Vec2 origin, Vec2 dir, float maxDist, uint32_t layerMask,
                       std::vector<CastHit>& out) const {
    CircleCastAll(origin, 0, dir, maxDist, layerMask, out);
}

void World::CircleCastAll(Vec2 origin, float radius, Vec2 dir, float maxDist, uint32_t layerMask,
                          std::vector<CastHit>& out) const {
    out.clear();
    Vec2 d;
    float len;
    CastPath(dir, maxDist, d, len);
    radius = std::fabs(radius);
    Candidates(origin, d, len, radius, layerMask);
    ShapeHit h;
    for (uint32_t s : scratch_)
        if (RayCast(slots_[s].view, origin, d, len, radius, h))
            out.push_back({hot_[s].id, slots_[s].user, h.point, h.distance});
    FinishHits(out);
}

void World::BoxCastAll(Vec2 center, Vec2 size, float angleDeg, Vec2 dir, float maxDist,
                       uint32_t layerMask, std::vector<CastHit>& out) const {
    out.clear();
    Vec2 d;
    float len;
    CastPath(dir, maxDist, d, len);
    RoundRect box = BoxRect(center, size * 0.5f, angleDeg);
    Candidates(center, d, len, box.h.Length(), layerMask);
    ShapeHit h;
    for (uint32_t s : scratch_)
        if (BoxCast(slots_[s].view, box, d, len, h))
            out.push_back({hot_[s].id, slots_[s].user, h.point, h.distance});
    FinishHits(out);
}

void World::OverlapCircleAll(Vec2 c, float r, uint32_t layerMask, std::vector<CastHit>& out) const {
    out.clear();
    ShapeView circle = MakeView(MakeCircle(c, std::fabs(r)), nullptr);
    Candidates(c, {}, 0, std::fabs(r), layerMask);
    for (uint32_t s : scratch_)
        if (Overlap(circle, slots_[s].view)) out.push_back({hot_[s].id, slots_[s].user, c, 0});
    FinishHits(out);
}

}  // namespace wm::physics
