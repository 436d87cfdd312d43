#include "content/dialogs_ui.hpp"

#include <string>

#include "content/button_ui.hpp"
#include "meta/game_manager.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_text.hpp"

namespace wm {

namespace {

// The exit question depends on where it was asked: in a match it is about the match.
class ExitQuestion final : public Cloneable<ExitQuestion> {
  public:
    Ref<Game_Manager> game;
    Ref<UIText> title, question;
    void OnEnable() override {
        bool inMatch = game && game->Played;
        if (UIText* t = title.get()) t->SetText(inMatch ? "Leave the match?" : "Quit Wrigglemoor?");
        if (UIText* q = question.get())
            q->SetText(inMatch ? "Your worm and this match's length will be lost."
                               : "Your coins and your look are saved.");
    }
};

SceneObject* BuildExitMenu(Scene& scene, SceneObject* canvas, const MenuLook& look,
                           Game_Manager& game) {
    SceneObject* menu = BuildMenuRoot(scene, canvas, "ExitMenu", look.backdrop);
    SceneObject* panel = BuildPanel(scene, menu, look, {320, 150}, "");
    auto* q = menu->AddComponent<ExitQuestion>();
    q->game = &game;
    q->title = panel->GetChild(0)->GetComponent<UIText>();
    q->question = BuildLine(scene, panel, "Question", "", 12, kMenuQuietColor, {296, 34}, {0, -44});
    Ref<Game_Manager> g(&game);
    UIButton* yes = BuildButton(scene, panel, look.art, "Yes", "Yes", kSecondaryButton, {120, 34},
                                {0.5f, 0}, {-68, 28});
    yes->AddListener([g] {
        if (Game_Manager* m = g.get()) m->AnswerExit(true);
    });
    // Staying is the safe answer: Enter gives it.
    UIButton* no = BuildButton(scene, panel, look.art, "No", "No", kPrimaryButton, {120, 34},
                               {0.5f, 0}, {68, 28});
    no->IsDefault = true;
    no->AddListener([g] {
        if (Game_Manager* m = g.get()) m->AnswerExit(false);
    });
    return menu;
}

}  // namespace

void BuildDialogs(Scene& scene, SceneObject* canvas, const MenuLook& look, Game_Manager& game) {
    game.ExitMenu = BuildExitMenu(scene, canvas, look, game);
}

}  // namespace wm
