#include "content/pause_ui.hpp"

#include "content/button_ui.hpp"
#include "content/ui_part.hpp"
#include "meta/game_manager.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"

namespace wm {

namespace {
// Under the leaderboard (8 from the corner, 155 high), clear of the notices in the middle.
constexpr Vec2 kPauseButtonPos{-25, -188};
constexpr float kPauseButtonSide = 34;

void BuildPauseButton(Scene& scene, SceneObject* inGame, const MenuLook& look, Game_Manager& game) {
    UIButton* b = BuildButton(scene, inGame, look.art, "PauseButton", "", kSecondaryButton,
                              {kPauseButtonSide, kPauseButtonSide}, {1, 1}, kPauseButtonPos);
    // Two upright bars: the pause sign.
    for (float x : {-5.0f, 5.0f}) {
        SceneObject* bar = scene.CreateObject("Bar", b->object());
        AddRect(bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {5, 15}, {x, 0});
        auto* image = bar->AddComponent<UIImage>();
        image->SetSprite(look.art.white);
        image->SetColor(kMenuTextColor);
        image->SetRaycastTarget(false);
    }
    b->AddListener([g = Ref<Game_Manager>(&game)] {
        if (Game_Manager* m = g.get()) m->PauseGame();
    });
}

SceneObject* BuildPausedMenu(Scene& scene, SceneObject* canvas, const MenuLook& look,
                             Game_Manager& game) {
    SceneObject* menu = BuildMenuRoot(scene, canvas, "PausedMenu", look.backdrop);
    SceneObject* panel = BuildPanel(scene, menu, look, {300, 166}, "Paused");
    BuildLine(scene, panel, "Info", "Your worm drifts on its own until you come back.", 11,
              kMenuQuietColor, {280, 16}, {0, -44});
    Ref<Game_Manager> g(&game);
    UIButton* resume = BuildButton(scene, panel, look.art, "ResumeButton", "Resume", kPrimaryButton,
                                   {180, 38}, {0.5f, 1}, {0, -88});
    resume->IsDefault = true;
    resume->AddListener([g] {
        if (Game_Manager* m = g.get()) m->ResumeToMatch();
    });
    UIButton* leave = BuildButton(scene, panel, look.art, "LeaveButton", "Leave match",
                                  kSecondaryButton, {180, 32}, {0.5f, 1}, {0, -134});
    leave->AddListener([g] {
        if (Game_Manager* m = g.get()) m->ConfirmExit();
    });
    return menu;
}
}  // namespace

void BuildPauseControls(Scene& scene, SceneObject* canvas, SceneObject* inGame,
                        const MenuLook& look, Game_Manager& game) {
    BuildPauseButton(scene, inGame, look, game);
    game.PausedMenu = BuildPausedMenu(scene, canvas, look, game);
}

}  // namespace wm
