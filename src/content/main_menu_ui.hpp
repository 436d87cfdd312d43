#pragma once
// The main menu (the title, Play, Shop, Settings, the player's name and coins) and the name
// entry that a first start opens.
#include "content/menu_panel_ui.hpp"

namespace wm {

class Game_Manager;

// Both menus, handed to the controller; the main menu is the one shown at start. Returns the
// main menu's title.
UIText* BuildMainMenus(Scene& scene, SceneObject* canvas, const MenuLook& look, Game_Manager& game);

}  // namespace wm
