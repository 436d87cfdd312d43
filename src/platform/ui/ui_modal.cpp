#include "platform/ui/ui_modal.hpp"

#include <utility>

#include "platform/scene/scene.hpp"
#include "platform/ui/ui_focus_navigator.hpp"
#include "platform/ui/ui_selectable.hpp"

namespace wm {

namespace {
// Panels shown later are on top; one count for the process is enough to order them.
uint64_t nextShownOrder = 0;
}  // namespace

void UIModal::AddBackListener(std::function<void()> listener) {
    if (listener) backListeners_.push_back(std::move(listener));
}

void UIModal::Back() {
    std::vector<std::function<void()>> run = backListeners_;
    for (auto& f : run) f();
}

UIModal* UIModal::Top(const Scene& scene) {
    std::vector<UIModal*> shown;
    scene.FindAll(shown);
    UIModal* top = nullptr;
    for (UIModal* m : shown)
        if (m->IsActiveAndEnabled() && (!top || m->shownOrder_ > top->shownOrder_)) top = m;
    return top;
}

bool UIModal::Blocks(const SceneObject* o) const { return !o->IsChildOf(object()); }

void UIModal::OnEnable() {
    shownOrder_ = ++nextShownOrder;
    UISelectable* focused = UISelectable::FocusedIn(scene());
    bool shown = focused && focused->FocusShown();
    if (focused && Blocks(focused->object())) focused->Deselect();
    // Its controls are not yet shown while the panel's own switch-on runs: the next update
    // hands them the focus.
    focusInside_ = shown;
}

void UIModal::OnUpdate() {
    if (!focusInside_) return;
    focusInside_ = false;
    if (!UISelectable::FocusedIn(scene())) UIFocusNavigator::FocusFirst(scene(), true);
}

}  // namespace wm
