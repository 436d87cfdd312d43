#pragma once
// A screen-space element's rectangle and a text on it: how the content lays out its panels.
#include <string>

#include "platform/math/color.hpp"
#include "platform/math/vec.hpp"
#include "platform/ui/ui_text.hpp"

namespace wm {

class SceneObject;
class UIRect;

// Adds a rectangle anchored at `anchor` of its parent, its `pivot` placed at `pos` from there.
UIRect* AddRect(SceneObject* o, Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 pos);
// Adds a rectangle that fills its parent, less `inset` on every side.
UIRect* AddFillRect(SceneObject* o, float inset = 0);
// Adds a text of `fontSize` in `color`, aligned in the object's rectangle.
UIText* AddText(SceneObject* o, const std::string& text, int fontSize, Color color,
                TextAlign align = TextAlign::MiddleCenter, bool bold = false);

}  // namespace wm
