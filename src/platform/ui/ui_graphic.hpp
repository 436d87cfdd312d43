#pragma once
// Base of the drawn UI elements (images and texts): a colour, an on/off switch and whether
// the element catches the pointer.
#include "platform/math/color.hpp"
#include "platform/scene/component.hpp"

namespace wm {

class Graphics;
class Canvas;

class UIGraphic : public Component {
  public:
    UIGraphic() = default;
    UIGraphic(const UIGraphic& o)
        : Component(o), color_(o.color_), enabled_(o.enabled_), raycastTarget_(o.raycastTarget_) {}

    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    virtual void Draw(Graphics& g, const Canvas& canvas) = 0;

  private:
    Color color_ = Color::White();
    bool enabled_ = true;
    bool raycastTarget_ = true;
};

}  // namespace wm
