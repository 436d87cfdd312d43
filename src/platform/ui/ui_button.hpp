#pragma once
// A button: listeners run when it is clicked. A click is a press and release of the left mouse
// button over it, a finger that went down on it and lifts over it, or Enter, Space or a
// controller's A while it has the focus (a button takes the focus when pressed, by Select or
// from the focus navigator) or, when no shown control has the focus, while it is a default
// button. The button's look follows its state: the target graphic takes the colour of the
// state, and a pressed button may shrink a little. A focus moved there by keys or controller
// shows as the hover look.
//
// A button shown during a frame takes no input in that frame: a press made on what was shown
// before (say, the button that opened this panel) is not also a press on it.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/math/color.hpp"
#include "platform/math/vec.hpp"
#include "platform/scene/component.hpp"
#include "platform/ui/ui_graphic.hpp"
#include "platform/ui/ui_selectable.hpp"

namespace wm {

enum class ButtonState { Normal, Hover, Pressed, Disabled };

class UIButton final : public Cloneable<UIButton, UISelectable> {
  public:
    // The graphic coloured by state; the first UI graphic on the button's object when none.
    Ref<UIGraphic> TargetGraphic;
    Color NormalColor = Color::White();
    Color HoverColor{0.92f, 0.96f, 1, 1};
    Color PressedColor{0.72f, 0.78f, 0.86f, 1};
    Color DisabledColor{0.55f, 0.55f, 0.55f, 0.6f};
    // The button's scale while pressed, relative to its own.
    float PressedScale = 1;
    // Enter and Space click it while no shown button has the focus.
    bool IsDefault = false;

    void AddListener(std::function<void()> listener);
    void RemoveAllListeners();
    size_t ListenerCount() const { return listeners_.size(); }
    // Runs the listeners, as a click does; nothing while the button is not interactable.
    void Click();

    ButtonState State() const { return state_; }
    // The button's rectangle on the screen (pixels) contains the point.
    bool ContainsScreenPoint(Vec2 p) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void CancelPress() override;

  protected:
    void OnFocusChanged(bool focused) override;
    void OnInteractableChanged() override;

  private:
    enum class Press { None, Mouse, Finger };
    void ReadPointer(bool& clicked);
    bool KeyClick() const;
    void ApplyLook();
    UIGraphic* Target() const;

    std::vector<std::function<void()>> listeners_;
    bool hover_ = false;
    Press press_ = Press::None;
    int finger_ = -1;
    uint64_t shownFrame_ = 0;
    bool looked_ = false;
    ButtonState state_ = ButtonState::Normal;
    ButtonState shownLook_ = ButtonState::Normal;
    Vec3 restScale_{1, 1, 1};
};

}  // namespace wm
