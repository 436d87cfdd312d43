/*
 * Turns presses, drags and navigator moves into a clamped value and shows it on the fill and the
 * handle. These inputs end in SetValue, which stores through SetValueWithoutNotify and then runs
 * the listeners if the value moved. OnUpdate remembers in press_ which pointer holds the slider
 * and follows it until it lets go.
 */
#include "platform/ui/ui_slider.hpp"

#include <cmath>
#include <utility>

#include "platform/input/input.hpp"
#include "platform/scene/scene.hpp"

namespace wm {

void UISlider::SetRange(float min, float max) {
    min_ = min <= max ? min : max;
    max_ = min <= max ? max : min;
    // The current value is clamped anew, and listeners run if that moves it: 0.5 becomes 2 in a
    // range of 2 to 10.
    SetValue(value_);
}

float UISlider::Clamp(float v) const {
    if (WholeNumbers) v = std::round(v);
    // Clamping comes last, so the range wins over the snapping.
    return std::fmin(max_, std::fmax(min_, v));
}

void UISlider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    Show();
}

void UISlider::SetValue(float v) {
    float was = value_;
    SetValueWithoutNotify(v);
    if (value_ == was) return;
    // Runs a copy, since a listener that adds another would change the vector under the loop.
    std::vector<std::function<void(float)>> run = listeners_;
    for (auto& f : run) f(value_);
}

float UISlider::NormalizedValue() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0;
}

void UISlider::AddListener(std::function<void(float)> listener) {
    if (listener) listeners_.push_back(std::move(listener));
}

bool UISlider::OnNavigate(NavDirection dir) {
    if (dir != NavDirection::Left && dir != NavDirection::Right) return false;
    float step = (max_ - min_) * KeyStep;
    // A range of 0 to 3 gives 0.3, which rounds to 0 and would leave the keys without effect, so
    // it is raised to 1.
    if (WholeNumbers) step = std::fmax(1.0f, std::round(step));
    SetValue(value_ + (dir == NavDirection::Right ? step : -step));
    return true;
}

void UISlider::SetFromScreenX(float x) {
    Rect2 r = ScreenRectNow();
    if (r.width <= 0) return;
    // On a track from 100, 200 wide, x = 150 gives t = 0.25.
    float t = std::fmin(1.0f, std::fmax(0.0f, (x - r.x) / r.width));
    SetValue(min_ + (max_ - min_) * t);
}

void UISlider::OnEnable() {
    UISelectable::OnEnable();
    Show();
}

void UISlider::OnDisable() {
    press_ = Press::None;
    UISelectable::OnDisable();
}

void UISlider::OnUpdate() {
    if (!Interactable() || InputBlocked() || FreshThisFrame()) {
        // A fresh frame is skipped but keeps a running press; losing the input ends it.
        if (!Interactable() || InputBlocked()) press_ = Press::None;
        return;
    }
    const Input& in = scene().input();
    Rect2 r = ScreenRectNow();
    if (press_ == Press::None && in.MouseDown(MouseButton::Left) &&
        r.Contains(in.MousePosition())) {
        press_ = Press::Mouse;
        Select();
    }
    for (int i = 0; i < in.TouchCount() && press_ == Press::None; ++i) {
        const Touch& t = in.GetTouch(i);
        if (t.phase == TouchPhase::Began && r.Contains(t.position)) {
            press_ = Press::Finger;
            finger_ = t.fingerId;
            Select();
        }
    }
    // A press sets the value where it went down, and the drag follows it anywhere (off the
    // track too, clamped) until it lets go.
    if (press_ == Press::Mouse) {
        SetFromScreenX(in.MousePosition().x);
        if (!in.MouseHeld(MouseButton::Left)) press_ = Press::None;
    } else if (press_ == Press::Finger) {
        const Touch* t = in.FindTouch(finger_);
        // A finger that lifts still sets its last position, while a cancelled one leaves the value
        // as it was.
        if (t && t->phase != TouchPhase::Cancelled) SetFromScreenX(t->position.x);
        if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Cancelled)
            press_ = Press::None;
    }
}

void UISlider::Show() {
    float t = NormalizedValue();
    if (UIImage* fill = FillGraphic.get()) {
        fill->SetFillMethod(FillMethod::Horizontal);
        fill->SetFillAmount(t);
    }
    if (UIRect* h = HandleRect.get()) {
        Vec2 pos = h->AnchoredPosition();
        h->SetAnchor({t, 0.5f});
        // The anchor alone places the handle along the track, so the x offset is zeroed and the
        // handle's own y offset kept.
        h->SetAnchoredPosition({0, pos.y});
    }
}

}  // namespace wm
