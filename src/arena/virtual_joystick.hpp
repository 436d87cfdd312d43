#pragma once
// The on-screen joystick of the touch path: a base and a knob on the screen overlay; the
// output is the knob's offset in base widths (length 0 to 2).
#include "platform/math/vec.hpp"
#include "platform/scene/component.hpp"

namespace wm {

class Canvas;

class VirtualJoystick final : public Cloneable<VirtualJoystick> {
  public:
    Ref<Canvas> MainCanvas;
    Ref<SceneObject> Body;
    Ref<SceneObject> Head;
    Vec2 CurrentOutput{0, 1};

    void Initialize(Vec3 Position);
    void UpdateInput(Vec3 TouchPos);
};

}  // namespace wm
