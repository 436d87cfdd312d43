#pragma once
// Outlines of the colliders for the debug view: circles as rings, boxes as their turned
// rectangles, polylines as their centre chain inside the outline that their edge radius
// sweeps. Only colliders that take part in physics and reach into the given view are drawn.
#include <vector>

#include "platform/math/bounds.hpp"
#include "platform/render/debug_path.hpp"

namespace wm {

class Physics;

namespace physics {
struct Shape;
}

struct ColliderColors {
    Color solid{0.25f, 0.9f, 1, 0.9f};
    Color trigger{1, 0.45f, 0.9f, 0.9f};
};

// Segments of a ring; enough to read as round at any size the debug view shows.
inline constexpr int kDebugRingSegments = 24;

// Appends the outline paths of one world shape.
void OutlineShape(const physics::Shape& shape, Color color, std::vector<DebugPath>& out);
// Appends the outlines of every participating collider whose box meets `view` (x and y).
void OutlineColliders(const Physics& physics, const Bounds& view, const ColliderColors& colors,
                      std::vector<DebugPath>& out);

}  // namespace wm
