// The shop's frame and the dialogs on the real game: the shop opens from the main menu with
// its tab bar, one page per tab and the balance, and goes back by Back or Escape; every shop
// dialog (not enough coins, the five advert outcomes) says what happened and goes back to the
// shop by its button or the back key; the update offer shows over any menu until closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/game_manager.hpp"
#include "meta/menu.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_pointer.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_text.hpp"
#include "support/playable_game.hpp"

namespace wm {
namespace {

// Starts the real game and waits for the main menu before a test body runs. A failed ASSERT in
// SetUp makes the test framework skip the body, so the tests can use the game pointer without
// checking it.
class ShopDialogsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(g.ok);
        g.UseSplitClock();
        g.WaitForMainMenu();
        g.Frames(1);
        game = &g.controller();
    }
    static UIButton* Button(SceneObject* under, const std::string& name) {
        return test::PlayableGame::Button(under, name);
    }
    // Finds the title by position, as the first child of the menu's first child. Building a dialog
    // with something else in front of its title breaks this lookup.
    UIText* Title(SceneObject* menu) {
        return menu->GetChild(0)->GetChild(0)->GetComponent<UIText>();
    }
    Input& in() { return g.app->input(); }
    void Click(UIButton* b) { g.Click(b); }
    void PressKey(Key k) { g.PressKey(k); }

    test::PlayableGame g{31};
    Game_Manager* game = nullptr;
};

TEST_F(ShopDialogsTest, TheShopOpensWithItsTabsAndPagesAndGoesBack) {
    Click(Button(game->MainMenu.get(), "ShopButton"));
    ASSERT_EQ(game->ShownMenu(), game->ShopMenu.get());
    ASSERT_TRUE(game->ShopMenu->GetComponent<Menu>()->Backdrop());
    // The tab bar is child 0 of the same parent that holds the pages, so it stays in place while
    // the pages below it are switched.
    SceneObject* tabs = game->ShopChildMenu->GetChild(0);
    std::vector<std::string> names;
    for (SceneObject* t : tabs->Children()) {
        ASSERT_TRUE(t->GetComponent<UIButton>());
        names.push_back(t->Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"SkinsTab", "FacesTab", "ColoursTab",
                                               "BackgroundsTab", "FoodsTab", "CoinsTab"}));
    // Holds the addresses of the game's own fields, in the order of the tabs. The loop can then
    // tell the first page by its address: the skins page is shown and the other five are hidden.
    const Ref<SceneObject>* pages[] = {&game->SkinsMenu,      &game->FaceMenu, &game->ColorizerMenu,
                                       &game->BackgroundMenu, &game->FoodMenu, &game->CoinMenu};
    for (const Ref<SceneObject>* p : pages) {
        ASSERT_TRUE(*p);
        EXPECT_EQ((*p)->Parent(), game->ShopChildMenu.get());
        EXPECT_EQ((*p)->ActiveInHierarchy(), p == pages[0]) << (*p)->Name();
    }
    g.Frames(1);
    // Both searches must end at one button, so that a click on a tab looked up from the whole shop
    // reaches the tab bar.
    EXPECT_EQ(Button(game->ShopMenu.get(), "CoinsTab"), Button(tabs, "CoinsTab"));
    std::vector<UIText*> texts;
    game->ShopMenu->GetComponentsInChildren(texts);
    bool balance = false;
    // Any text on an object named "Value" will do, wherever it sits in the shop; 3000 is the
    // balance of a first start.
    for (UIText* t : texts) balance |= t->object()->Name() == "Value" && t->Text() == "3000";
    EXPECT_TRUE(balance) << "the shop shows the balance";

    Click(Button(game->ShopMenu.get(), "BackButton"));
    EXPECT_EQ(game->ShownMenu(), game->MainMenu.get());
    EXPECT_TRUE(game->InMainMenu());
    Click(Button(game->MainMenu.get(), "ShopButton"));
    PressKey(Key::Escape);
    EXPECT_EQ(game->ShownMenu(), game->MainMenu.get());
}

TEST_F(ShopDialogsTest, EveryShopDialogSaysWhatHappenedAndGoesBackToTheShop) {
    struct Case {
        // A pointer to a member, so the table names the field and the loop reads the dialog from
        // the running game.
        Ref<SceneObject> Game_Manager::*menu;
        const char* title;
        const char* button;
    } cases[] = {
        {&Game_Manager::NotEnoughCoinMenu, "Not enough coins", "OKButton"},
        {&Game_Manager::AdMenu_Maximum, "No more adverts today", "OKButton"},
        {&Game_Manager::AdMenu_Loading, "Loading the advert", "CancelButton"},
        {&Game_Manager::AdMenu_Failed, "No advert available", "OKButton"},
        {&Game_Manager::AdMenu_Closed, "Advert closed", "OKButton"},
        {&Game_Manager::AdMenu_Rewarded, "Coins added!", "GreatButton"},
    };
    for (const Case& c : cases) {
        SceneObject* dialog = (game->*c.menu).get();
        ASSERT_TRUE(dialog);
        SCOPED_TRACE(dialog->Name());
        game->OpenMenu(dialog);
        g.Frames(1);
        EXPECT_EQ(game->ShownMenu(), dialog);
        EXPECT_EQ(Title(dialog)->Text(), c.title);
        Click(Button(dialog, c.button));
        EXPECT_EQ(game->ShownMenu(), game->ShopMenu.get());
        // Opened a second time because the button has just closed it; the back key has to lead to
        // the shop as well.
        game->OpenMenu(dialog);
        PressKey(Key::Escape);
        EXPECT_EQ(game->ShownMenu(), game->ShopMenu.get());
    }
    std::vector<UIText*> texts;
    game->AdMenu_Rewarded->GetComponentsInChildren(texts, true);
    // Entry 1 is the line of text after the title. If fewer than two texts were found, at() throws
    // and the test fails instead of reading past the end.
    EXPECT_EQ(texts.at(1)->Text(), "+250 coins for watching. Thank you!");
}

TEST_F(ShopDialogsTest, TheUpdateOfferStaysOverOtherMenusUntilClosed) {
    game->OpenMenu(game->UpdateMenu.get());
    g.Frames(1);
    EXPECT_EQ(game->ShownMenu(), game->UpdateMenu.get());
    EXPECT_EQ(Title(game->UpdateMenu.get())->Text(), "Update available");
    EXPECT_FALSE(game->MainMenu->ActiveSelf()) << "the menus were hidden first";
    game->OpenMenu(game->SettingsMenu.get());
    EXPECT_TRUE(game->UpdateMenu->ActiveSelf()) << "another menu does not hide it";
    // While the offer is active it counts as the shown menu, although the settings menu has been
    // opened beneath it. Closing the offer below brings the settings menu to light.
    EXPECT_EQ(game->ShownMenu(), game->UpdateMenu.get());
    // The back key closes it and nothing else.
    PressKey(Key::Escape);
    EXPECT_FALSE(game->UpdateMenu->ActiveSelf());
    EXPECT_EQ(game->ShownMenu(), game->SettingsMenu.get());
    game->OpenMenu(game->MainMenu.get());
    // Switched on directly and not through OpenMenu, which would hide the main menu first. Closing
    // the offer must then leave the main menu showing.
    game->UpdateMenu->SetActive(true);
    g.Frames(1);
    Click(Button(game->UpdateMenu.get(), "LaterButton"));
    EXPECT_FALSE(game->UpdateMenu->ActiveSelf());
    EXPECT_EQ(game->ShownMenu(), game->MainMenu.get());
}

}  // namespace
}  // namespace wm
