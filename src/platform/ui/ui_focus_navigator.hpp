#pragma once
// Moves the focus between the shown controls by keyboard and controller, and carries the
// "back" action. One per scene (it serves every canvas of it):
// - Tab and Shift+Tab step through the controls in Tab order (FocusOrder, then reading
//   order), wrapping around; they repeat while held.
// - The arrows, the d-pad and the left stick first go to the focused control (a slider takes
//   left and right, a text field its caret); otherwise they move the focus to the nearest
//   control that way, and stay put at the edge. The d-pad and stick repeat while held: once
//   after kRepeatDelay, then every kRepeatInterval.
// - With nothing focused, the first move focuses the first control in Tab order.
// - Escape and a controller's B run the top modal panel's back listeners when it has any,
//   else this navigator's (the menu system hooks its "back" here).
// Pressing is the controls' own: Enter/Space and a controller's A click the focused button.
#include <functional>
#include <optional>
#include <vector>

#include "platform/scene/component.hpp"
#include "platform/ui/ui_selectable.hpp"

namespace wm {

class UIFocusNavigator final : public Cloneable<UIFocusNavigator> {
  public:
    static constexpr float kRepeatDelay = 0.4f;
    static constexpr float kRepeatInterval = 0.12f;
    // How far the stick must lean before it moves the focus.
    static constexpr float kStickThreshold = 0.5f;

    void AddBackListener(std::function<void()> listener);
    void RemoveAllBackListeners() { backListeners_.clear(); }
    void Back();

    // Moves the focus as an arrow would (giving the focused control the move first).
    void Move(NavDirection dir);
    // Steps the focus through the Tab order.
    void Step(bool backwards);

    // The focusable controls in Tab order.
    static std::vector<UISelectable*> TabOrder(const Scene& scene);
    // Focuses the first control in Tab order (none when there is none).
    static void FocusFirst(const Scene& scene, bool shown);

    void OnUpdate() override;

  private:
    std::optional<NavDirection> PadDirection() const;
    std::optional<NavDirection> KeyDirection() const;

    std::vector<std::function<void()>> backListeners_;
    std::optional<NavDirection> padHeld_;
    float padHeldFor_ = 0;
    float padNextRepeat_ = 0;
};

}  // namespace wm
