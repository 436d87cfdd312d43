/*
 * Answers pointer questions from a layout brought up to date on the spot, so the result does not
 * wait for the next drawing. PointerOverUI walks down from each canvas through Covers, which asks
 * LaidOutScreenRect for the rectangles it tests. These queries therefore write: they place
 * canvases, arrange grids and move objects.
 */
#include "platform/ui/ui_pointer.hpp"

#include <vector>

#include "platform/scene/scene.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_graphic.hpp"
#include "platform/ui/ui_grid_layout.hpp"

namespace wm {

Rect2 LaidOutScreenRect(UIRect& rect) {
    std::vector<UIRect*> chain;
    Canvas* canvas = nullptr;
    for (SceneObject* o = rect.object(); o; o = o->Parent()) {
        if (auto* r = o->GetComponent<UIRect>()) chain.push_back(r);
        // The nearest canvas ends the climb; a UIRect on the canvas object itself has already
        // joined the chain.
        if ((canvas = o->GetComponent<Canvas>())) break;
    }
    if (canvas) canvas->Place();
    // Parents first: a child's place depends on its parent's rectangle, and a grid's cell on
    // the grid.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        SceneObject* parent = (*it)->object()->Parent();
        // The grid must run before this element's Layout, since Arrange sets the anchors, size and
        // position that Layout then works from.
        if (auto* grid = parent ? parent->GetComponent<UIGridLayout>() : nullptr) grid->Arrange();
        (*it)->Layout();
    }
    return rect.ScreenRect();
}

namespace {
// An inactive object rules out its whole subtree. Children are tested even when the parent misses
// the point, because they may reach outside its rectangle.
bool Covers(SceneObject* o, Vec2 p) {
    if (!o->ActiveInHierarchy()) return false;
    std::vector<UIGraphic*> graphics;
    o->GetComponents(graphics);
    for (UIGraphic* g : graphics)
        if (g->Enabled() && g->RaycastTarget())
            if (auto* r = o->GetComponent<UIRect>(); r && LaidOutScreenRect(*r).Contains(p))
                return true;
    for (SceneObject* child : o->Children())
        if (Covers(child, p)) return true;
    return false;
}
}  // namespace

bool PointerOverUI(const Scene& scene, Vec2 screenPoint) {
    std::vector<Canvas*> canvases;
    scene.FindAll(canvases);
    for (Canvas* c : canvases)
        if (Covers(c->object(), screenPoint)) return true;
    return false;
}

}  // namespace wm
