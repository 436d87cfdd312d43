/*
 * Keeps one scroll offset and moves the content rectangle by it. Wheel, page keys, dragging and
 * focus changes all go through SetScrollOffset, which limits the offset and places the content at
 * once. Later steps of the same update therefore measure the new position. Drags and focus are
 * measured in screen pixels and divided by the window's scale to get the list's own units.
 */
#include "platform/ui/ui_scroll_list.hpp"

#include <cmath>
#include <vector>

#include "platform/input/input.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/ui_grid_layout.hpp"
#include "platform/ui/ui_modal.hpp"
#include "platform/ui/ui_pointer.hpp"
#include "platform/ui/ui_selectable.hpp"

namespace wm {

float UIScrollList::ViewHeight() const {
    auto* r = object()->GetComponent<UIRect>();
    return r ? r->Height() : 0;
}

float UIScrollList::ContentHeight() const {
    UIRect* c = Content.get();
    if (!c) return 0;
    if (auto* grid = c->object()->GetComponent<UIGridLayout>()) return grid->ContentHeight();
    return c->Height();
}

float UIScrollList::MaxOffset() const { return std::fmax(0.0f, ContentHeight() - ViewHeight()); }

void UIScrollList::SetScrollOffset(float offset) {
    // With content 900 high and a window of 300, a request for 750 gives 600. Content shorter than
    // the window has a MaxOffset of 0 and stays at the top.
    offset_ = std::fmin(MaxOffset(), std::fmax(0.0f, offset));
    Place();
}

void UIScrollList::Place() {
    UIRect* c = Content.get();
    if (!c) return;
    // Hangs the content from the window's top edge at full width, which is why its width delta is
    // 0. As y runs up, a positive offset lifts the content and uncovers lower rows.
    c->SetAnchors({0, 1}, {1, 1});
    c->SetPivot({0.5f, 1});
    c->SetSizeDelta({0, ContentHeight()});
    c->SetAnchoredPosition({0, offset_});
}

Rect2 UIScrollList::ScreenWindow() const {
    auto* r = object()->GetComponent<UIRect>();
    return r ? LaidOutScreenRect(*r) : Rect2{};
}

bool UIScrollList::ShowsRow(const SceneObject* row) const {
    auto* r = row->GetComponent<UIRect>();
    // A row without a UIRect has nothing to measure and counts as shown.
    if (!r) return true;
    Rect2 w = ScreenWindow(), s = LaidOutScreenRect(*r);
    constexpr float kSlack = 0.5f;  // rounding of the layout
    return s.x >= w.x - kSlack && s.y >= w.y - kSlack && s.x + s.width <= w.x + w.width + kSlack &&
           s.y + s.height <= w.y + w.height + kSlack;
}

// Climbs from the object looking for the chain row, content, list, so Content must be a direct
// child of the list's object to be recognised. The climb goes on past a list that shows its row,
// so with nested lists an outer one can still hide the object.
bool UIScrollList::ClippedAway(const SceneObject* o) {
    for (const SceneObject* p = o; p; p = p->Parent()) {
        const SceneObject* parent = p->Parent();
        if (!parent || !parent->Parent()) continue;
        auto* list = parent->Parent()->GetComponent<UIScrollList>();
        if (list && list->Content.get() && list->Content->object() == parent && !list->ShowsRow(p))
            return true;
    }
    return false;
}

// ReadDrag calls this once per drag, when the threshold is first passed.
void UIScrollList::StartDrag() {
    dragging_ = true;
    std::vector<UISelectable*> under;
    if (UIRect* c = Content.get()) c->object()->GetComponentsInChildren(under);
    for (UISelectable* s : under) s->CancelPress();
}

// Follows one press from start to release. While idle it looks for a press beginning inside the
// window; after that only the same mouse button or finger counts, even outside the window.
void UIScrollList::ReadDrag() {
    const Input& in = scene().input();
    Rect2 w = ScreenWindow();
    if (drag_ == Drag::None) {
        if (in.MouseDown(MouseButton::Left) && w.Contains(in.MousePosition())) {
            drag_ = Drag::Mouse;
            startY_ = in.MousePosition().y;
        }
        // The mouse is tried first and the loop stops at the first finger taken, so a single
        // pointer owns the drag.
        for (int i = 0; i < in.TouchCount() && drag_ == Drag::None; ++i) {
            const Touch& t = in.GetTouch(i);
            if (t.phase == TouchPhase::Began && w.Contains(t.position)) {
                drag_ = Drag::Finger;
                finger_ = t.fingerId;
                startY_ = t.position.y;
            }
        }
        dragging_ = false;
        // Refreshed in each idle pass and in the one that takes the press, so it holds the offset
        // from which the drag starts.
        startOffset_ = offset_;
    }
    float y = 0;
    bool over = false;
    if (drag_ == Drag::Mouse) {
        y = in.MousePosition().y;
        over = !in.MouseHeld(MouseButton::Left);
    } else if (drag_ == Drag::Finger) {
        const Touch* t = in.FindTouch(finger_);
        // A lost or cancelled finger ends the drag and leaves the offset where the last movement
        // put it.
        if (!t || t->phase == TouchPhase::Cancelled) {
            drag_ = Drag::None;
            return;
        }
        y = t->position.y;
        over = t->phase == TouchPhase::Ended;
    } else {
        return;
    }
    if (!dragging_ && std::fabs(y - startY_) > DragThreshold) StartDrag();
    // Screen pixels to the list's own units: the window's height on screen over its own.
    float scale = ViewHeight() > 0 ? w.height / ViewHeight() : 1;
    // Uses the whole travel since the press, not the step since the last frame, so a pointer
    // pulled past the end and back returns to the same offset. A window 300 units high shown at
    // 600 pixels has scale 2, so 50 pixels up add 25 units.
    if (dragging_ && scale > 0) SetScrollOffset(startOffset_ + (y - startY_) / scale);
    // Cleared last so that the movement in the release frame still counts.
    if (over) drag_ = Drag::None;
}

void UIScrollList::FollowFocus() {
    // Once per focus move: a page scrolled by Page Down stays where it was put.
    UISelectable* f = UISelectable::FocusedIn(scene());
    if (f == followed_) return;
    // Recorded before the tests below, so focus that leaves the content and later returns to the
    // same control is followed again.
    followed_ = f;
    UIRect* c = Content.get();
    if (!f || !f->FocusShown() || !c || !f->object()->IsChildOf(c->object())) return;
    Rect2 w = ScreenWindow(), s = f->ScreenRectNow();
    float scale = ViewHeight() > 0 ? w.height / ViewHeight() : 1;
    if (scale <= 0) return;
    // A control reaching 40 pixels above the window at scale 2 lowers the offset by 20. The top is
    // tested first, so a control taller than the window that sticks out at both ends is aligned by
    // its top.
    if (s.y + s.height > w.y + w.height)
        SetScrollOffset(offset_ - (s.y + s.height - (w.y + w.height)) / scale);
    else if (s.y < w.y)
        SetScrollOffset(offset_ + (w.y - s.y) / scale);
}

void UIScrollList::OnUpdate() {
    SetScrollOffset(offset_);  // the content may have grown or shrunk
    const UIModal* top = UIModal::Top(scene());
    // Under a modal panel the list takes no input. Dropping the drag means that a press still held
    // when the panel closes does not resume it; a new press is needed.
    if (top && top->Blocks(object())) {
        drag_ = Drag::None;
        return;
    }
    const Input& in = scene().input();
    Rect2 w = ScreenWindow();
    bool pointerIn = w.Contains(in.MousePosition());
    // A positive wheel value lowers the offset, towards the top of the list.
    if (pointerIn && in.MouseWheel().y != 0)
        SetScrollOffset(offset_ - in.MouseWheel().y * WheelStep);
    UISelectable* f = UISelectable::FocusedIn(scene());
    bool focusIn = f && Content.get() && f->object()->IsChildOf(Content->object());
    if (pointerIn || focusIn) {
        if (in.KeyRepeated(Key::PageDown)) SetScrollOffset(offset_ + ViewHeight());
        if (in.KeyRepeated(Key::PageUp)) SetScrollOffset(offset_ - ViewHeight());
    }
    // A running drag sets the offset from its own start, so it overrides wheel and page steps made
    // above in the same update. Focus comes last and has the final say in the update where it
    // moves.
    ReadDrag();
    FollowFocus();
}

}  // namespace wm
