#pragma once
// Exact tests between shapes: overlap, ray, circle and box casts. The Shape functions at the
// bottom stand alone; the world calls the ShapeView forms on views it prepared once per shape
// change (rotations resolved, per-chunk bounds of long polylines computed).
#include <cstdint>
#include <vector>

#include "platform/physics/geometry.hpp"
#include "platform/physics/shapes.hpp"

namespace wm::physics {

// Segments per chunk of a polyline's coarse bounds.
inline constexpr uint32_t kChunkSegments = 8;

struct ShapeView {
    ShapeKind kind = ShapeKind::Circle;  // a one-point polyline becomes a Circle
    RoundRect prim;                      // Circle and Box
    const Vec2* points = nullptr;        // Polyline (count >= 2, or 0 = empty, hits nothing)
    uint32_t count = 0;
    float edgeRadius = 0;
    const Aabb* chunks = nullptr;  // optional bounds of each kChunkSegments segments, no radius
    uint32_t chunkCount = 0;
    Aabb bounds;  // including radii
};

// The view refers to shape.points (and to *chunkStore when given): keep both alive and
// unmoved while the view is used.
ShapeView MakeView(const Shape& shape, std::vector<Aabb>* chunkStore);

struct ShapeHit {
    float distance = 0;
    Vec2 point;
};

bool Overlap(const ShapeView& a, const ShapeView& b);
// `dir` must be unit length (or zero: then only a start inside hits). `inflate` > 0 makes it
// a circle cast; the hit point is then the contact point on the shape. A cast that starts
// overlapping hits at distance 0 with the point at the cast origin.
bool RayCast(const ShapeView& target, Vec2 origin, Vec2 dir, float maxDist, float inflate,
             ShapeHit& hit);
// `box` is a core rectangle (radius 0) moved along unit `dir`; maxDist 0 is an overlap test.
bool BoxCast(const ShapeView& target, const RoundRect& box, Vec2 dir, float maxDist, ShapeHit& hit);

// Stand-alone forms on world shapes; `dir` need not be unit length.
bool Overlaps(const Shape& a, const Shape& b);
bool RayCast(const Shape& target, Vec2 origin, Vec2 dir, float maxDist, ShapeHit* hit);
bool CircleCast(const Shape& target, Vec2 origin, float radius, Vec2 dir, float maxDist,
                ShapeHit* hit);
bool BoxCast(const Shape& target, Vec2 center, Vec2 size, float angleDeg, Vec2 dir, float maxDist,
             ShapeHit* hit);
// Closest point of the solid shape to p (p itself when inside).
Vec2 ClosestPoint(const Shape& shape, Vec2 p);

}  // namespace wm::physics
