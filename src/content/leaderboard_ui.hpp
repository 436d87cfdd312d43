#pragma once
// The leaderboard in the match's top-right corner: a titled panel with ten rows, each a
// "#rank. name" text (child 0) and a length (child 1).
#include "content/menu_art.hpp"
#include "platform/render/sprite.hpp"

namespace wm {

class Scene;
class SceneObject;

// Builds the panel under `parent`; returns the holder of the ten rows.
SceneObject* BuildLeaderboard(Scene& scene, SceneObject* parent, const SpritePtr& panel);

}  // namespace wm
