#pragma once
// The shop's frame: a large panel with Back, the title and the coin balance, and its tab area
// (ShopChildMenu): the tab bar (child 0, one button per tab) and one empty page panel per tab,
// which the shop fills with its items.
#include "content/menu_panel_ui.hpp"

namespace wm {

class Game_Manager;

void BuildShopFrame(Scene& scene, SceneObject* canvas, const MenuLook& look, Game_Manager& game);

}  // namespace wm
