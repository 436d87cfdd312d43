#pragma once
// The settings menu: the music and sound volumes on two sliders (with their levels in per
// cent), and Back to the main menu.
#include "content/menu_panel_ui.hpp"

namespace wm {

class Game_Manager;

void BuildSettingsMenu(Scene& scene, SceneObject* canvas, const MenuLook& look, Game_Manager& game);

}  // namespace wm
