// The shop on the real game: the buy dialog's texts, the cells built at start (the face list's
// sections and blanks, the palette, the background and food cards), tabs and paging, the
// action button's states, buying with enough and too few coins, putting items to use, the
// look editors and their prices, and what a purchase leaves after the program starts again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "arena/worm_manager.hpp"
#include "food/food_records.hpp"
#include "meta/game_manager.hpp"
#include "meta/shop_page.hpp"
#include "platform/audio/audio_device.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_grid_layout.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_text.hpp"
#include "support/playable_game.hpp"
#include "worm/worm.hpp"
#include "worm/worm_preview.hpp"

namespace wm {
namespace {

namespace fs = std::filesystem;
using test::PlayableGame;

// Needs no running game: the texts depend on the page's type and total cost, which are all the
// test sets.
TEST(ShopPageTexts, TheBuyQuestionAndTitlePerTab) {
    struct Case {
        ShopPanelType type;
        const char* info;
        const char* title;
    };
    // The last entry casts 7, which is none of the tabs above, to the tab type. Such a page must
    // give two empty texts.
    const Case cases[] = {
        {ShopPanelType::Skins, "Unlock this Skin with\n<color=#FFAE00FF>250</color> Coin?",
         "Unlock"},
        {ShopPanelType::Background,
         "Unlock this Background with\n<color=#FFAE00FF>250</color> Coin?", "Unlock"},
        {ShopPanelType::Foods, "Unlock this Food with\n<color=#FFAE00FF>250</color> Coin?",
         "Unlock"},
        {ShopPanelType::Colorizer, "Change Colors with\n<color=#FFAE00FF>250</color> Coin?",
         "Change Color"},
        {ShopPanelType::Faces, "Change Face with\n<color=#FFAE00FF>250</color> Coin?",
         "Change Face"},
        {static_cast<ShopPanelType>(7), "", ""},
    };
    for (const Case& c : cases) {
        ShopPage page;
        page.Type = c.type;
        page.TotalCost = 250;
        EXPECT_EQ(page.GetBuyInfo(), c.info);
        EXPECT_EQ(page.GetBuyTitle(), c.title);
    }
}

TEST(ShopPageTexts, ChangingTabsStartsAfreshAndTheSameTabKeepsItsPage) {
    ShopPage page;
    page.PageIndex = 4;
    page.ValueChanged = true;
    page.TotalCost = 300;
    // A new page starts on the skins tab, so asking for skins is no change: the call returns false
    // and leaves the page index, the change mark and the cost alone.
    EXPECT_FALSE(page.ChangePage(ShopPanelType::Skins));
    EXPECT_EQ(page.PageIndex, 4);
    EXPECT_TRUE(page.ValueChanged);
    EXPECT_EQ(page.TotalCost, 300);
    // A real change of tab returns true and clears all three, so a price worked out on one tab
    // cannot be charged on another.
    EXPECT_TRUE(page.ChangePage(ShopPanelType::Faces));
    EXPECT_EQ(page.Type, ShopPanelType::Faces);
    EXPECT_EQ(page.PageIndex, 0);
    EXPECT_FALSE(page.ValueChanged);
    EXPECT_EQ(page.TotalCost, 0);
}

// Brings the real game to the main menu and offers the shop's controls as short calls. Most of
// them click buttons as a player would, so paging, pricing and buying run through the game's own
// listeners.
class ShopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(g.ok);
        g.UseSplitClock();
        g.WaitForMainMenu();
        g.Frames(1);
        game = &g.controller();
    }
    UIButton* Button(SceneObject* under, const std::string& name) {
        return PlayableGame::Button(under, name);
    }
    void OpenShop() {
        g.Click(Button(game->MainMenu.get(), "ShopButton"));
        ASSERT_EQ(game->ShownMenu(), game->ShopMenu.get());
    }
    void Tab(const char* name) { g.Click(Button(game->ShopMenu.get(), name)); }
    void Next() { g.Click(Button(game->ShopMenu.get(), "NextPageButton")); }
    void Prev() { g.Click(Button(game->ShopMenu.get(), "PrevPageButton")); }
    // Presses the one button whose job changes with the page: it opens the buy dialog for
    // something with a price and puts an owned item to use directly.
    void Action() { g.Click(game->BuyButtonComp.get()); }
    // The label hangs under a holder that is switched off when the page has nothing to offer.
    // Tests therefore check the holder's state as well as the text.
    SceneObject* LabelHolder() { return game->BuyButton->GetChild(1); }
    std::string Label() { return LabelHolder()->GetChild(0)->GetComponent<UIText>()->Text(); }
    // The cells of a paged list that are shown (child 0 is the list's frame).
    std::vector<int> ShownCells(SceneObject* list) {
        // Returns child positions, not item numbers. The frame takes position 0, so item 10 is
        // reported as 11.
        std::vector<int> shown;
        for (int i = 1; i < list->ChildCount(); ++i)
            if (list->GetChild(i)->ActiveSelf()) shown.push_back(i);
        return shown;
    }
    const SpritePtr& Floor() {
        return game->BackgroundImage->GetComponent<SpriteRenderer>()->GetSprite();
    }
    // Tests whether the name of the last sound begins with "unlock_". A later click sound replaces
    // that name, so this has to be asked before anything else plays.
    bool UnlockSoundPlaying() { return g.app->audio().LastPlayedName().rfind("unlock_", 0) == 0; }

