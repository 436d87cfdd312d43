#pragma once
// The shop's coin tab: coins for watching a video advert, within the day's allowance.
#include "content/menu_panel_ui.hpp"

namespace wm {

class Game_Manager;

// The offer's card on `page`, its Watch button (WatchAdButton) asking for the advert.
void BuildCoinOffer(Scene& scene, SceneObject* page, const MenuLook& look, Game_Manager& game);

// "3 videos left today", "1 video left today", "No videos left today".
std::string AdsLeftText(int adsChance);

}  // namespace wm
