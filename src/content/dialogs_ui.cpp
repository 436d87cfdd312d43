/*
 * Builds the dialogs and stores each in its field of the game controller, which is how the
 * controller can find them later. Most share one form, a title, a text and a single button, made
 * by BuildNotice; the exit question and the update offer have two buttons and their own builders.
 * The buttons hold no game logic: each press calls a controller method through a Ref that is
 * tested first.
 */
#include "content/dialogs_ui.hpp"

#include <string>

#include "content/button_ui.hpp"
#include "meta/game_manager.hpp"
#include "meta/prices.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_modal.hpp"
#include "platform/ui/ui_text.hpp"

namespace wm {

namespace {

// The exit question depends on where it was asked: in a match it is about the match.
class ExitQuestion final : public Cloneable<ExitQuestion> {
  public:
    Ref<Game_Manager> game;
    Ref<UIText> title, question;
    // The wording is chosen each time the dialog is enabled and does not change while it stays up.
    // Without a controller it reads as outside a match. The references are tested because
    // BuildExitMenu fills them in only after adding the component.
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
    // The title is left empty here because ExitQuestion writes it when the dialog is enabled.
    SceneObject* panel = BuildPanel(scene, menu, look, {320, 150}, "");
    auto* q = menu->AddComponent<ExitQuestion>();
    q->game = &game;
    // Relies on BuildPanel making the title the panel's first child. If another child came first,
    // the question's heading would go to the wrong object or find no text.
    q->title = panel->GetChild(0)->GetComponent<UIText>();
    q->question = BuildLine(scene, panel, "Question", "", 12, kMenuQuietColor, {296, 34}, {0, -44});
    Ref<Game_Manager> g(&game);
    // The two buttons are 120 wide with centres 68 either side of the middle, which leaves 16
    // between them and 32 to each edge of the 320 panel.
    UIButton* yes = BuildButton(scene, panel, look.art, "YesButton", "Yes", kSecondaryButton,
                                {120, 34}, {0.5f, 0}, {-68, 28});
    yes->AddListener([g] {
        if (Game_Manager* m = g.get()) m->AnswerExit(true);
    });
    // Staying is the safe answer: Enter gives it.
    UIButton* no = BuildButton(scene, panel, look.art, "NoButton", "No", kPrimaryButton, {120, 34},
                               {0.5f, 0}, {68, 28});
    no->IsDefault = true;
    no->AddListener([g] {
        if (Game_Manager* m = g.get()) m->AnswerExit(false);
    });
    return menu;
}

// A dialog with a title, a line or two of text and one button that runs `action` (the back
// key does the same).
using DialogAction = void (*)(Game_Manager&);
// The action is a plain function pointer, so a lambda passed here can capture nothing; it gets the
// controller as its argument at the press.
SceneObject* BuildNotice(Scene& scene, SceneObject* canvas, const MenuLook& look,
                         const std::string& name, const std::string& title, const std::string& text,
                         const std::string& button, DialogAction action, Game_Manager& game) {
    SceneObject* menu = BuildMenuRoot(scene, canvas, name, look.backdrop);
    SceneObject* panel = BuildPanel(scene, menu, look, {320, 150}, title);
    // At size 12 the 34 units of height hold two lines, not three, so longer wording needs a
    // taller box.
    BuildLine(scene, panel, "Text", text, 12, kMenuQuietColor, {290, 34}, {0, -44});
    // The object's name comes from the label, "Cancel" giving "CancelButton", so rewording a label
    // also renames the button.
    UIButton* ok = BuildButton(scene, panel, look.art, button + "Button", button, kPrimaryButton,
                               {140, 34}, {0.5f, 0}, {0, 28});
    ok->IsDefault = true;
    ok->AddListener([g = Ref<Game_Manager>(&game), action] {
        if (Game_Manager* m = g.get()) action(*m);
    });
    return menu;
}

// Offered over whatever is shown; Update opens the newer version's address, Later closes it.
SceneObject* BuildUpdateMenu(Scene& scene, SceneObject* canvas, const MenuLook& look,
                             Game_Manager& game) {
    SceneObject* menu = BuildMenuRoot(scene, canvas, "UpdateMenu", look.backdrop);
    // It holds back the menu under it; the controller answers its back key.
    menu->AddComponent<UIModal>();
    SceneObject* panel = BuildPanel(scene, menu, look, {320, 150}, "Update available");
    BuildLine(scene, panel, "Text", "A new version of Wrigglemoor\nis ready to download.", 12,
              kMenuQuietColor, {290, 34}, {0, -44});
    UIButton* update = BuildButton(scene, panel, look.art, "UpdateButton", "Update", kPrimaryButton,
                                   {120, 34}, {0.5f, 0}, {68, 28});
    update->IsDefault = true;
    // The listener only asks for the link; it does not close the dialog itself, as Later does
    // through CloseUpdateMenu.
    update->AddListener([g = Ref<Game_Manager>(&game)] {
        if (Game_Manager* m = g.get()) m->ForceUpdateLink();
    });
    UIButton* later = BuildButton(scene, panel, look.art, "LaterButton", "Later", kSecondaryButton,
                                  {120, 34}, {0.5f, 0}, {-68, 28});
    later->AddListener([g = Ref<Game_Manager>(&game)] {
        if (Game_Manager* m = g.get()) m->CloseUpdateMenu();
    });
    return menu;
}

}  // namespace

void BuildDialogs(Scene& scene, SceneObject* canvas, const MenuLook& look, Game_Manager& game) {
    game.ExitMenu = BuildExitMenu(scene, canvas, look, game);
    // ShopMenu is read at the press, not now, so the shop may be built after these dialogs.
    DialogAction shop = [](Game_Manager& m) { m.OpenMenu(m.ShopMenu.get()); };
    // Cancelling leaves nothing of the attempt behind: a video that loads later is not shown.
    DialogAction cancel = [](Game_Manager& m) { m.CancelWatchAd(); };
    game.NotEnoughCoinMenu = BuildNotice(
        scene, canvas, look, "NotEnoughCoinMenu", "Not enough coins",
        "Collect coins in matches, or watch an\nadvert in the shop's Coins tab.", "OK", shop, game);
    game.AdMenu_Maximum =
        BuildNotice(scene, canvas, look, "AdMenu_Maximum", "No more adverts today",
                    "You have watched all of today's adverts.\nCome back tomorrow for more coins.",
                    "OK", shop, game);
    // The one notice whose button does not lead to the shop: it calls off the advert being waited
    // for.
    game.AdMenu_Loading = BuildNotice(scene, canvas, look, "AdMenu_Loading", "Loading the advert",
                                      "Your video starts in a moment.", "Cancel", cancel, game);
    game.AdMenu_Failed =
        BuildNotice(scene, canvas, look, "AdMenu_Failed", "No advert available",
                    "No video could be loaded.\nPlease try again later.", "OK", shop, game);
    game.AdMenu_Closed =
        BuildNotice(scene, canvas, look, "AdMenu_Closed", "Advert closed",
                    "The video was closed before its end:\nno coins this time.", "OK", shop, game);
    // Only reports the reward, and its button just opens the shop. The amount is the same constant
    // the shop's offer shows, so the two texts agree.
    game.AdMenu_Rewarded = BuildNotice(
        scene, canvas, look, "AdMenu_Rewarded", "Coins added!",
        "+" + std::to_string(Prices::WatchAdCoinReward) + " coins for watching. Thank you!",
        "Great", shop, game);
    game.UpdateMenu = BuildUpdateMenu(scene, canvas, look, game);
}

}  // namespace wm