    PlayableGame g{41};
    Game_Manager* game = nullptr;
};

TEST_F(ShopTest, TheFaceListHasASectionPerKindEachStartingItsOwnRow) {
    // 6 eyes, 5 mouths, 6 faces: a header row, the eyes (a full row), a header, the mouths and
    // one blank, a header, the faces.
    SceneObject* list = game->FaceListPanel.get();
    ASSERT_EQ(game->EyeImages.size(), 6u);
    ASSERT_EQ(game->MouthImages.size(), 5u);
    ASSERT_EQ(game->FaceImages.size(), 6u);
    // Six rows of six: header, six eyes, header, five mouths and a blank, header, six faces.
    ASSERT_EQ(list->ChildCount(), 36);
    // A blank is a real cell whose three pictures are all clear. It has to exist, because the grid
    // places cells by their order and a missing one would pull the later ones forward.
    auto blank = [&](int i) {
        SceneObject* cell = list->GetChild(i);
        for (int c = 0; c < 3; ++c)
            if (!(cell->GetChild(c)->GetComponent<UIImage>()->GetColor() == Color::Clear()))
                return false;
        return true;
    };
    auto picture = [&](int i) {
        return list->GetChild(i)->GetChild(2)->GetComponent<UIImage>()->GetSprite();
    };
    std::vector<int> blanks;
    for (int i = 0; i < list->ChildCount(); ++i)
        if (blank(i)) blanks.push_back(i);
    // Cells 0 to 5, 12 to 17 and 24 to 29 are the header rows. Cell 23 fills up the mouth row,
    // whose five mouths take 18 to 22.
    EXPECT_EQ(blanks, (std::vector<int>{0, 1, 2, 3, 4, 5, 12, 13, 14, 15, 16, 17, 23, 24, 25, 26,
                                        27, 28, 29}));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(picture(6 + i), game->EyeImages[i]) << i;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(picture(18 + i), game->MouthImages[i]) << i;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(picture(30 + i), game->FaceImages[i]) << i;
    // The labels sit on the third cell of their rows, half a cell and a gap to the right.
    const UIGridLayout* grid = game->EyeScrollPanel.get();
    // Half the step from one column to the next. A cell 100 wide with a gap of 10 would give 55,
    // which moves a label from the third of six columns to the middle of the row.
    float w = grid->CellSize.x * 0.5f + grid->Spacing.x * 0.5f;
    const char* labels[] = {"EYES", "MOUTH", "FACES"};
    int headerStarts[] = {0, 12, 24};
    for (int h = 0; h < 3; ++h) {
        SceneObject* third = list->GetChild(headerStarts[h] + 2);
        // The usual three pictures and the label as a fourth child, which is what marks a header's
        // third cell.
        ASSERT_EQ(third->ChildCount(), 4) << labels[h];
        SceneObject* label = third->GetChild(3);
        EXPECT_EQ(label->GetComponentInChildren<UIText>(true)->Text(), labels[h]);
        EXPECT_EQ(label->GetComponent<UIRect>()->AnchoredPosition(), (Vec2{w, 0}));
    }
}

