#include "platform/render/collider_draw.hpp"

#include <cmath>

#include "platform/math/scalar.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collider_system.hpp"

namespace wm {

namespace {

Vec2 Perp(Vec2 v) { return {-v.y, v.x}; }

// Points of an arc about c from angle a0 to a1 (radians), with or without its two ends.
void Arc(Vec2 c, float r, float a0, float a1, int segments, bool ends, std::vector<Vec2>& out) {
    for (int i = ends ? 0 : 1; i <= (ends ? segments : segments - 1); ++i) {
        float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
}

void Ring(Vec2 c, float r, Color color, std::vector<DebugPath>& out) {
    DebugPath p{{}, true, color};
    Arc(c, r, 0, 2 * kPi, kDebugRingSegments, true, p.points);
    p.points.pop_back();  // the closing point is the first one
    out.push_back(std::move(p));
}

// The chain without points that repeat their predecessor: they have no direction.
std::vector<Vec2> Distinct(const std::vector<Vec2>& pts) {
    std::vector<Vec2> d;
    for (Vec2 p : pts)
        if (d.empty() || !(p == d.back())) d.push_back(p);
    return d;
}

// The outline a disc of radius r sweeps along the chain: one side, the far cap, the other
// side back, the near cap. At a joint the side point lies at r along the mean of the two
// segments' normals, close to the true outline for the gentle bends of worms and walls.
void Capsules(const std::vector<Vec2>& chain, float r, Color color, std::vector<DebugPath>& out) {
    size_t n = chain.size();
    std::vector<Vec2> normal(n);
    for (size_t i = 0; i < n; ++i) {
        Vec2 in = i > 0 ? (chain[i] - chain[i - 1]).Normalized() : Vec2{};
        Vec2 on = i + 1 < n ? (chain[i + 1] - chain[i]).Normalized() : Vec2{};
        Vec2 m = Perp(in + on);
        normal[i] = m.Length() > 1e-6f ? m.Normalized() : Perp(on.Length() > 0 ? on : in);
    }
    constexpr int kCap = kDebugRingSegments / 2;
    DebugPath p{{}, true, color};
    for (size_t i = 0; i < n; ++i) p.points.push_back(chain[i] + normal[i] * r);
    float endAngle = std::atan2(normal[n - 1].y, normal[n - 1].x);
    Arc(chain[n - 1], r, endAngle, endAngle - kPi, kCap, false, p.points);
    for (size_t i = n; i-- > 0;) p.points.push_back(chain[i] - normal[i] * r);
    float startAngle = std::atan2(-normal[0].y, -normal[0].x);
    Arc(chain[0], r, startAngle, startAngle - kPi, kCap, false, p.points);
    out.push_back(std::move(p));
}

}  // namespace

void OutlineShape(const physics::Shape& s, Color color, std::vector<DebugPath>& out) {
    switch (s.kind) {
        case physics::ShapeKind::Circle:
            Ring(s.center, s.radius, color, out);
            break;
        case physics::ShapeKind::Box: {
            float rad = s.angleDeg * kDeg2Rad;
            Vec2 ax{std::cos(rad), std::sin(rad)}, ay = Perp(ax);
            Vec2 hx = ax * s.halfSize.x, hy = ay * s.halfSize.y;
            out.push_back(
                {{s.center - hx - hy, s.center + hx - hy, s.center + hx + hy, s.center - hx + hy},
                 true,
                 color});
            break;
        }
        case physics::ShapeKind::Polyline: {
            std::vector<Vec2> chain = Distinct(s.points);
            if (chain.empty()) break;
            if (chain.size() == 1) {
                Ring(chain[0], s.edgeRadius, color, out);
                break;
            }
            Color centre = color;
            centre.a *= 0.5f;
            out.push_back({chain, false, centre});
            if (s.edgeRadius > 0) Capsules(chain, s.edgeRadius, color, out);
            break;
        }
    }
}

void OutlineColliders(const Physics& physics, const Bounds& view, const ColliderColors& colors,
                      std::vector<DebugPath>& out) {
    Vec3 lo = view.min(), hi = view.max();
    physics::Aabb v{{lo.x, lo.y}, {hi.x, hi.y}};
    for (const Collider* c : physics.Colliders()) {
        if (!c->Participating()) continue;
        physics::Shape s = c->WorldShape();
        if (!physics::Overlaps(physics::ComputeBounds(s), v)) continue;
        OutlineShape(s, c->IsTrigger() ? colors.trigger : colors.solid, out);
    }
}

}  // namespace wm
