#pragma once
// A sprite on a scene object, placed in the drawing order: how every part of the scene's
// content gets its picture.
#include "platform/render/material.hpp"
#include "platform/render/sprite.hpp"

namespace wm {

class SceneObject;
class SpriteRenderer;

// Adds a renderer with `sprite` on sorting layer `layer` at `order`; the material only when
// one is given.
SpriteRenderer* AddSprite(SceneObject* o, SpritePtr sprite, int layer, int order,
                          MaterialPtr material = {});

}  // namespace wm