TEST(ShopFaceList, BlanksCompleteTheEyeRow) {
    struct Case {
        size_t eyes;
        int blanks;
    };
    // Blanks bring the eyes up to a multiple of six: 7 needs 5 to make 12, 8 needs 4, and 1 needs
    // 5. With 12 the row is already full, and no empty row may be added.
    for (Case c : {Case{7, 5}, Case{8, 4}, Case{12, 0}, Case{1, 5}}) {
        SCOPED_TRACE(c.eyes);
        PlayableGame g(5);
        ASSERT_TRUE(g.ok);
        Game_Manager& game = g.controller();
        std::vector<SpritePtr> eyes;
        // Repeats the game's own pictures in turn to reach the wanted number, so eye 7 shows the
        // same picture as eye 1.
        for (size_t i = 0; i < c.eyes; ++i)
            eyes.push_back(game.EyeImages[i % game.EyeImages.size()]);
        // Must happen before the wait for the main menu, since the face list is built from these
        // pictures during the start. Each case needs a new game for the same reason.
        game.EyeImages = eyes;
        g.WaitForMainMenu();
        SceneObject* list = game.FaceListPanel.get();
        int eyeCells = static_cast<int>(c.eyes);
        // The mouth header starts right after the eyes and their blanks, on a new row.
        SceneObject* mouthHeader = list->GetChild(6 + eyeCells + c.blanks + 2);
        ASSERT_EQ(mouthHeader->ChildCount(), 4);
        EXPECT_EQ(mouthHeader->GetChild(3)->GetComponentInChildren<UIText>(true)->Text(), "MOUTH");
        EXPECT_EQ((6 + eyeCells + c.blanks) % 6, 0);
        // After the eye section come a header, five mouths with one blank, a header and six faces.
        // For 7 eyes that makes 18 + 6 + 6 + 6 + 6 = 42 cells.
        EXPECT_EQ(list->ChildCount(), 6 + eyeCells + c.blanks + 6 + 5 + 1 + 6 + 6);
    }
}

