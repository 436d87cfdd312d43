#pragma once
// The house advert on the screen: a full-screen overlay over every menu that presents one of
// the game's base skins (its colours and a waving worm wearing it) with the advert's
// countdown and a close control (CloseAdButton). It follows the house-advert provider: shown
// while an advert runs, and it tells the provider when the window loses the focus.
#include <memory>

#include "content/menu_panel_ui.hpp"

namespace wm {

class Game_Manager;
class HouseAdProvider;
struct WormArt;

void BuildHouseAdOverlay(Scene& scene, SceneObject* templates, const WormArt& wormArt,
                         const MenuLook& look, Game_Manager& game,
                         std::shared_ptr<HouseAdProvider> provider);

// The countdown's text: "Reward in 12 s" for a rewarded video, "Advert ends in 3 s" otherwise
// (whole seconds, rounded up).
std::string HouseAdCountdownText(bool rewarded, float secondsLeft);

}  // namespace wm
