#pragma once
// Where the pointer meets the interface: the screen rectangle of an element as laid out now,
// and whether any element that catches the pointer lies under a screen point.
#include "platform/math/vec.hpp"
#include "platform/ui/ui_rect.hpp"

namespace wm {

class Scene;

// The element's screen rectangle (pixels) with its canvas placed and the element and its
// parents laid out for the current screen, as drawing would lay them out.
Rect2 LaidOutScreenRect(UIRect& rect);

// True when an enabled UI graphic that catches the pointer (RaycastTarget), on an active
// canvas and active in the hierarchy, covers the screen point.
bool PointerOverUI(const Scene& scene, Vec2 screenPoint);

}  // namespace wm
