/*
 * Assembles the menus on a canvas of their own and connects them to the arena and the controller.
 * The shared art and the shade templates come first, because the builders after them take both
 * through the look. The main menus, settings, shop and dialogs follow, then the in-game overlay
 * and the results. The click listeners go on last, when the whole tree of buttons exists.
 */
#include "content/menus_ui.hpp"

#include <vector>

#include "arena/in_game_notification.hpp"
#include "arena/worm_manager.hpp"
#include "content/dialogs_ui.hpp"
#include "content/leaderboard_ui.hpp"
#include "content/main_menu_ui.hpp"
#include "content/notification_ui.hpp"
#include "content/pause_ui.hpp"
#include "content/results_ui.hpp"
#include "content/settings_ui.hpp"
#include "content/shop_ui.hpp"
#include "content/ui_part.hpp"
#include "meta/game_manager.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_focus_navigator.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"

namespace wm {

namespace {
// Half the overlay's reference screen: the menus' sizes are a phone's.
constexpr Vec2 kMenuReference{640, 360};
// Over the match's overlay (the joystick, the notices).
constexpr int kMenuCanvasOrder = 10;

// A white square stretched over its parent and tinted nearly black. The two templates differ only
// in name and alpha: 0.62 for the dark one and 0.28 for the light one.
SceneObject* Shade(Scene& scene, SceneObject* holder, const MenuArt& art, const char* name,
                   float alpha) {
    SceneObject* o = scene.CreateObject(name, holder);
    AddFillRect(o);
    auto* image = o->AddComponent<UIImage>();
    image->SetSprite(art.white);
    image->SetColor({0.01f, 0.02f, 0.04f, alpha});
    return o;
}
}  // namespace

MatchMenus BuildMatchMenus(Scene& scene, RenderBackend& backend, const SpritePtr& panel,
                           const WormArt& wormArt, WormManager& arena, Game_Manager& game) {
    MatchMenus m;
    m.art = MakeMenuArt(backend);
    SceneObject* canvasObj = scene.CreateObject("MenuCanvas");
    auto* canvas = canvasObj->AddComponent<Canvas>();
    canvas->SetReferenceResolution(kMenuReference);
    canvas->SetSortingOrder(kMenuCanvasOrder);

    SceneObject* navigator = scene.CreateObject("FocusNavigator", canvasObj);
    game.Navigator = navigator->AddComponent<UIFocusNavigator>();
    // The templates sit under an inactive holder outside the canvas, so they are not drawn
    // themselves and the button search further down does not reach them.
    SceneObject* templates = scene.CreateObject("MenuTemplates");
    templates->SetActive(false);
    MenuLook look{m.art, panel, Shade(scene, templates, m.art, "DarkBG", 0.62f),
                  Shade(scene, templates, m.art, "LightBG", 0.28f)};

    m.title = BuildMainMenus(scene, canvasObj, look, game);
    BuildSettingsMenu(scene, canvasObj, look, game);
    BuildShopFrame(scene, canvasObj, look, game, wormArt, templates);
    BuildDialogs(scene, canvasObj, look, game);

    SceneObject* inGame = scene.CreateObject("InGameMenu", canvasObj);
    AddFillRect(inGame);
    // Set before HideLeaderboard at the end, which needs the rows to be in place.
    arena.leaderboard.LeaderboardListPanel = BuildLeaderboard(scene, inGame, panel);
    arena.Notification = BuildNotificationBanner(scene, inGame, m.art);
    BuildPauseControls(scene, canvasObj, inGame, look, game);
    // Hidden only after its children are built; the controller gets it below as InGameMenu.
    inGame->SetActive(false);

    SceneObject* results = BuildResultsMenu(scene, canvasObj, m.art, panel, arena, game);

    game.InGameMenu = inGame;
    game.GameOverMenu = results;
    // Every menu button clicks.
    std::vector<UIButton*> buttons;
    // The flag takes in inactive objects too, without which the buttons of hidden menus would stay
    // silent. The search sees only what exists now: a button created later has to add its own
    // click sound.
    canvasObj->GetComponentsInChildren(buttons, true);
    for (UIButton* b : buttons)
        b->AddListener([g = Ref<Game_Manager>(&game)] {
            // The reference is resolved at each click, so a button pressed when the controller is
            // gone does nothing here.
            if (Game_Manager* m = g.get()) m->PlayClickSound();
        });
    // The rows start blank; the arena blanked them when it was made, before it had them.
    arena.HideLeaderboard();
    return m;
}

}  // namespace wm