TEST_F(ShopTest, CellsOfEveryListShowTheirItemsAndClickOnlyTheirOwn) {
    SceneObject* ground = game->GroundListPanel.get();
    ASSERT_EQ(ground->ChildCount(), 1 + static_cast<int>(game->Backgrounds.size()));
    ASSERT_EQ(game->Backgrounds.size(), 11u);
    for (size_t i = 0; i < game->Backgrounds.size(); ++i) {
        // One further on than the item, because the list's frame is child 0. The card shows the
        // same background in two pictures, and both are checked.
        SceneObject* cell = ground->GetChild(static_cast<int>(i) + 1);
        EXPECT_EQ(cell->GetChild(0)->GetComponent<UIImage>()->GetSprite(),
                  game->Backgrounds[i].Image);
        EXPECT_EQ(cell->GetChild(1)->GetComponent<UIImage>()->GetSprite(),
                  game->Backgrounds[i].Image);
    }
    SceneObject* food = game->FoodListPanel.get();
    ASSERT_EQ(food->ChildCount(), 1 + static_cast<int>(game->FoodThemes.size()));
    for (size_t i = 0; i < game->FoodThemes.size(); ++i)
        EXPECT_EQ(food->GetChild(static_cast<int>(i) + 1)
                      ->GetChild(0)
                      ->GetComponent<UIImage>()
                      ->GetSprite(),
                  game->FoodThemes[i]->Thumbnail);
    SceneObject* palette = game->ColorizerPanel.get();
    // The palette has no frame child, so swatch and colour share an index, unlike in the
    // background and food lists.
    ASSERT_EQ(palette->ChildCount(), static_cast<int>(game->TailColorsPallete.size()));
    for (int i = 0; i < palette->ChildCount(); ++i) {
        SceneObject* cell = palette->GetChild(i);
        EXPECT_EQ(cell->GetComponent<UIImage>()->GetColor(), game->TailColorsPallete[i]);
        // Exactly one listener: with two, a click would add the colour twice.
        EXPECT_EQ(cell->GetComponent<UIButton>()->ListenerCount(), 1u) << i;
        EXPECT_TRUE(cell->ActiveSelf());
    }
    SceneObject* faces = game->FaceListPanel.get();
    for (int i = 0; i < faces->ChildCount(); ++i) {
        auto* b = faces->GetChild(i)->GetComponent<UIButton>();
        // A cell that cannot be pressed must have no listener, and one that can must have exactly
        // one.
        EXPECT_EQ(b->ListenerCount(), b->Enabled() ? 1u : 0u) << i;
    }

    // Clicking the palette's fourth swatch and the face list's third mouth edit the previews.
    OpenShop();
    Tab("ColoursTab");
    g.Click(palette->GetChild(3)->GetComponent<UIButton>());
    const WormSkin& painted = game->WormPreview_Colorizer->Skin;
    // The look in use has a single colour and a click on a swatch appends to it, so the new colour
    // is the second one.
    ASSERT_EQ(painted.Colors.size(), 2u);
    EXPECT_EQ(painted.Colors[1], game->TailColorsPallete[3]);
    Tab("FacesTab");
    // The mouths begin at cell 18, after a header row, the eye row and another header row, so cell
    // 20 is mouth 2.
    game->FaceListPanel->GetChild(20)->GetComponent<UIButton>()->Click();
    EXPECT_EQ(game->WormPreview_Faces->Skin.MouthImage, game->MouthImages[2]);
}

TEST_F(ShopTest, ArrowsWrapRoundAndATabOpenedAgainKeepsItsPage) {
    OpenShop();
    Tab("BackgroundsTab");
    SceneObject* ground = game->GroundListPanel.get();
    EXPECT_EQ(game->MainShopPage.Type, ShopPanelType::Background);
    EXPECT_EQ(ShownCells(ground), std::vector<int>{1});
    // One step back from page 0 goes to the last of the 11 backgrounds, index 10, and the next
    // step forward returns to 0.
    Prev();
    EXPECT_EQ(game->MainShopPage.PageIndex, 10);
    EXPECT_EQ(ShownCells(ground), std::vector<int>{11});
    Next();
    EXPECT_EQ(game->MainShopPage.PageIndex, 0);
    Next();
    Next();
    EXPECT_EQ(ShownCells(ground), std::vector<int>{3});
    // Opening the tab that is already open must not reset the page: the index stays 2, and the
    // counter, which counts from one, reads 3.
    Tab("BackgroundsTab");
    EXPECT_EQ(game->MainShopPage.PageIndex, 2);
    EXPECT_EQ(ShownCells(ground), std::vector<int>{3});
    EXPECT_EQ(game->ShopPageCounter->Text(), "3 / 11");

    // The coin tab hides the action button and the arrows and leaves the page as it was.
    Tab("CoinsTab");
    EXPECT_FALSE(game->BuyButton->ActiveSelf());
    EXPECT_FALSE(game->PageArrows->ActiveSelf());
    EXPECT_EQ(game->MainShopPage.Type, ShopPanelType::Background);
    EXPECT_EQ(game->MainShopPage.PageIndex, 2);
    SceneObject* bar = game->ShopChildMenu->GetChild(0);
    // The coin tab, the sixth, is the one highlighted although the page's type is still the
    // background. The colours thus follow the panel that is open, not the type.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(bar->GetChild(i)->GetComponent<UIImage>()->GetColor(),
                  i == 5 ? game->ShopPageActiveColor : game->ShopPageInactiveColor)
            << i;

    // Skins page through the base skins on the preview; foods through their cards.
    Tab("SkinsTab");
    EXPECT_TRUE(game->PageArrows->ActiveSelf());
    // Entering the skins tab from the background tab started again at page 0, so one step back
    // lands on 39, the last skin.
    Prev();
    EXPECT_EQ(game->MainShopPage.PageIndex, 39);
    EXPECT_TRUE(game->WormPreview_Skin->Skin.IsEqual(*game->WormSkins[39]));
    Tab("FoodsTab");
    // Wraps to the last food card. Cell 2 is item 1, so there are two foods.
    Prev();
    EXPECT_EQ(ShownCells(game->FoodListPanel.get()), std::vector<int>{2});
    Tab("FacesTab");
    EXPECT_FALSE(game->PageArrows->ActiveSelf());
}

