/*
 * Builds shapes by kind, filling in just the fields that kind uses and leaving the others at their
 * defaults.
 */
#include "platform/physics/shapes.hpp"

#include <utility>

#include "platform/physics/narrow_phase.hpp"

namespace wm::physics {

Shape MakeCircle(Vec2 center, float radius) {
    Shape s;
    s.kind = ShapeKind::Circle;
    s.center = center;
    s.radius = radius;
    return s;
}

Shape MakeBox(Vec2 center, Vec2 halfSize, float angleDeg) {
    Shape s;
    s.kind = ShapeKind::Box;
    s.center = center;
    s.halfSize = halfSize;
    s.angleDeg = angleDeg;
    return s;
}

Shape MakePolyline(std::vector<Vec2> points, float edgeRadius) {
    Shape s;
    s.kind = ShapeKind::Polyline;
    s.points = std::move(points);
    s.edgeRadius = edgeRadius;
    return s;
}

// Takes the box from the view the narrow phase tests with, so bounds and exact tests share one
// calculation.
Aabb ComputeBounds(const Shape& shape) { return MakeView(shape, nullptr).bounds; }

}  // namespace wm::physics
