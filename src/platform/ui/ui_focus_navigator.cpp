/*
 * Moves the focus among a scene's controls by keyboard and controller. In an update, a back press
 * comes first and ends it; otherwise Tab steps through the reading order, arrows move by
 * direction, and a held controller direction repeats on a timer kept here. Step, Move and
 * FocusFirst ask TabOrder for a new list when they need one, so controls that appear, vanish or
 * move need no bookkeeping.
 */
#include "platform/ui/ui_focus_navigator.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/input/input.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"
#include "platform/ui/focus_search.hpp"
#include "platform/ui/ui_modal.hpp"

namespace wm {

void UIFocusNavigator::AddBackListener(std::function<void()> listener) {
    if (listener) backListeners_.push_back(std::move(listener));
}

void UIFocusNavigator::Back() {
    // A top modal without back listeners does not swallow the press: the navigator's own listeners
    // run instead.
    if (UIModal* top = UIModal::Top(scene()); top && top->HasBackListeners()) {
        top->Back();
        return;
    }
    // Runs a copy, since a listener that adds another could reallocate the vector during the loop.
    std::vector<std::function<void()>> run = backListeners_;
    for (auto& f : run) f();
}

std::vector<UISelectable*> UIFocusNavigator::TabOrder(const Scene& scene) {
    std::vector<UISelectable*> all, out;
    scene.FindAll(all);
    std::vector<std::pair<UISelectable*, Rect2>> placed;
    for (UISelectable* s : all)
        if (s->Navigable()) placed.emplace_back(s, s->ScreenRectNow());
    // FocusOrder outranks position, and reading order decides between equal values. Rectangles are
    // measured once beforehand, so the whole sort compares the same positions.
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
        if (a.first->FocusOrder != b.first->FocusOrder)
            return a.first->FocusOrder < b.first->FocusOrder;
        return ReadsBefore(a.second, b.second);
    });
    for (auto& p : placed) out.push_back(p.first);
    return out;
}

void UIFocusNavigator::FocusFirst(const Scene& scene, bool shown) {
    std::vector<UISelectable*> order = TabOrder(scene);
    if (!order.empty()) order.front()->Select(shown);
}

void UIFocusNavigator::Step(bool backwards) {
    std::vector<UISelectable*> order = TabOrder(scene());
    if (order.empty()) return;
    UISelectable* focused = UISelectable::FocusedIn(scene());
    auto it = std::find(order.begin(), order.end(), focused);
    size_t n = order.size();
    // Going back adds n - 1 because the index is unsigned: with four controls, from 0 it gives (0
    // + 3) % 4 = 3. When the focus is not in the list, Tab starts at the first control and
    // Shift+Tab at the last.
    size_t next = 0;
    if (it == order.end())
        next = backwards ? n - 1 : 0;
    else
        next = (static_cast<size_t>(it - order.begin()) + (backwards ? n - 1 : 1)) % n;
    order[next]->Select(true);
}

void UIFocusNavigator::Move(NavDirection dir) {
    UISelectable* focused = UISelectable::FocusedIn(scene());
    // With no usable focus, the first press only brings it to the first control; the direction is
    // not used.
    if (!focused || !focused->Navigable()) {
        FocusFirst(scene(), true);
        return;
    }
    // The focused control has the first say: returning true uses up the press, and the focus does
    // not move.
    if (focused->OnNavigate(dir)) return;
    std::vector<UISelectable*> order = TabOrder(scene());
    // Filled side by side, so the index found among the rectangles names the matching control.
    std::vector<UISelectable*> others;
    std::vector<Rect2> rects;
    for (UISelectable* s : order) {
        if (s == focused) continue;
        others.push_back(s);
        rects.push_back(s->ScreenRectNow());
    }
    int i = NearestInDirection(focused->ScreenRectNow(), dir, rects);
    if (i >= 0)
        others[static_cast<size_t>(i)]->Select(true);
    else
        focused->Select(true);  // at the edge: the focus stays, and now shows
}

std::optional<NavDirection> UIFocusNavigator::KeyDirection() const {
    const Input& in = scene().input();
    if (in.KeyRepeated(Key::Up)) return NavDirection::Up;
    if (in.KeyRepeated(Key::Down)) return NavDirection::Down;
    if (in.KeyRepeated(Key::Left)) return NavDirection::Left;
    if (in.KeyRepeated(Key::Right)) return NavDirection::Right;
    return std::nullopt;
}

std::optional<NavDirection> UIFocusNavigator::PadDirection() const {
    const Input& in = scene().input();
    if (in.PadHeld(PadButton::DpadUp)) return NavDirection::Up;
    if (in.PadHeld(PadButton::DpadDown)) return NavDirection::Down;
    if (in.PadHeld(PadButton::DpadLeft)) return NavDirection::Left;
    if (in.PadHeld(PadButton::DpadRight)) return NavDirection::Right;
    Vec2 s = in.LeftStick();
    // The larger tilt must reach the threshold and then picks the axis; an exact diagonal counts
    // as vertical.
    if (std::fmax(std::fabs(s.x), std::fabs(s.y)) < kStickThreshold) return std::nullopt;
    if (std::fabs(s.x) > std::fabs(s.y)) return s.x > 0 ? NavDirection::Right : NavDirection::Left;
    return s.y > 0 ? NavDirection::Up : NavDirection::Down;
}

void UIFocusNavigator::OnUpdate() {
    const Input& in = scene().input();
    if (in.KeyDown(Key::Escape) || in.PadDown(PadButton::B)) {
        Back();
        return;
    }
    if (in.KeyRepeated(Key::Tab)) Step(in.ShiftHeld());
    if (auto dir = KeyDirection()) Move(*dir);

    // The controller has no repeat of its own: a held direction repeats here.
    std::optional<NavDirection> pad = PadDirection();
    // A new direction moves at once and restarts the delay. Letting go is a change too, so
    // pressing the same way again acts without waiting.
    if (pad != padHeld_) {
        padHeld_ = pad;
        padHeldFor_ = 0;
        padNextRepeat_ = kRepeatDelay;
        if (pad) Move(*pad);
        return;
    }
    if (!pad) return;
    padHeldFor_ += scene().time().DeltaTime();
    // A long frame can owe several repeats. Each is scheduled from the last due time, not from
    // now, so the rhythm holds at uneven frame rates.
    while (padHeldFor_ >= padNextRepeat_) {
        padNextRepeat_ += kRepeatInterval;
        Move(*pad);
    }
}

}  // namespace wm