TEST_F(ShopTest, BuyingABackgroundPaysPutsItToUseAndOpensTheShopAgain) {
    ASSERT_EQ(game->Coins(), 3000);
    OpenShop();
    Tab("BackgroundsTab");
    Next();
    EXPECT_TRUE(LabelHolder()->ActiveSelf());
    EXPECT_EQ(Label(), "BUY");
    EXPECT_EQ(game->MainShopPage.TotalCost, 1000);
    EXPECT_EQ(game->BuyPriceInfo->Text(), "1000 coins");
    Action();
    ASSERT_EQ(game->ShownMenu(), game->BuyMenu.get());
    EXPECT_EQ(game->BuyHeaderInfo->Text(), "Unlock");
    EXPECT_EQ(game->BuyMenuInfo->Text(),
              "Unlock this Background with\n<color=#FFAE00FF>1000</color> Coin?");
    // Makes sure no unlock sound is the last one already, or the check after the purchase would
    // prove nothing.
    ASSERT_FALSE(UnlockSoundPlaying());
    // What the dialog's Yes does, without the click sound that follows it.
    game->ItemUseChoice();
    // Background 1 costs 1000, so 3000 falls to 2000, and the coin text must follow in the same
    // call without waiting for a frame.
    EXPECT_EQ(game->Coins(), 2000);
    EXPECT_EQ(game->CoinInfo->Text(), "2000");
    // A purchase changes three things together: the list of owned items, the selected item in the
    // unlocks, and the background in the game data. The floor in the arena then shows the same
    // one.
    EXPECT_EQ(game->UnlockData().Backgrounds.UnlockedItems, (std::vector<int>{0, 1}));
    EXPECT_EQ(game->UnlockData().Backgrounds.SelectedItems, 1);
    EXPECT_EQ(game->gameData.CurrentBackground, 1);
    EXPECT_EQ(Floor(), game->Backgrounds[1].Image);
    EXPECT_EQ(game->ShownMenu(), game->ShopMenu.get());
    EXPECT_TRUE(UnlockSoundPlaying());
    EXPECT_EQ(game->MainShopPage.TotalCost, 0);
    // In use: no label, and the button does nothing more than click.
    EXPECT_FALSE(LabelHolder()->ActiveSelf());
    // The one listener left is the click sound; a second would mean that the button still buys or
    // uses something.
    EXPECT_EQ(game->BuyButtonComp->ListenerCount(), 1u);

    // The standard floor again: owned, so it is used at no charge.
    Prev();
    EXPECT_EQ(Label(), "USE");
    Action();
    EXPECT_EQ(game->Coins(), 2000);
    EXPECT_EQ(Floor(), game->Backgrounds[0].Image);
    EXPECT_EQ(game->UnlockData().Backgrounds.SelectedItems, 0);
}

