#pragma once
// The geometry of focus moves, on screen rectangles (pixels, y up): the reading order that
// Tab follows and the nearest rectangle in an arrow's direction.
#include <vector>

#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_selectable.hpp"

namespace wm {

// True when a comes before b in reading order: rows from the top, left to right in a row.
// Rectangles whose vertical centres lie within half the lower one's height share a row, so
// that a row of controls of slightly different heights is still one row.
bool ReadsBefore(const Rect2& a, const Rect2& b);

// The index of the rectangle nearest `from` in direction `dir`, or -1 when none lies that
// way. A candidate lies that way when its centre is beyond `from`'s centre along the
// direction; among those the one nearest along the direction wins, with sideways distance
// counted double so that the control straight ahead beats a nearer one off to the side.
int NearestInDirection(const Rect2& from, NavDirection dir, const std::vector<Rect2>& rects);

}  // namespace wm
