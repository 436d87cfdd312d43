#pragma once
// The in-game food map: a square, translucent panel in the screen's lower right corner that
// stands for the whole arena (its edge is the arena's wall). Child 0 holds the food dots,
// child 1 is the player's marker; the food field puts death marks after them. The templates
// of a dot and of a death mark go under the scene's inactive template holder.
#include <memory>

#include "platform/render/backend.hpp"
#include "platform/ui/animator.hpp"

namespace wm {

class Scene;
class SceneObject;
class FoodManager;

// Side of the map at the 1280x720 reference, UI units: a cell of its 14 is 12 units.
inline constexpr float kFoodMapSize = 168;

// A death mark pops up large and faint, settles, then beats softly until it is removed.
std::shared_ptr<const AnimatorController> DeathMarkController();

// Builds the panel under `parent` and the two templates under `templates`, and hands all
// three to the food field.
SceneObject* BuildFoodMap(Scene& scene, SceneObject* parent, SceneObject* templates,
                          RenderBackend& backend, FoodManager& food);

}  // namespace wm
