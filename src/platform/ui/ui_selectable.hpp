#pragma once
// What every control has in common: whether it takes input (interactable), the keyboard and
// controller focus, and its place among the others when the focus moves.
//
// One control of the scene has the focus at a time. A pointer press gives it to the control
// pressed; the focus navigator (ui_focus_navigator.hpp) moves it with Tab, the arrows, the
// d-pad and the stick. Focus that came from those keys shows (a focused button looks as if
// the pointer were over it); focus from a pointer press does not, so a mouse user never sees
// a stale highlight.
//
// While a modal panel is shown (ui_modal.hpp), controls outside it take no input and cannot
// be focused.
#include <cstdint>

#include "platform/scene/component.hpp"
#include "platform/ui/ui_rect.hpp"

namespace wm {

enum class NavDirection { Up, Down, Left, Right };

class UISelectable : public Behaviour {
  public:
    UISelectable() = default;
    // A copy is a control of its own: it has neither the focus nor a press of the original.
    UISelectable(const UISelectable& o)
        : Behaviour(o), FocusOrder(o.FocusOrder), interactable_(o.interactable_) {}

    // The Tab order goes by this, lowest first, and among equals by place on the screen:
    // rows from the top, left to right within a row.
    int FocusOrder = 0;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Takes the focus from every other control of the scene. `shown`: the focus came from
    // the keyboard or a controller and is drawn.
    void Select(bool shown = false);
    void Deselect();
    bool Focused() const { return focused_; }
    bool FocusShown() const { return focused_ && focusShown_; }
    // Shown, switched on, interactable and not under a modal panel: the navigator may focus it.
    bool Navigable() const;
    // A modal panel shown over it holds its input.
    bool InputBlocked() const;
    // Its input is held, or it is a row scrolled out of its list's window: pointers pass it.
    bool PointerBlocked() const;
    // The control's rectangle on the screen (pixels) as laid out now.
    Rect2 ScreenRectNow() const;

    // An arrow, d-pad or stick move while it has the focus; true when the control used it
    // (a slider's value, a text field's caret) so that the focus stays.
    virtual bool OnNavigate(NavDirection /*dir*/) { return false; }
    // Something else took over the pointer that pressed it (a list began to scroll): it lets
    // go without a click.
    virtual void CancelPress() {}

    // The control with the focus, if any.
    static UISelectable* FocusedIn(const Scene& scene);

    void OnEnable() override;
    void OnDisable() override;

  protected:
    // The control was shown in this frame or got the focus in it: the keys of this frame were
    // meant for what was there before.
    bool FreshThisFrame() const;
    virtual void OnFocusChanged(bool /*focused*/) {}
    virtual void OnInteractableChanged() {}

  private:
    void SetFocus(bool on, bool shown);
    bool interactable_ = true;
    bool focused_ = false;
    bool focusShown_ = false;
    uint64_t freshFrame_ = UINT64_MAX;
};

}  // namespace wm
