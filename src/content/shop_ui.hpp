#pragma once
// The shop: a large panel with Back, the title and the coin balance, and its tab area
// (ShopChildMenu): the tab bar (child 0, one button per tab) and one page panel per tab.
#include "content/menu_panel_ui.hpp"

namespace wm {

class Game_Manager;
struct WormArt;

// Also the pages' contents: the worm previews (their segment templates under `templates`),
// the first cell of each item list, the page arrows, the action button and the buy question.
// The controller copies the cells when it starts.
void BuildShopFrame(Scene& scene, SceneObject* canvas, const MenuLook& look, Game_Manager& game,
                    const WormArt& wormArt, SceneObject* templates);

}  // namespace wm
