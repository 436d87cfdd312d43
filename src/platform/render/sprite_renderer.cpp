/*
 * Works out the size and colour a sprite is drawn with, and keeps the renderer registered with its
 * scene's Graphics while attached.
 */
#include "platform/render/sprite_renderer.hpp"

#include "platform/render/scene_draw.hpp"
#include "platform/scene/scene.hpp"

namespace wm {

// The sequence number and list place are left out, as they belong to one registration; OnAttach
// numbers the copy afresh.
SpriteRenderer::SpriteRenderer(const SpriteRenderer& o)
    : Cloneable(o),
      sprite_(o.sprite_),
      color_(o.color_),
      size_(o.size_),
      drawScale_(o.drawScale_),
      sortingLayer_(o.sortingLayer_),
      sortingOrder_(o.sortingOrder_),
      material_(o.material_),
      props_(o.props_),
      tint_(o.tint_),
      tile_(o.tile_),
      enabled_(o.enabled_) {}

Vec2 SpriteRenderer::Size() const {
    if (size_) return *size_;
    return sprite_ ? sprite_->size : Vec2{1, 1};
}

void SpriteRenderer::SetPropertyBlock(const PropertySet& p) {
    props_ = p;
    // A block without a tint leaves the previous one in force.
    if (auto t = p.Tint()) tint_ = *t;
}

Color SpriteRenderer::FinalColor() const {
    if (!material_ || !material_->tinted) return color_;
    // With the default tint of 0.5, a scale of 2 returns the plain colour.
    float k = material_->tintScale;
    return {color_.r * tint_.r * k, color_.g * tint_.g * k, color_.b * tint_.b * k,
            Clamp01(color_.a * tint_.a * k)};
}

void SpriteRenderer::OnAttach() {
    if (Graphics* g = scene().graphics()) {
        seq_ = g->NextSequence();
        g->Register(this);
    }
}

void SpriteRenderer::OnDetach() {
    if (Graphics* g = scene().graphics()) g->Unregister(this);
}

}  // namespace wm
