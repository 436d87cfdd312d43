#pragma once
// A screen-space canvas: the root of a tree of UI elements drawn over the world. Its object
// sits at the screen's centre and is scaled so that a layout made for the reference
// resolution fits any window, so every element's world position is its screen position in
// pixels.
//
// By default the whole reference rectangle always fits (the smaller of the width and height
// ratios): a 16:9 layout in a 4:3 window keeps its sides and gains room above and below, and
// elements anchored to the edges follow the edges. Blending the two ratios instead (SetMatch)
// cuts the sides of a wide layout in a narrower window, which suits only layouts that keep
// everything near the centre or anchored to edges.
#include "platform/render/scene_draw.hpp"
#include "platform/scene/component.hpp"
#include "platform/ui/ui_rect.hpp"

namespace wm {

class UIScrollList;

class Canvas final : public Cloneable<Canvas>, public Overlay {
  public:
    Canvas() = default;
    Canvas(const Canvas& o);

    Vec2 ReferenceResolution() const { return reference_; }
    void SetReferenceResolution(Vec2 r) { reference_ = r; }
    // Blends the width and height ratios instead of fitting: 0 = match the width, 1 = match
    // the height.
    void SetMatch(float m) {
        match_ = m;
        fit_ = false;
    }
    // Back to fitting the whole reference rectangle (the default).
    void SetFit() { fit_ = true; }
    float ScaleFactor() const;
    int SortingOrder() const { return order_; }
    void SetSortingOrder(int o) { order_ = o; }

    // The canvas rectangle in its own units, centred on its object.
    Rect2 Rect() const;
    // Positions and scales the canvas for the current screen; every frame does it, drawn or
    // not, so that screen positions hold in headless runs too.
    void Place();
    // Place, then lay out every element; drawing does it.
    void Refresh();

    void OnCreate() override { Place(); }
    void OnUpdate() override { Place(); }

    int OverlayOrder() const override { return order_; }
    void DrawOverlay(Graphics& g) override;

  protected:
    void OnAttach() override;
    void OnDetach() override;

  private:
    Vec2 ScreenSize() const;
    void DrawTree(Graphics& g, SceneObject* o, const UIScrollList* rowsOf);
    Vec2 reference_{1280, 720};
    float match_ = 0.5f;
    bool fit_ = true;
    int order_ = 0;
};

}  // namespace wm
