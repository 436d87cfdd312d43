#include "content/menus_ui.hpp"

#include "arena/in_game_notification.hpp"
#include "arena/worm_manager.hpp"
#include "content/leaderboard_ui.hpp"
#include "content/notification_ui.hpp"
#include "content/results_ui.hpp"
#include "content/ui_part.hpp"
#include "meta/game_manager.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_rect.hpp"

namespace wm {

namespace {
// Half the overlay's reference screen: the menus' sizes are a phone's.
constexpr Vec2 kMenuReference{640, 360};
// Over the match's overlay (the joystick, the notices).
constexpr int kMenuCanvasOrder = 10;
}  // namespace

MatchMenus BuildMatchMenus(Scene& scene, RenderBackend& backend, const SpritePtr& panel,
                           WormManager& arena, Game_Manager& game) {
    MatchMenus m;
    m.art = MakeMenuArt(backend);
    SceneObject* canvasObj = scene.CreateObject("MenuCanvas");
    auto* canvas = canvasObj->AddComponent<Canvas>();
    canvas->SetReferenceResolution(kMenuReference);
    canvas->SetSortingOrder(kMenuCanvasOrder);

    SceneObject* mainMenu = scene.CreateObject("MainMenu", canvasObj);
    AddFillRect(mainMenu);
    SceneObject* title = scene.CreateObject("Title", mainMenu);
    AddRect(title, {0.5f, 0}, {0.5f, 0}, {450, 30}, {0, 30});
    UIText* titleText =
        AddText(title, "<size=17><b>Wrigglemoor</b></size>\nclick or press Enter to play", 10,
                {0.85f, 0.93f, 1, 0.95f});
    titleText->SetShadow(true);
    m.title = titleText;

    SceneObject* inGame = scene.CreateObject("InGameMenu", canvasObj);
    AddFillRect(inGame);
    arena.leaderboard.LeaderboardListPanel = BuildLeaderboard(scene, inGame, panel);
    arena.Notification = BuildNotificationBanner(scene, inGame, m.art);
    inGame->SetActive(false);

    SceneObject* results = BuildResultsMenu(scene, canvasObj, m.art, panel, arena, game);

    game.MainMenu = mainMenu;
    game.InGameMenu = inGame;
    game.GameOverMenu = results;
    // The rows start blank; the arena blanked them when it was made, before it had them.
    arena.HideLeaderboard();
    return m;
}

}  // namespace wm
