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
    const float os[2] = {o.x, o.y}, ds[2] = {d.x, d.y}, los[2] = {lo.x, lo.y},
                his[2] = {hi.x, hi.y};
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
    PathBox path(origin, dir, maxDist, grow);
    auto consider = [&](uint32_t s) {
        const Hot& h = hot_[s];
        if (h.stamp == stamp) return;  // seen in another cell
        h.stamp = stamp;
        if (!h.enabled || !((layerMask >> h.layer) & 1u) || !path.Hits(h.box)) return;
        // A deferred proxy's box only covers its shape: decide again on the exact one.
        if (slots_[s].deferred) {
            FetchDeferred(s);
            if (!path.Hits(h.box)) return;
        }
        scratch_.push_back(s);
    };
    // The lists hold each proxy once; their boxes sit beside them, so misses cost little.
    auto scan = [&](const std::vector<uint32_t>& list, const std::vector<Aabb>& boxes) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (!path.Hits(boxes[i])) continue;
            const Hot& h = hot_[list[i]];
            if (h.enabled && ((layerMask >> h.layer) & 1u)) scratch_.push_back(list[i]);
        }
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
    scan(oversized_, oversizedBoxes_);
    scan(bodied_, bodiedBoxes_);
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
