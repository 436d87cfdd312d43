#pragma once
// The templates of the food field: a plain food item, a corpse piece and the floating points
// marker. An item is a root with the pulse animator, a body with the picture and the collider
// (a corpse piece adds a grandchild: the bead its dead worm's colour tints), every part tagged
// "Food" on the food layer.
// Tests build their food field with the same functions, so the two cannot drift apart.
#include "platform/render/material.hpp"
#include "platform/render/sprite.hpp"

namespace wm {

class Scene;
class SceneObject;

// The soft glow material food items and corpse pieces share.
MaterialPtr MakeFoodMaterial();

SceneObject* BuildFoodTemplate(Scene& scene, SceneObject* holder, SpritePtr sprite,
                               const MaterialPtr& material);
SceneObject* BuildCorpseTemplate(Scene& scene, SceneObject* holder, SpritePtr bead,
                                 const MaterialPtr& material);
// The "+points" text that floats up from a head.
SceneObject* BuildPointsMarkerTemplate(Scene& scene, SceneObject* holder);

}  // namespace wm
