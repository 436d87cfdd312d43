#pragma once
// The rectangle of a screen-space element, laid out against its parent's rectangle.
//
// Anchors are points of the parent rectangle (0..1); when the two anchors differ the element
// stretches with its parent. The pivot is the point of the element's own rectangle (0..1)
// that the position refers to. The anchored position is the pivot's offset from the anchors'
// reference point. The object's local position is what the game moves; the layout keeps the
// anchored position when the parent (the screen) changes size, and picks up moves made by
// setting the object's position directly.
#include "platform/math/vec.hpp"
#include "platform/scene/component.hpp"

namespace wm {

struct Rect2 {
    float x = 0, y = 0, width = 0, height = 0;  // x, y = lower-left corner
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

class UIRect final : public Cloneable<UIRect, Component> {
  public:
    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchors(Vec2 min, Vec2 max);
    void SetAnchor(Vec2 both) { SetAnchors(both, both); }
    Vec2 Pivot() const { return pivot_; }
    void SetPivot(Vec2 p) { pivot_ = p; }
    // Size beyond the anchors' span (the whole size when the anchors coincide).
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 s) { sizeDelta_ = s; }
    void SetSize(Vec2 s);  // sets the size delta so that the rectangle has this size
    Vec2 AnchoredPosition();
    void SetAnchoredPosition(Vec2 p);

    // The rectangle in the object's own space (the pivot at the origin).
    Rect2 Rect() const;
    float Width() const { return Rect().width; }
    float Height() const { return Rect().height; }
    // Screen rectangle (pixels), ignoring rotation.
    Rect2 ScreenRect() const;

    // Places the object from its anchored position (the canvas calls it before drawing).
    void Layout();
    static Rect2 ParentRect(const SceneObject* o);

  private:
    Vec2 RefPoint(const Rect2& parent) const;
    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    Vec2 anchored_;
    Vec2 lastWritten_;
    Rect2 lastParent_;
    bool laidOut_ = false;
};

}  // namespace wm
