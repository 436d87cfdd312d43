#pragma once
// The match's own overlay: the potion bars and the food map, shown while a match runs and
// hidden in the menus (the bars and the map hold nothing worth showing there).
#include "content/food_art.hpp"
#include "platform/render/backend.hpp"
#include "platform/scene/component.hpp"

namespace wm {

class Scene;
class SceneObject;
class WormManager;
class FoodManager;

// Keeps the overlay's holder active exactly while the arena plays a match.
class MatchHudVisibility final : public Cloneable<MatchHudVisibility> {
  public:
    Ref<WormManager> arena;
    Ref<SceneObject> hud;
    void OnUpdate() override;
};

// Builds the holder under `canvas` with the potion panel and the food map, hands them to the
// arena and the food field, and puts the visibility on the canvas.
SceneObject* BuildMatchHud(Scene& scene, SceneObject* canvas, SceneObject* templates,
                           RenderBackend& backend, const FoodArt& foodArt, WormManager& arena,
                           FoodManager& food);

}  // namespace wm
