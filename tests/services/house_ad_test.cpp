// The desktop's house adverts in the real game: the load takes its configured time or fails
// when switched to, the overlay shows a base skin with the countdown, a rewarded video pays at
// the end of its 15 s, and closing it or leaving the window ends it without coins; an
// interstitial runs its 5 s and pays nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/house_ad_ui.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_pointer.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_text.hpp"
#include "services/advertisment.hpp"
#include "services/house_ad_provider.hpp"
#include "support/playable_game.hpp"

namespace wm {
namespace {

// Frames of a sixteenth of a second: the advert's times are whole numbers of frames.
constexpr float kStep = 0.0625f;

// Plays the adverts through the real menus: Watch clicks its way to the advert, and the tests then
// count frames against the provider's times. The fixture keeps the provider the game chose for
// itself, so a change of the configured times changes the frame counts below.
class HouseAdTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(g.ok);
        // A sixteenth is exact in binary, so adding up frames gives 1.5, 5 and 15 seconds without
        // rounding, and the checks can be exact to the frame.
        g.app->time().SetFixedStep(kStep);
        g.WaitForMainMenu();
        g.Frames(1);
        game = &g.controller();
        house = std::dynamic_pointer_cast<HouseAdProvider>(game->ADManager->Provider);
        ASSERT_TRUE(house) << "the desktop's adverts are the house's";
        overlay = Find(g.app->scene(), "HouseAd");
        ASSERT_TRUE(overlay);
    }
    static SceneObject* Find(Scene& scene, const std::string& name) {
        for (SceneObject* root : scene.Roots())
            if (SceneObject* o = FindUnder(root, name)) return o;
        return nullptr;
    }
    // Searches depth first, starting with the object itself, and returns the first match or null.
    // With duplicate names the order of the children decides.
    static SceneObject* FindUnder(SceneObject* o, const std::string& name) {
        if (o->Name() == name) return o;
        for (SceneObject* c : o->Children())
            if (SceneObject* f = FindUnder(c, name)) return f;
        return nullptr;
    }
    UIButton* Button(SceneObject* under, const std::string& name) {
        std::vector<UIButton*> all;
        under->GetComponentsInChildren(all, true);
        for (UIButton* b : all)
            if (b->object()->Name() == name) return b;
        return nullptr;
    }
    void Click(UIButton* b) {
        ASSERT_TRUE(b);
        ASSERT_TRUE(b->object()->ActiveInHierarchy()) << b->object()->Name();
        Vec2 c = LaidOutScreenRect(*b->object()->GetComponent<UIRect>()).Center();
        Input& in = g.app->input();
        // Press and release go into separate frames so that the UI sees the button go down and
        // then up. A click therefore costs two frames, which the frame counts have to allow for.
        g.InFrame([&] {
            in.InjectMouseMove(c);
            in.InjectMouseButton(MouseButton::Left, true);
        });
        g.InFrame([&] { in.InjectMouseButton(MouseButton::Left, false); });
    }
    void Watch() {
        game->OpenMenu(game->ShopMenu.get());
        for (SceneObject* page : game->ShopChildMenu->Children())
            if (page != game->ShopChildMenu->GetChild(0)) page->SetActive(false);
        // Switched on after the loop, so that the loop can't turn it off again.
        game->CoinMenu->SetActive(true);
        g.Frames(1);
        Click(Button(game->CoinMenu.get(), "WatchAdButton"));
    }
    // Frames until the overlay shows (at most `limit`).
    int FramesUntilShown(int limit) {
        // The result is the number of frames run, counted from 1. A result of -1 means that
        // `limit` frames have passed.
        for (int i = 1; i <= limit; ++i) {
            g.Frames(1);
            if (overlay->ActiveInHierarchy()) return i;
        }
        return -1;
    }
    std::string Countdown() {
        return FindUnder(overlay, "Countdown")->GetComponent<UIText>()->Text();
    }

    test::PlayableGame g{23};
    Game_Manager* game = nullptr;
    std::shared_ptr<HouseAdProvider> house;
    SceneObject* overlay = nullptr;
};

// Seconds are rounded up, so 14.01 still reads 15 and 0.2 reads 1. Time below zero is held at 0.
TEST(HouseAdCountdown, CountsWholeSecondsUp) {
    EXPECT_EQ(HouseAdCountdownText(true, 15), "Reward in 15 s");
    EXPECT_EQ(HouseAdCountdownText(true, 14.01f), "Reward in 15 s");
    EXPECT_EQ(HouseAdCountdownText(true, 0.2f), "Reward in 1 s");
    EXPECT_EQ(HouseAdCountdownText(false, 5), "Advert ends in 5 s");
    EXPECT_EQ(HouseAdCountdownText(false, -1), "Advert ends in 0 s");
}

