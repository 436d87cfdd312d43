/*
 * Moves the focus among a scene's controls and tells whether a control may take input now. Focus
 * changes go through SetFocus, which calls OnFocusChanged when the state flips and stamps the
 * frame in which the focus arrived. FreshThisFrame compares that stamp, which OnEnable sets too,
 * with the current frame.
 */
#include "platform/ui/ui_selectable.hpp"

#include <vector>

#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"
#include "platform/ui/ui_modal.hpp"
#include "platform/ui/ui_pointer.hpp"
#include "platform/ui/ui_scroll_list.hpp"

namespace wm {

void UISelectable::SetInteractable(bool on) {
    if (on == interactable_) return;
    interactable_ = on;
    // The focus goes first, so OnInteractableChanged runs on a control that has already let go.
    if (!on) Deselect();
    OnInteractableChanged();
}

void UISelectable::SetFocus(bool on, bool shown) {
    bool was = focused_;
    focused_ = on;
    focusShown_ = on && shown;
    // Selecting a control that already has the focus can change focusShown_, but it neither renews
    // the stamp nor notifies.
    if (on && !was) freshFrame_ = scene().time().FrameCount();
    if (on != was) OnFocusChanged(on);
}

void UISelectable::Select(bool shown) {
    std::vector<UISelectable*> all;
    scene().FindAll(all, true);
    // The others let go before this one takes the focus, so a text field losing it releases the
    // platform's text input before the next one requests it.
    for (UISelectable* s : all)
        if (s != this && s->focused_) s->SetFocus(false, false);
    SetFocus(true, shown);
}

void UISelectable::Deselect() { SetFocus(false, false); }

bool UISelectable::InputBlocked() const {
    const UIModal* top = UIModal::Top(scene());
    return top && top->Blocks(object());
}

bool UISelectable::PointerBlocked() const {
    return InputBlocked() || UIScrollList::ClippedAway(object());
}

bool UISelectable::Navigable() const {
    return IsActiveAndEnabled() && interactable_ && !InputBlocked();
}

Rect2 UISelectable::ScreenRectNow() const {
    auto* rect = object()->GetComponent<UIRect>();
    return rect ? LaidOutScreenRect(*rect) : Rect2{};
}

UISelectable* UISelectable::FocusedIn(const Scene& scene) {
    std::vector<UISelectable*> all;
    scene.FindAll(all);
    for (UISelectable* s : all)
        if (s->focused_) return s;
    return nullptr;
}

bool UISelectable::FreshThisFrame() const { return freshFrame_ == scene().time().FrameCount(); }

void UISelectable::OnEnable() { freshFrame_ = scene().time().FrameCount(); }

// A hidden control lets go of the focus.
void UISelectable::OnDisable() { SetFocus(false, false); }

}  // namespace wm
