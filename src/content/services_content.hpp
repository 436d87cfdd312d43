#pragma once
// The services in the scene: the ad adapter on the desktop's house adverts (with their
// overlay) and the push-messaging service, which a desktop does not have.
#include "content/menu_panel_ui.hpp"

namespace wm {

class Game_Manager;
struct WormArt;

void SetUpServices(Scene& scene, SceneObject* templates, const WormArt& wormArt,
                   const MenuLook& look, Game_Manager& game);

}  // namespace wm