TEST_F(HouseAdTest, EachWayARewardedAdvertEndsReachesItsDialog) {
    enum class Act { None, Close, LeaveWindow };
    struct Case {
        const char* name;
        bool failToLoad;
        Act act;  // two seconds into the video
        // A pointer to a member, so that the table can name a dialog of the controller. It is
        // resolved against `game` once the row has run.
        Ref<SceneObject> Game_Manager::*dialog;
        int coins;  // added
    } cases[] = {
        {"watched to the end", false, Act::None, &Game_Manager::AdMenu_Rewarded, 250},
        {"closed early", false, Act::Close, &Game_Manager::AdMenu_Closed, 0},
        {"the window lost the focus", false, Act::LeaveWindow, &Game_Manager::AdMenu_Closed, 0},
        {"the load fails", true, Act::None, &Game_Manager::AdMenu_Failed, 0},
    };
    // Counts the videos shown, not the rows: a failed load does not use up a skin.
    int advert = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        house->settings.FailToLoad = c.failToLoad;
        // Read afresh for each row, because the 250 coins and the used chance of the first row
        // carry over into the next ones.
        int coins = game->Coins();
        int chance = game->gameData.AdsChance;
        Watch();
        EXPECT_EQ(game->ShownMenu(), game->AdMenu_Loading.get());
        if (c.failToLoad) {
            // 60 frames are 3.75 s, well past the 1.5 s a load takes, so the overlay is not merely
            // late.
            EXPECT_EQ(FramesUntilShown(60), -1);
        } else {
            // 1.5 s of loading: the click's own frame and 23 more.
            EXPECT_EQ(FramesUntilShown(60), 23);
            ++advert;
            EXPECT_EQ(Countdown(), "Reward in 15 s");
            // The adverts present the base skins in turn.
            const WormSkin& skin = *game->WormSkins[static_cast<size_t>(advert - 1)];
            UIImage* swatch = FindUnder(overlay, "Swatch")->GetComponent<UIImage>();
            EXPECT_EQ(swatch->GetColor().r, skin.Colors.front().r);
            // 32 frames of 1/16 s are 2 s, which leaves 13 of the 15.
            g.Frames(32);
            EXPECT_EQ(Countdown(), "Reward in 13 s");
            if (c.act == Act::Close) Click(Button(overlay, "CloseAdButton"));
            if (c.act == Act::LeaveWindow) g.InFrame([&] { g.app->input().InjectFocusLost(); });
            if (c.act == Act::None) {
                Log::ClearRecent();
                // 32 and 207 make 239 frames, or 14.9375 s. The next one is frame 240, exactly 15
                // s, and both log lines have to come by then.
                g.Frames(207);
                EXPECT_TRUE(overlay->ActiveInHierarchy()) << "15 s less a frame";
                EXPECT_EQ(game->Coins(), coins);
                g.Frames(1);
                // The video pays, then closes by itself, as a watched video does.
                std::vector<std::string> lines;
                for (const std::string& l : Log::Recent())
                    if (l == "Video Ad Rewarded" || l == "Ad Closed") lines.push_back(l);
                EXPECT_EQ(lines, (std::vector<std::string>{"Video Ad Rewarded", "Ad Closed"}));
            }
            // Gives the adapter a frame to hand on an answer from a close or a lost focus, since
            // answers are handled between frames.
            g.Frames(1);
            EXPECT_FALSE(overlay->ActiveInHierarchy());
        }
        EXPECT_EQ(game->ShownMenu(), (game->*c.dialog).get());
        EXPECT_EQ(game->Coins(), coins + c.coins);
        // A chance is used up by a paid video alone; closing early, leaving or a failed load costs
        // none.
        EXPECT_EQ(game->gameData.AdsChance, chance - (c.coins > 0 ? 1 : 0));
        game->OpenMenu(game->ShopMenu.get());
    }
}

TEST_F(HouseAdTest, AnInterstitialRunsFiveSecondsAndPaysNothing) {
    g.InFrame([&] { game->PlayGame(); });
    // Starting the match requests the interstitial. 24 frames are the 1.5 s it needs to load.
    g.Frames(24);
    int coins = game->Coins();
    ASSERT_TRUE(game->ADManager->Interstitial);
    ASSERT_TRUE(game->ADManager->Interstitial->IsLoaded());
    g.InFrame([&] { game->ADManager->showInterstitialAd(); });
    // The adapter lets go of the interstitial at once, while the overlay goes on running its time.
    EXPECT_FALSE(game->ADManager->Interstitial);
    EXPECT_TRUE(overlay->ActiveInHierarchy());
    EXPECT_EQ(Countdown(), "Advert ends in 5 s");
    // 5 s are 80 frames. After 78, or 4.875 s, the advert is still up, and two frames later it is
    // gone.
    g.Frames(78);
    EXPECT_TRUE(overlay->ActiveInHierarchy());
    g.Frames(2);
    EXPECT_FALSE(overlay->ActiveInHierarchy());
    EXPECT_EQ(game->Coins(), coins);
    EXPECT_EQ(game->ShownMenu(), game->InGameMenu.get());
}

}  // namespace
}  // namespace wm
