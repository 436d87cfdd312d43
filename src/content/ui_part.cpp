/*
 * Adds rectangles and texts to scene objects and sets them up in one call, returning the new
 * component so that the caller can adjust it further.
 */
#include "content/ui_part.hpp"

#include "platform/scene/scene_object.hpp"
#include "platform/ui/ui_rect.hpp"

namespace wm {

UIRect* AddRect(SceneObject* o, Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 pos) {
    auto* r = o->AddComponent<UIRect>();
    r->SetAnchor(anchor);
    r->SetPivot(pivot);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(pos);
    return r;
}

UIRect* AddFillRect(SceneObject* o, float inset) {
    auto* r = o->AddComponent<UIRect>();
    r->SetAnchors({0, 0}, {1, 1});
    // Anchored to both corners, the size is relative to the parent's; an inset of 10 gives -20, 10
    // for each side.
    r->SetSizeDelta({-2 * inset, -2 * inset});
    r->SetAnchoredPosition({0, 0});
    return r;
}

UIText* AddText(SceneObject* o, const std::string& text, int fontSize, Color color, TextAlign align,
                bool bold) {
    auto* t = o->AddComponent<UIText>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetColor(color);
    t->SetAlign(align);
    t->SetBold(bold);
    return t;
}

}  // namespace wm
