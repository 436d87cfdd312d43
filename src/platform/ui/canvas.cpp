/*
 * Fits a UI tree made for a reference size to the screen and draws it as an overlay. Place centres
 * and scales the canvas object, Refresh lays out the elements on top of that, and DrawOverlay
 * refreshes before it walks the tree. Without graphics the reference size stands in for the screen
 * and no overlay is registered.
 */
#include "platform/ui/canvas.hpp"

#include <cmath>

#include "platform/scene/scene.hpp"
#include "platform/ui/ui_graphic.hpp"
#include "platform/ui/ui_grid_layout.hpp"
#include "platform/ui/ui_scroll_list.hpp"

namespace wm {

// Copies the settings only. The Overlay base starts fresh, and the copy registers itself in its
// own OnAttach.
Canvas::Canvas(const Canvas& o)
    : Cloneable(o),
      Overlay(),
      reference_(o.reference_),
      match_(o.match_),
      fit_(o.fit_),
      order_(o.order_) {}

Vec2 Canvas::ScreenSize() const {
    if (Graphics* g = scene().graphics()) return g->ScreenSize();
    return reference_;
}

float Canvas::ScaleFactor() const {
    Vec2 s = ScreenSize();
    if (reference_.x <= 0 || reference_.y <= 0 || s.x <= 0 || s.y <= 0) return 1;
    if (fit_) return std::fmin(s.x / reference_.x, s.y / reference_.y);
    // Blended as logarithms so that opposite ratios cancel: 2 and 0.5 at match 0.5 give 1, where a
    // plain average would give 1.25.
    float lw = std::log2(s.x / reference_.x), lh = std::log2(s.y / reference_.y);
    return std::exp2(lw + (lh - lw) * match_);
}

Rect2 Canvas::Rect() const {
    Vec2 s = ScreenSize();
    float f = ScaleFactor();
    float w = s.x / f, h = s.y / f;
    return {-w * 0.5f, -h * 0.5f, w, h};
}

void Canvas::Place() {
    Vec2 s = ScreenSize();
    float f = ScaleFactor();
    SceneObject* o = object();
    Vec3 wantPos{s.x * 0.5f, s.y * 0.5f, 0};
    if (!(o->Position() == wantPos)) o->SetPosition(wantPos);
    if (!(o->LocalScale() == Vec3{f, f, 1})) o->SetLocalScale({f, f, 1});
}

void Canvas::Refresh() {
    Place();
    SceneObject* o = object();
    std::vector<UIGridLayout*> grids;
    o->GetComponentsInChildren(grids);
    // Grids go before the rectangles, so that the layout pass below works from what they arranged.
    for (UIGridLayout* grid : grids) grid->Arrange();
    std::vector<UIRect*> rects;
    o->GetComponentsInChildren(rects, true);
    for (UIRect* r : rects) r->Layout();
}

void Canvas::DrawTree(Graphics& g, SceneObject* o, const UIScrollList* rowsOf) {
    if (!o->ActiveInHierarchy()) return;
    if (rowsOf && !rowsOf->ShowsRow(o)) return;
    std::vector<UIGraphic*> gs;
    o->GetComponents(gs);
    for (UIGraphic* x : gs)
        if (x->Enabled()) x->Draw(g, *this);
    // A scrolling list's rows show only inside its window.
    const UIScrollList* list = nullptr;
    if (o->Parent())
        if (auto* l = o->Parent()->GetComponent<UIScrollList>();
            l && l->Content.get() && l->Content->object() == o)
            list = l;
    // The list is passed on only when o is its content, so ShowsRow is asked about the content's
    // direct children and not about the parts inside a row.
    for (SceneObject* k : o->Children()) DrawTree(g, k, list);
}

void Canvas::DrawOverlay(Graphics& g) {
    if (!object()->ActiveInHierarchy()) return;
    Refresh();
    DrawTree(g, object(), nullptr);
}

void Canvas::OnAttach() {
    if (Graphics* g = scene().graphics()) g->Register(static_cast<Overlay*>(this));
}

void Canvas::OnDetach() {
    if (Graphics* g = scene().graphics()) g->Unregister(static_cast<Overlay*>(this));
}

}  // namespace wm
