#pragma once
// The menus: their own canvas over the match's overlay, laid out for a small reference screen
// so that the results' small headings stay readable on a phone, the focus navigator, and the
// menu panels the controller switches between: the main menu and the name entry, the match's
// overlay (the leaderboard and the notice banner), the results and the dialogs.
#include "content/menu_art.hpp"
#include "platform/render/backend.hpp"
#include "platform/render/sprite.hpp"
#include "platform/scene/ref.hpp"

namespace wm {

class Scene;
class WormManager;
class Game_Manager;
class UIText;
struct WormArt;

struct MatchMenus {
    MenuArt art;
    Ref<UIText> title;  // the main menu's invitation to play
};

// Builds the menus, hands the leaderboard, the banner and the results texts to the arena and
// the panels to the controller, and shows the main menu.
MatchMenus BuildMatchMenus(Scene& scene, RenderBackend& backend, const SpritePtr& panel,
                           const WormArt& wormArt, WormManager& arena, Game_Manager& game);

}  // namespace wm