TEST_F(ShopTest, TooFewCoinsBuyNothing) {
    // Adds a negative amount, 900 - 3000 = -2100, to leave 100 coins less than background 1 costs.
    game->AddCoin(900 - game->Coins());
    OpenShop();
    Tab("BackgroundsTab");
    Next();
    Action();
    g.Click(Button(game->BuyMenu.get(), "ConfirmBuyButton"));
    // The balance is checked when the purchase is confirmed, not when the dialog opens. Refusing
    // must leave the coins, the unlocks and the floor as they were.
    EXPECT_EQ(game->ShownMenu(), game->NotEnoughCoinMenu.get());
    EXPECT_EQ(game->Coins(), 900);
    EXPECT_EQ(game->UnlockData().Backgrounds.UnlockedItems, std::vector<int>{0});
    EXPECT_EQ(game->UnlockData().Backgrounds.SelectedItems, 0);
    EXPECT_EQ(Floor(), game->Backgrounds[0].Image);
    // Back in the shop the page asks its price again.
    g.Click(Button(game->NotEnoughCoinMenu.get(), "OKButton"));
    EXPECT_EQ(game->MainShopPage.TotalCost, 1000);
    EXPECT_EQ(Label(), "BUY");
}

TEST_F(ShopTest, BaseSkinsAndFoodsAreBoughtAndUsed) {
    OpenShop();
    Next();  // skin 1, 200 coins
    EXPECT_EQ(game->MainShopPage.TotalCost, 200);
    Action();
    g.Click(Button(game->BuyMenu.get(), "ConfirmBuyButton"));
    EXPECT_EQ(game->Coins(), 2800);
    EXPECT_EQ(game->gameData.CurrentSkinIdx, 1);
    EXPECT_TRUE(game->gameData.PlayerSkin->IsEqual(*game->WormSkins[1]));
    // The menu's worm wears it at once.
    Worm* idle = game->WManager->IdleWorm->GetComponentInChildren<Worm>(true);
    // The menu's worm is a separate object with its own skin, so the purchase has to reach it as
    // well as the saved look.
    ASSERT_TRUE(idle);
    EXPECT_TRUE(idle->Skin->IsEqual(*game->WormSkins[1]));
    EXPECT_EQ(idle->object()->GetComponent<SpriteRenderer>()->GetColor(),
              game->WormSkins[1]->GetColorByIndex(0));
    // Skin 0 is owned: USE puts it on again for nothing, and the label goes.
    Prev();
    EXPECT_EQ(Label(), "USE");
    Action();
    EXPECT_EQ(game->Coins(), 2800);
    EXPECT_EQ(game->gameData.CurrentSkinIdx, 0);
    EXPECT_FALSE(LabelHolder()->ActiveSelf());
    // A base skin in use is put to use again by the button (a background in use is not).
    EXPECT_EQ(game->BuyButtonComp->ListenerCount(), 2u);

    Tab("FoodsTab");
    Next();
    EXPECT_EQ(game->MainShopPage.TotalCost, 2000);
    Action();
    g.Click(Button(game->BuyMenu.get(), "ConfirmBuyButton"));
    EXPECT_EQ(game->Coins(), 800);
    EXPECT_EQ(game->gameData.CurrentFoodType, 1);
    // 2800 - 2000 leaves 800 coins. The theme in use is the shop's own object, so pointers are
    // compared, and the food prefab takes on that theme's material.
    EXPECT_EQ(game->SelectedFoodTheme(), game->FoodThemes[1].get());
    EXPECT_EQ(game->FoodPrefab->GetComponentInChildren<SpriteRenderer>(true)->GetMaterial(),
              game->FoodThemes[1]->Material);
}

