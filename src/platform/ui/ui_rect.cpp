/*
 * Converts between an element's anchors, pivot and size and the local position of its object.
 * Sizes are worked out on demand from the parent chain, while the position is stored on the
 * object. Layout and SetAnchoredPosition record the position they wrote and the parent rectangle
 * they used; the next Layout compares against that record to tell a move made elsewhere from its
 * own.
 */
#include "platform/ui/ui_rect.hpp"

#include <algorithm>

#include "platform/scene/scene_object.hpp"
#include "platform/ui/canvas.hpp"

namespace wm {

// The anchored position is read under the old anchors, which also takes in a direct move, and
// applied under the new ones. The offset is kept, not the place: with a centred parent 200 wide
// and offset 10, going from anchor 0.5 to 0 moves local x from 10 to -90.
void UIRect::SetAnchors(Vec2 min, Vec2 max) {
    Vec2 keep = AnchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    SetAnchoredPosition(keep);
}

void UIRect::SetSize(Vec2 s) {
    Rect2 p = ParentRect(object());
    // Inverse of Rect() for the parent's present size: anchors 0.25 to 0.75 in a parent 400 wide
    // already span 200, so a width of 150 stores -50.
    sizeDelta_ = {s.x - (anchorMax_.x - anchorMin_.x) * p.width,
                  s.y - (anchorMax_.y - anchorMin_.y) * p.height};
}

// Looks at the direct parent only. A parent with neither a UIRect nor a Canvas gives an empty
// rectangle, even if one sits higher up.
Rect2 UIRect::ParentRect(const SceneObject* o) {
    const SceneObject* p = o ? o->Parent() : nullptr;
    if (!p) return {};
    if (auto* r = p->GetComponent<UIRect>()) return r->Rect();
    if (auto* c = p->GetComponent<Canvas>()) return c->Rect();
    return {};
}

Rect2 UIRect::Rect() const {
    Rect2 p = ParentRect(object());
    float w = (anchorMax_.x - anchorMin_.x) * p.width + sizeDelta_.x;
    float h = (anchorMax_.y - anchorMin_.y) * p.height + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Rect2 UIRect::ScreenRect() const {
    Rect2 r = Rect();
    Vec3 lo = object()->TransformPoint({r.x, r.y, 0});
    Vec3 hi = object()->TransformPoint({r.x + r.width, r.y + r.height, 0});
    // A negative scale swaps the corners, so they are sorted to keep width and height from going
    // negative.
    float x0 = std::min(lo.x, hi.x), y0 = std::min(lo.y, hi.y);
    return {x0, y0, std::max(lo.x, hi.x) - x0, std::max(lo.y, hi.y) - y0};
}

Vec2 UIRect::RefPoint(const Rect2& p) const {
    // The pivot picks the point between the two anchors: anchors 0.2 and 0.8 with pivot 0.5 refer
    // to 0.5 of the parent.
    Vec2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
           anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {p.x + a.x * p.width, p.y + a.y * p.height};
}

Vec2 UIRect::AnchoredPosition() {
    Layout();
    return anchored_;
}

void UIRect::SetAnchoredPosition(Vec2 pos) {
    Rect2 p = ParentRect(object());
    anchored_ = pos;
    Vec2 local = RefPoint(p) + anchored_;
    object()->SetLocalPosition({local.x, local.y, object()->LocalPosition().z});
    lastWritten_ = local;
    lastParent_ = p;
    laidOut_ = true;
}

// Example with anchor 1, offset -20 and a centred parent growing from 200 to 300: the reference
// point goes from 100 to 150 and local x from 80 to 130. Had the object been set to 90 directly,
// the offset would first become 90 - 100 = -10, measured against the old parent because the move
// was made there, and x would end at 140.
void UIRect::Layout() {
    Rect2 p = ParentRect(object());
    Vec2 local = object()->LocalPosition().xy();
    // Someone moved the object: that move defines the anchored position.
    if (!laidOut_ || !(local == lastWritten_))
        anchored_ = local - RefPoint(laidOut_ ? lastParent_ : p);
    Vec2 next = RefPoint(p) + anchored_;
    if (!(next == local)) object()->SetLocalPosition({next.x, next.y, object()->LocalPosition().z});
    lastWritten_ = next;
    lastParent_ = p;
    laidOut_ = true;
}

}  // namespace wm
