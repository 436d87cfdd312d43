/*
 * Builds the start menu and the name entry on one canvas and stores both in the Game_Manager,
 * which their buttons call back into. The listeners hold the controller through a Ref and do
 * nothing once it is gone. In the name entry, the text field and the OK button lead to one shared
 * submit step, which passes the text to SetUsername and shows a message if it is refused. The
 * title's text is returned to the caller.
 */
#include "content/main_menu_ui.hpp"

#include <functional>
#include <string>

#include "content/button_ui.hpp"
#include "content/ui_part.hpp"
#include "meta/game_manager.hpp"
#include "platform/core/host.hpp"
#include "platform/math/curve.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_text.hpp"
#include "platform/ui/ui_text_field.hpp"

namespace wm {

namespace {

// As long as the longest rival nickname: the leaderboard's rows have room for it.
constexpr size_t kNameMaxLength = 15;

// Gives the text field the focus whenever the name entry is shown, so that typing goes there
// at once.
class FocusOnShow final : public Cloneable<FocusOnShow> {
  public:
    // Runs at each activation, so a name entry that is hidden and shown again takes the focus
    // again.
    void OnEnable() override {
        if (auto* s = object()->GetComponent<UISelectable>()) s->Select(false);
    }
};

// `name` serves twice: "Play" gives an object called PlayButton with the label "Play". The
// position is measured from the centre of the parent. The action gets a controller that was
// checked at the press, so it needs no check of its own.
UIButton* MenuButton(Scene& scene, SceneObject* parent, const MenuLook& look,
                     const std::string& name, const ButtonLook& kind, Vec2 size, Vec2 pos,
                     const std::function<void(Game_Manager&)>& action, Game_Manager& game) {
    UIButton* b =
        BuildButton(scene, parent, look.art, name + "Button", name, kind, size, {0.5f, 0.5f}, pos);
    b->AddListener([g = Ref<Game_Manager>(&game), action] {
        if (Game_Manager* m = g.get()) action(*m);
    });
    return b;
}

// A paint dot beside the shop's label whose colour keeps running through the looks on sale.
void BuildShopIcon(Scene& scene, SceneObject* shop, const MenuLook& look, Game_Manager& game) {
    // Child 0 is taken to be the label made by BuildButton. It moves 7 units right to make room
    // for the dot, which covers 10 to 22 units from the button's left edge.
    shop->GetChild(0)->GetComponent<UIRect>()->SetAnchoredPosition({7, 0});
    SceneObject* dot = scene.CreateObject("ShopColorizeIcon", shop);
    AddRect(dot, {0, 0.5f}, {0.5f, 0.5f}, {12, 12}, {16, 0});
    auto* image = dot->AddComponent<UIImage>();
    image->SetSprite(look.art.rounded);
    image->SetSlice(kRoundedBorderPixels, 6);
    image->SetRaycastTarget(false);
    game.ShopColorizeIcon = image;
    // The first and last colours are the same, so a colour that runs round the gradient passes
    // from end to start without a jump.
    game.ShopColorizeGrad = Gradient({{0, Color::Rgb(0x3DD6C6)},
                                      {0.33f, Color::Rgb(0x9B7BFF)},
                                      {0.66f, Color::Rgb(0xFFB347)},
                                      {1, Color::Rgb(0x3DD6C6)}});
}

// The root is the return value, so the title's text goes out through `titleOut`.
SceneObject* BuildMainMenu(Scene& scene, SceneObject* canvas, const MenuLook& look,
                           Game_Manager& game, UIText*& titleOut) {
    SceneObject* menu = BuildMenuRoot(scene, canvas, "MainMenu", look.lightShade);
    SceneObject* title = scene.CreateObject("Title", menu);
    AddRect(title, {0.5f, 1}, {0.5f, 1}, {460, 56}, {0, -34});
    UIText* t = AddText(title, "Wrigglemoor", 40, kMenuTextColor, TextAlign::MiddleCenter, true);
    t->SetShadow(true);
    titleOut = t;
    SceneObject* tagline = scene.CreateObject("Tagline", menu);
    AddRect(tagline, {0.5f, 1}, {0.5f, 1}, {460, 18}, {0, -88});
    AddText(tagline, "Eat, grow, and outlast the arena", 12, kMenuHeadingColor);

    game.PlayerNameInfo =
        BuildChip(scene, menu, look, "PlayerName", "PLAYER", {0, 1}, {150, 42}, {12, -12});
    game.CoinInfo = BuildChip(scene, menu, look, "Coins", "COINS", {1, 1}, {110, 42}, {-12, -12});

    UIButton* play = MenuButton(
        scene, menu, look, "Play", kPrimaryButton, {190, 46}, {0, -64},
        [](Game_Manager& g) { g.PlayGame(); }, game);
    // The default button is the one Enter presses, as the hint at the bottom says.
    play->IsDefault = true;
    // Shop and Settings are 91 wide and centred 49.5 to either side, so each covers 4 to 95 units
    // from the middle. That leaves a gap of 8 and lines their outer edges up with the 190-wide
    // Play button.
    UIButton* shop = MenuButton(
        scene, menu, look, "Shop", kSecondaryButton, {91, 34}, {-49.5f, -118},
        [](Game_Manager& g) {
            // Read at the press and not captured here, so the shop menu may be built after this
            // one; without one the button does nothing.
            if (g.ShopMenu) g.OpenMenu(g.ShopMenu.get());
        },
        game);
    BuildShopIcon(scene, shop->object(), look, game);
    MenuButton(
        scene, menu, look, "Settings", kSecondaryButton, {91, 34}, {49.5f, -118},
        [](Game_Manager& g) {
            if (g.SettingsMenu) g.OpenMenu(g.SettingsMenu.get());
        },
        game);
    // An invitation to friends, out of the way of the game's own choices.
    UIButton* share = BuildButton(scene, menu, look.art, "ShareGameButton", "Share",
                                  kSecondaryButton, {80, 26}, {1, 0}, {-54, 22});
    // Wired by hand because MenuButton anchors to the centre and derives the object's name from
    // the label, while this button sits in the lower right corner and its name differs from its
    // label.
    share->AddListener([g = Ref<Game_Manager>(&game)] {
        if (Game_Manager* m = g.get()) m->ShareGame();
    });
    SceneObject* hint = scene.CreateObject("Hint", menu);
    AddRect(hint, {0.5f, 0}, {0.5f, 0}, {460, 16}, {0, 8});
    // Esc is mentioned only where the program is able to quit.
    AddText(hint, ProgramCanQuit() ? "Enter: play     Esc: quit" : "Enter: play", 9,
            kMenuQuietColor);
    // The main menu is switched on here; the name entry gets no such call and stays as
    // BuildMenuRoot left it.
    menu->SetActive(true);
    return menu;
}

SceneObject* BuildLoginMenu(Scene& scene, SceneObject* canvas, const MenuLook& look,
                            Game_Manager& game) {
    SceneObject* menu = BuildMenuRoot(scene, canvas, "LoginMenu", look.backdrop);
    SceneObject* panel = BuildPanel(scene, menu, look, {330, 186}, "Choose your name");
    BuildLine(scene, panel, "Info", "Your rivals will see it on the leaderboard.", 11,
              kMenuQuietColor, {300, 16}, {0, -42});

    SceneObject* fieldObj = scene.CreateObject("NameField", panel);
    AddRect(fieldObj, {0.5f, 1}, {0.5f, 1}, {250, 34}, {0, -64});
    auto* box = fieldObj->AddComponent<UIImage>();
    box->SetSprite(look.art.cell);
    box->SetSlice(kCellBorderPixels, 8);
    auto* field = fieldObj->AddComponent<UITextField>();
    field->MaxLength = kNameMaxLength;
    SceneObject* textObj = scene.CreateObject("Text", fieldObj);
    AddFillRect(textObj, 10);
    field->TextGraphic = AddText(textObj, "", 16, kMenuTextColor, TextAlign::MiddleLeft, true);
    // The name is shown exactly as typed: with rich text on, markup in it would be taken as
    // formatting.
    field->TextGraphic->SetRichText(false);
    SceneObject* ph = scene.CreateObject("Placeholder", fieldObj);
    AddFillRect(ph, 10);
    field->PlaceholderGraphic =
        AddText(ph, "Type your name", 16, {0.5f, 0.58f, 0.68f, 1}, TextAlign::MiddleLeft);
    // Placed under the text and not under the field, so that it shares the text's left edge and
    // inset.
    SceneObject* caret = scene.CreateObject("Caret", textObj);
    AddRect(caret, {0, 0.5f}, {0, 0.5f}, {2, 20}, {0, 0});
    auto* caretImage = caret->AddComponent<UIImage>();
    caretImage->SetSprite(look.art.white);
    caretImage->SetColor(kMenuHeadingColor);
    field->CaretGraphic = caretImage;
    // Has to be on the field's own object, because that is where it looks for the selectable to
    // focus.
    fieldObj->AddComponent<FocusOnShow>();

    UIText* error =
        BuildLine(scene, panel, "Error", "", 11, kMenuWarningColor, {300, 16}, {0, -102});
    // The listeners outlive this function, so they hold Refs and check them at each call instead
    // of keeping plain pointers.
    Ref<UITextField> fieldRef(field);
    Ref<UIText> errorRef(error);
    Ref<Game_Manager> gameRef(&game);
    auto submit = [fieldRef, errorRef, gameRef] {
        Game_Manager* g = gameRef.get();
        UITextField* f = fieldRef.get();
        if (!g || !f) return;
        // SetUsername judges the name. A refusal shows the message, and an accepted name clears
        // whatever message was left.
        bool taken = g->SetUsername(f->Text());
        if (UIText* e = errorRef.get()) e->SetText(taken ? "" : "Type a name first.");
        // The OK button took the focus: typing goes back to the name.
        if (!taken) f->Select(false);
    };
    // Submitting from the field and pressing OK run the same check. The listener's own text is
    // ignored, as submit reads the field itself.
    field->AddSubmitListener([submit](const std::string&) { submit(); });
    // Any edit clears the message, so it does not linger over a name that has since changed.
    field->AddChangeListener([errorRef](const std::string&) {
        if (UIText* e = errorRef.get()) e->SetText("");
    });
    UIButton* ok = BuildButton(scene, panel, look.art, "OKButton", "OK", kPrimaryButton, {130, 34},
                               {0.5f, 0}, {0, 30});
    ok->IsDefault = true;
    ok->AddListener(submit);
    return menu;
}

}  // namespace

// `title` is filled in while the main menu is built. The text belongs to the scene, and the caller
// only borrows the pointer.
UIText* BuildMainMenus(Scene& scene, SceneObject* canvas, const MenuLook& look,
                       Game_Manager& game) {
    UIText* title = nullptr;
    game.MainMenu = BuildMainMenu(scene, canvas, look, game, title);
    game.LoginMenu = BuildLoginMenu(scene, canvas, look, game);
    return title;
}

}  // namespace wm
