#pragma once
// One stroke of the debug view: a chain of world points on the arena plane, drawn as
// one-pixel lines through the main camera.
#include <vector>

#include "platform/math/color.hpp"
#include "platform/math/vec.hpp"

namespace wm {

struct DebugPath {
    std::vector<Vec2> points;  // world units
    bool closed = false;       // the last point joins the first
    Color color;
};

}  // namespace wm
