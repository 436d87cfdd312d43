#pragma once
// Draws a sprite at its object's place, rotated and scaled with it. The drawn size is the
// sprite's own size unless set explicitly; the object's scale multiplies either.
#include <optional>

#include "platform/core/ordered_list.hpp"
#include "platform/math/color.hpp"
#include "platform/render/material.hpp"
#include "platform/render/property_set.hpp"
#include "platform/render/sprite.hpp"
#include "platform/scene/component.hpp"

namespace wm {

class SpriteRenderer final : public Cloneable<SpriteRenderer, Component> {
  public:
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer& o);

    const SpritePtr& GetSprite() const { return sprite_; }
    void SetSprite(SpritePtr s) { sprite_ = std::move(s); }
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // Drawn size in local units (world units at scale 1).
    Vec2 Size() const;
    void SetSize(Vec2 s) { size_ = s; }
    // Extra factor on the drawn size that leaves the transform (and colliders) alone; the
    // food pulse animates it.
    float DrawScale() const { return drawScale_; }
    void SetDrawScale(float s) { drawScale_ = s; }
    int SortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(int l) { sortingLayer_ = l; }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int o) { sortingOrder_ = o; }
    const MaterialPtr& GetMaterial() const { return material_; }
    void SetMaterial(MaterialPtr m) { material_ = std::move(m); }
    // Tiled drawing: the drawn size is covered by copies of the sprite of this size (local
    // units), and only the copies in view are drawn. Zero turns tiling off.
    Vec2 TileSize() const { return tile_; }
    void SetTileSize(Vec2 t) { tile_ = t; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }

    void SetPropertyBlock(const PropertySet& p);
    void GetPropertyBlock(PropertySet& out) const { out = props_; }
    // The colour the material ends up drawing (colour, tinted where the material says so).
    Color FinalColor() const;
    uint64_t Sequence() const { return seq_; }

  protected:
    void OnAttach() override;
    void OnDetach() override;

  private:
    SpritePtr sprite_;
    Color color_ = Color::White();
    std::optional<Vec2> size_;
    float drawScale_ = 1;
    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
    MaterialPtr material_;
    PropertySet props_;
    Color tint_{0.5f, 0.5f, 0.5f, 0.5f};
    Vec2 tile_;
    bool enabled_ = true;
    uint64_t seq_ = 0;
    uint32_t listPlace_ = kNotListed;  // in the drawing's list of renderers
    friend class Graphics;
};

}  // namespace wm