TEST_F(ShopTest, AFaceChangeIsPricedByWhatDiffers) {
    OpenShop();
    Tab("FacesTab");
    WormPreview& preview = *game->WormPreview_Faces;
    // Remembered before any editing, because prices are worked out against the saved look. An
    // index of -1 would mean no separate eye or mouth, so both are required to be real ones.
    int eye = game->gameData.CurrentEyeIdx, mouth = game->gameData.CurrentMouthIdx;
    ASSERT_GE(eye, 0);
    ASSERT_GE(mouth, 0);
    // The saved eye and mouth again: nothing to pay, nothing to press.
    game->SelectFace({FaceSelectionType::Eye, eye});
    game->SelectFace({FaceSelectionType::Mouth, mouth});
    EXPECT_EQ(game->MainShopPage.TotalCost, 0);
    EXPECT_FALSE(game->MainShopPage.ValueChanged);
    EXPECT_FALSE(LabelHolder()->ActiveSelf());
    // A new eye and a new mouth: 150 + 100.
    game->SelectFace({FaceSelectionType::Eye, (eye + 1) % 6});
    game->SelectFace({FaceSelectionType::Mouth, (mouth + 1) % 5});
    EXPECT_EQ(game->MainShopPage.TotalCost, 250);
    EXPECT_EQ(Label(), "Change");
    // The dialog has not been opened here: its text is kept up to date with every selection made
    // above.
    EXPECT_EQ(game->BuyMenuInfo->Text(), "Change Face with\n<color=#FFAE00FF>250</color> Coin?");
    // A whole face, then an eye: the saved mouth comes back.
    game->SelectFace({FaceSelectionType::Face, 2});
    // A whole face is drawn in the eye's place and takes the mouth away, so the mouth has to be
    // empty.
    EXPECT_EQ(preview.Skin.EyeImage, game->FaceImages[2]);
    EXPECT_EQ(preview.Skin.MouthImage, nullptr);
    game->SelectFace({FaceSelectionType::Eye, 4});
    EXPECT_EQ(preview.Skin.MouthImage, game->MouthImages[mouth]);
    // Only the eye differs from the saved look now, so the price is 150. The 250 for the whole
    // face picked before is not carried over.
    EXPECT_EQ(game->MainShopPage.TotalCost, 150);

    // A whole face, bought: saved with its index, no base skin in use.
    game->SelectFace({FaceSelectionType::Face, 3});
    EXPECT_EQ(game->MainShopPage.TotalCost, 250);
    Action();
    g.Click(Button(game->BuyMenu.get(), "ConfirmBuyButton"));
    EXPECT_EQ(game->Coins(), 2750);
    EXPECT_EQ(game->gameData.PlayerSkin->EyeImage, game->FaceImages[3]);
    EXPECT_EQ(game->gameData.CurrentFaceIdx, 3);
    // The bought look matches no base skin any more, so both the game data and the unlocks mark
    // the skin as none with -1.
    EXPECT_EQ(game->gameData.CurrentSkinIdx, -1);
    EXPECT_EQ(game->UnlockData().Skins.SelectedItems, -1);
    EXPECT_FALSE(game->MainShopPage.ValueChanged);
    // Every owned base skin can be used again; none is in use.
    Tab("SkinsTab");
    EXPECT_EQ(Label(), "USE");
}

TEST_F(ShopTest, TheTwoLookPreviewsWaveInStepAcrossTabs) {
    OpenShop();
    // Each preview starts its wave when first shown.
    Tab("FacesTab");
    Tab("ColoursTab");
    g.Frames(17);
    WormPreview& colours = *game->WormPreview_Colorizer;
    WormPreview& faces = *game->WormPreview_Faces;
    // The two waves must be out of step first; if they were equal already, the check after the
    // switch would pass without any work being done.
    ASSERT_NE(colours.Tick, faces.Tick);
    game->OpenShopPanel(game->FaceMenu.get());
    EXPECT_EQ(faces.Tick, colours.Tick);
    g.Frames(9);
    // Nine frames on, they have drifted apart again, so the switch back to the colours tests the
    // other direction too.
    ASSERT_NE(colours.Tick, faces.Tick);
    game->OpenShopPanel(game->ColorizerMenu.get());
    EXPECT_EQ(colours.Tick, faces.Tick);
}

