#include "platform/ui/ui_button.hpp"

#include <utility>

#include "platform/input/input.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"
#include "platform/ui/ui_pointer.hpp"
#include "platform/ui/ui_rect.hpp"

namespace wm {

void UIButton::AddListener(std::function<void()> listener) {
    if (listener) listeners_.push_back(std::move(listener));
}

void UIButton::RemoveAllListeners() { listeners_.clear(); }

void UIButton::Click() {
    if (!Interactable()) return;
    // A listener may change the listeners (or hide this button): run the ones of the click.
    std::vector<std::function<void()>> run = listeners_;
    for (auto& f : run) f();
}

void UIButton::OnInteractableChanged() {
    if (!Interactable()) press_ = Press::None;
    if (IsActiveAndEnabled()) ApplyLook();
}

void UIButton::OnFocusChanged(bool /*focused*/) {
    if (IsActiveAndEnabled()) ApplyLook();
}

void UIButton::CancelPress() {
    press_ = Press::None;
    if (IsActiveAndEnabled()) ApplyLook();
}

bool UIButton::ContainsScreenPoint(Vec2 p) const {
    auto* rect = object()->GetComponent<UIRect>();
    return rect && LaidOutScreenRect(*rect).Contains(p);
}

UIGraphic* UIButton::Target() const {
    if (UIGraphic* g = TargetGraphic.get()) return g;
    return object()->GetComponent<UIGraphic>();
}

void UIButton::OnEnable() {
    UISelectable::OnEnable();
    shownFrame_ = scene().time().FrameCount();
    looked_ = false;  // the colours may have been set since the look was last shown
    ApplyLook();
}

void UIButton::OnDisable() {
    // A hidden button lets go of its press and of the keyboard, and looks at rest when shown.
    press_ = Press::None;
    hover_ = false;
    UISelectable::OnDisable();
    ApplyLook();
}

void UIButton::ReadPointer(bool& clicked) {
    const Input& in = scene().input();
    bool mouseOver = ContainsScreenPoint(in.MousePosition());
    if (press_ == Press::None && in.MouseDown(MouseButton::Left) && mouseOver) {
        press_ = Press::Mouse;
        Select();
    }
    // Checked after the press: a press and release within one frame is a click too.
    if (press_ == Press::Mouse && !in.MouseHeld(MouseButton::Left)) {
        press_ = Press::None;
        clicked = clicked || (in.MouseUp(MouseButton::Left) && mouseOver);
    }

    for (int i = 0; i < in.TouchCount(); ++i) {
        const Touch& t = in.GetTouch(i);
        if (press_ == Press::None && t.phase == TouchPhase::Began &&
            ContainsScreenPoint(t.position)) {
            press_ = Press::Finger;
            finger_ = t.fingerId;
            Select();
        }
    }
    if (press_ == Press::Finger) {
        const Touch* t = in.FindTouch(finger_);
        if (!t || t->phase == TouchPhase::Cancelled) {
            press_ = Press::None;
        } else if (t->phase == TouchPhase::Ended) {
            press_ = Press::None;
            clicked = clicked || ContainsScreenPoint(t->position);
        }
    }
    // Hover is the mouse's alone; a finger pressing shows as pressed.
    hover_ = mouseOver && (press_ == Press::Mouse || !in.MouseHeld(MouseButton::Left));
}

bool UIButton::KeyClick() const {
    const Input& in = scene().input();
    if (!in.KeyDown(Key::Return) && !in.KeyDown(Key::Space) && !in.PadDown(PadButton::A))
        return false;
    // The focus came here with this frame's keys (or this frame's press): not for us yet.
    if (Focused()) return !FreshThisFrame();
    if (!IsDefault) return false;
    // A control loses the focus when hidden or switched off, so any focus here is a shown one.
    return UISelectable::FocusedIn(scene()) == nullptr;
}

void UIButton::OnUpdate() {
    bool clicked = false;
    if (Interactable() && scene().time().FrameCount() != shownFrame_) {
        if (InputBlocked()) {
            press_ = Press::None;
            hover_ = false;
        } else {
            if (PointerBlocked()) {
                press_ = Press::None;
                hover_ = false;
            } else {
                ReadPointer(clicked);
            }
            clicked = clicked || KeyClick();
        }
    }
    ApplyLook();
    if (clicked) Click();
}

void UIButton::ApplyLook() {
    ButtonState next = !Interactable()          ? ButtonState::Disabled
                       : press_ != Press::None  ? ButtonState::Pressed
                       : hover_ || FocusShown() ? ButtonState::Hover
                                                : ButtonState::Normal;
    state_ = next;
    if (looked_ && next == shownLook_) return;
    SceneObject* o = object();
    if (shownLook_ == ButtonState::Pressed && looked_) o->SetLocalScale(restScale_);
    if (next == ButtonState::Pressed) {
        restScale_ = o->LocalScale();
        o->SetLocalScale(restScale_ * PressedScale);
    }
    if (UIGraphic* g = Target()) {
        const Color colors[] = {NormalColor, HoverColor, PressedColor, DisabledColor};
        g->SetColor(colors[static_cast<int>(next)]);
    }
    shownLook_ = next;
    looked_ = true;
}

}  // namespace wm
