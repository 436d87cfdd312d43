#pragma once
// The small dialogs over a dark backdrop: the exit confirmation (quit the game, or leave the
// match from the pause menu), the shop's "not enough coins", the five coin-advert outcomes
// (the waiting one cancels the attempt, the others go back to the shop) and the update offer
// (shown over any menu; its button opens the newer version's address).
#include "content/menu_panel_ui.hpp"

namespace wm {

class Game_Manager;

void BuildDialogs(Scene& scene, SceneObject* canvas, const MenuLook& look, Game_Manager& game);

}  // namespace wm
