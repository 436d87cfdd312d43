#pragma once
// Axis-aligned box given by centre and size, as the game's bounds are.
#include "platform/math/vec.hpp"

namespace wm {

struct Bounds {
    Vec3 center;
    Vec3 size;
    constexpr Bounds() = default;
    constexpr Bounds(Vec3 c, Vec3 s) : center(c), size(s) {}
    static constexpr Bounds FromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, hi - lo}; }
    constexpr Vec3 extents() const { return size * 0.5f; }
    constexpr Vec3 min() const { return center - size * 0.5f; }
    constexpr Vec3 max() const { return center + size * 0.5f; }
    // Boundaries count as inside.
    constexpr bool Contains(Vec3 p) const {
        Vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
    constexpr bool Intersects(const Bounds& o) const {
        Vec3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
               a1.z >= b0.z;
    }
    // Overlap in x and y alone, for boxes of a flat world whose depths mean nothing.
    constexpr bool IntersectsXY(const Bounds& o) const {
        Vec3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y;
    }
    constexpr Vec3 ClosestPoint(Vec3 p) const {
        Vec3 lo = min(), hi = max();
        return {p.x < lo.x ? lo.x : (p.x > hi.x ? hi.x : p.x),
                p.y < lo.y ? lo.y : (p.y > hi.y ? hi.y : p.y),
                p.z < lo.z ? lo.z : (p.z > hi.z ? hi.z : p.z)};
    }
    // Distance from p to the box, 0 inside.
    float Distance(Vec3 p) const { return wm::Distance(p, ClosestPoint(p)); }
    constexpr void Expand(Vec3 amount) { size += amount; }
    constexpr void Encapsulate(Vec3 p) {
        Vec3 lo = min(), hi = max();
        lo = {p.x < lo.x ? p.x : lo.x, p.y < lo.y ? p.y : lo.y, p.z < lo.z ? p.z : lo.z};
        hi = {p.x > hi.x ? p.x : hi.x, p.y > hi.y ? p.y : hi.y, p.z > hi.z ? p.z : hi.z};
        *this = FromMinMax(lo, hi);
    }
    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace wm
