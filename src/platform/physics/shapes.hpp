#pragma once
// World-space shapes the collision layer works on. The scene binding converts collider
// components into these; the collision layer itself knows nothing of scene objects.
// Units are world units, y up, angles in degrees counter-clockwise. Radii are final world
// radii: any scaling is applied by whoever builds the shape.
#include <vector>

#include "platform/math/vec.hpp"

namespace wm::physics {

enum class ShapeKind { Circle, Box, Polyline };

struct Shape {
    ShapeKind kind = ShapeKind::Circle;
    Vec2 center;               // Circle and Box
    float radius = 0;          // Circle
    Vec2 halfSize;             // Box: half extents before rotation
    float angleDeg = 0;        // Box: rotation about `center`
    std::vector<Vec2> points;  // Polyline: open chain; one point is a disc
    float edgeRadius = 0;      // Polyline: every segment is a capsule of this radius
};

struct Aabb {
    Vec2 min, max;
};

// Touching boxes count as overlapping.
constexpr bool Overlaps(const Aabb& a, const Aabb& b) {
    return a.min.x <= b.max.x && a.max.x >= b.min.x && a.min.y <= b.max.y && a.max.y >= b.min.y;
}
constexpr Aabb Inflated(const Aabb& a, float r) {
    return {{a.min.x - r, a.min.y - r}, {a.max.x + r, a.max.y + r}};
}

Shape MakeCircle(Vec2 center, float radius);
Shape MakeBox(Vec2 center, Vec2 halfSize, float angleDeg = 0);
Shape MakePolyline(std::vector<Vec2> points, float edgeRadius);

// Tight bounds including every radius. An empty polyline has a point box at the origin.
Aabb ComputeBounds(const Shape& shape);

}  // namespace wm::physics
