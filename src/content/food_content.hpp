#pragma once
// The food field's scene content: the food template, each theme's corpse template, the two
// themes, the potion kinds, the coin picture and the floating points marker.
#include "content/food_art.hpp"

namespace wm {

class Scene;
class SceneObject;
class FoodManager;
class Game_Manager;

// Builds the templates (content/food_templates.hpp) under `templates` and fills in the food
// manager's and the controller's food settings.
FoodArt SetUpFoodContent(Scene& scene, RenderBackend& backend, SceneObject* templates,
                         FoodManager& food, Game_Manager& game);

}  // namespace wm