TEST_F(ShopTest, AColourChangeCostsPerColourAddedRemovedOrChanged) {
    // A copy, so that giving it three colours leaves the shop's own skin 0 unchanged. Made the
    // player's look, it is what the prices below are measured against.
    auto saved = std::make_shared<WormSkin>(*game->WormSkins[0]);
    saved->Colors = {game->TailColorsPallete[0], game->TailColorsPallete[1],
                     game->TailColorsPallete[2]};
    game->SetDefaultWormSkin(*saved);
    OpenShop();
    Tab("ColoursTab");
    game->ClearSkinColor();
    game->AddSkinColor(5);  // one colour, unlike the first saved one
    // The colours are compared place by place at 50 each. One differs in the first place and two
    // saved ones are missing, which makes 150.
    EXPECT_EQ(game->MainShopPage.TotalCost, 2 * 50 + 50);
    game->ClearSkinColor();
    game->AddSkinColor(0);  // the first saved colour: only the two missing ones cost
    EXPECT_EQ(game->MainShopPage.TotalCost, 100);
    game->AddSkinColor(1);
    game->AddSkinColor(2);
    // All three saved colours are back in their old order, so there is nothing to pay and the page
    // no longer counts as changed.
    EXPECT_EQ(game->MainShopPage.TotalCost, 0);
    EXPECT_FALSE(game->MainShopPage.ValueChanged);
    // Takes off the last colour, and colour 7 then fills the third place. One place differs, so it
    // costs 50 and not 100 for a removal and an addition.
    game->RemoveSkinColor();
    game->AddSkinColor(7);
    EXPECT_EQ(game->MainShopPage.TotalCost, 50);
    Action();
    g.Click(Button(game->BuyMenu.get(), "ConfirmBuyButton"));
    EXPECT_EQ(game->Coins(), 2950);
    EXPECT_EQ(game->gameData.PlayerSkin->Colors,
              (std::vector<Color>{game->TailColorsPallete[0], game->TailColorsPallete[1],
                                  game->TailColorsPallete[7]}));
}

TEST(ShopAcrossStarts, APurchaseIsStillThereWhenTheProgramStartsAgain) {
    // The process id in the name keeps test programs running side by side out of each other's
    // folder. Anything left under that name is removed first, so the first game really starts
    // without saved data.
    fs::path dir = fs::temp_directory_path() / ("wm-shop-" + std::to_string(getpid()));
    fs::remove_all(dir);
    {
        // The block destroys the first game before the second opens the same folder, so what the
        // second knows can come only from the stored files.
        PlayableGame g(3, false, dir);
        ASSERT_TRUE(g.ok);
        g.WaitForMainMenu();
        Game_Manager& game = g.controller();
        game.OpenMenu(game.ShopMenu.get());
        game.OpenShopPanel(game.BackgroundMenu.get());
        // Two steps lead from background 0 to 2. Passing 1 on the way must not unlock it, which is
        // why the second start expects 0 and 2 in the list.
        game.NextPage();
        game.NextPage();
        game.ItemUseChoice();  // background 2: 1500 coins
        ASSERT_EQ(game.Coins(), 1500);
    }
    {
        PlayableGame g(4, false, dir);
        ASSERT_TRUE(g.ok);
        g.WaitForMainMenu();
        Game_Manager& game = g.controller();
        EXPECT_EQ(game.Coins(), 1500);
        EXPECT_EQ(game.UnlockData().Backgrounds.UnlockedItems, (std::vector<int>{0, 2}));
        EXPECT_EQ(game.UnlockData().Backgrounds.SelectedItems, 2);
        // The second start must also put the saved background on the floor, not just load its
        // number.
        EXPECT_EQ(game.BackgroundImage->GetComponent<SpriteRenderer>()->GetSprite(),
                  game.Backgrounds[2].Image);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace wm
