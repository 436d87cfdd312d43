#pragma once
// The results screen over the match that goes on behind it: a dimmed backdrop, the match's
// kills, length, rank, time survived and coins collected, and two buttons: Restart (a new
// match) and Home (back to the main menu).
#include "content/menu_art.hpp"
#include "platform/render/sprite.hpp"

namespace wm {

class Scene;
class SceneObject;
class WormManager;
class Game_Manager;

// Builds the results menu under `parent`, hands its five texts to the arena and binds the
// buttons; returns the menu (inactive).
SceneObject* BuildResultsMenu(Scene& scene, SceneObject* parent, const MenuArt& art,
                              const SpritePtr& panel, WormManager& arena, Game_Manager& game);

}  // namespace wm
