/*
 * Puts a picture on a scene object by adding a sprite renderer and setting its place in the
 * drawing order.
 */
#include "content/sprite_part.hpp"

#include <utility>

#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/scene_object.hpp"

namespace wm {

SpriteRenderer* AddSprite(SceneObject* o, SpritePtr sprite, int layer, int order,
                          MaterialPtr material) {
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SetSprite(std::move(sprite));
    r->SetSortingLayer(layer);
    r->SetSortingOrder(order);
    // Without a material the renderer keeps the one it has.
    if (material) r->SetMaterial(std::move(material));
    return r;
}

}  // namespace wm
