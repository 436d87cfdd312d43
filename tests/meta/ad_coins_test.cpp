// Coins for rewarded adverts on the real game with a service the test plays by hand: the coin
// tab's Watch button within the day's allowance, the waiting dialog, each way an attempt ends
// (rewarded, closed, failed, cancelled), the reward sound a frame later, and the fourth advert
// of a day.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "meta/game_data.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_pointer.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_text.hpp"
#include "services/advertisment.hpp"
#include "services/social.hpp"
#include "support/playable_game.hpp"
#include "support/scripted_ad_provider.hpp"

namespace wm {
namespace {

using Event = test::ScriptedAdProvider::Event;

// A game on the scripted service, started on `dir` (kept) on the given day.
struct AdGame {
    // Provider and date go in before the wait for the main menu, so start-up already sees them.
    // When the game failed to start the body returns early, which is why each test asserts g.ok
    // before touching anything else. The lambda copies the day because the parameter is gone by
    // the time it is called.
    AdGame(const std::filesystem::path& dir, LoginTime day) : g(41, false, dir) {
        if (!g.ok) return;
        g.controller().ADManager->Provider = service;
        g.controller().Today = [day] { return day; };
        g.WaitForMainMenu();
        g.Frames(1);
    }
    Game_Manager& game() { return g.controller(); }
    Advertisment& ads() { return *game().ADManager; }
    // Gives the first button of that name, or null when there is none; Click turns the null into a
    // test failure instead of a crash.
    UIButton* Button(SceneObject* under, const std::string& name) {
        std::vector<UIButton*> all;
        under->GetComponentsInChildren(all, true);
        for (UIButton* b : all)
            if (b->object()->Name() == name) return b;
        return nullptr;
    }
    // Press and release go into separate frames, so the interface sees a button held and then let
    // go. The ASSERTs here leave only this function: the calling test carries on after a failed
    // click.
    void Click(UIButton* b) {
        ASSERT_TRUE(b);
        ASSERT_TRUE(b->object()->ActiveInHierarchy()) << b->object()->Name();
        Vec2 c = LaidOutScreenRect(*b->object()->GetComponent<UIRect>()).Center();
        Input& in = g.app->input();
        g.InFrame([&] {
            in.InjectMouseMove(c);
            in.InjectMouseButton(MouseButton::Left, true);
        });
        g.InFrame([&] { in.InjectMouseButton(MouseButton::Left, false); });
    }
    // The shop on its coin tab, then a press of Watch.
    void Watch() {
        // Skipped when the shop is already showing, as after an attempt's dialog was dismissed.
        // Otherwise each page but the first child is switched off before the coin page goes on,
        // and a frame runs before Click measures the button.
        if (game().ShownMenu() != game().ShopMenu.get()) {
            game().OpenMenu(game().ShopMenu.get());
            for (SceneObject* page : game().ShopChildMenu->Children())
                if (page != game().ShopChildMenu->GetChild(0)) page->SetActive(false);
            game().CoinMenu->SetActive(true);
            g.Frames(1);
        }
        Click(Button(game().CoinMenu.get(), "WatchAdButton"));
    }
    // The service answers, and the next frame hands the answers on.
    void Answer(std::vector<Event> events) {
        // All events of one call are delivered in the same frame; a test that needs them in
        // separate frames calls Answer once for each.
        for (Event e : events) service->Fire(e);
        g.Frames(1);
    }
    // What the store holds now, as the next start would read it.
    GameData Saved() {
        // Loads into a fresh record from the store, so a change made only in memory and not saved
        // shows up as a difference.
        GameData d;
        EXPECT_TRUE(d.LoadSavedData(*game().Store, game().Lists()));
        return d;
    }
    // Counts in the order loaded, rewarded, failed, closed; {1, 1, 1, 2} therefore means a second
    // closed listener.
    std::vector<size_t> Listeners() {
        return {ads().AdsLoadedEvents.Count(), ads().AdsRewardedEvents.Count(),
                ads().AdsFailedToLoadEvents.Count(), ads().AdsClosedEvents.Count()};
    }

    test::PlayableGame g;
    std::shared_ptr<test::ScriptedAdProvider> service =
        std::make_shared<test::ScriptedAdProvider>();
};

class AdCoinsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name keep parallel runs and neighbouring tests out of each other's
        // saves. Leftovers are removed first, so each test begins without a saved record.
        dir = std::filesystem::temp_directory_path() /
              ("wm-adcoins-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    // Day, month, year: 12 and 13 March 2025.
    static constexpr LoginTime kDay{12, 3, 2025}, kNextDay{13, 3, 2025};
};

TEST_F(AdCoinsTest, ARewardedAdvertAddsTheCoinsUsesOneAdvertAndSoundsANextFrame) {
    AdGame a(dir, kDay);
    ASSERT_TRUE(a.g.ok);
    // Adds the difference, so the balance is exactly 1000 whatever the game started with; from
    // 3000 it would add -2000.
    a.game().AddCoin(1000 - a.game().Coins());
    ASSERT_EQ(a.game().gameData.AdsChance, 3);
    a.Watch();
    EXPECT_EQ(a.game().ShownMenu(), a.game().AdMenu_Loading.get());
    EXPECT_EQ(a.service->loadRequests, std::vector<std::string>{MSocial::VidId()});
    EXPECT_EQ(a.service->showCalls, 0) << "nothing loaded yet";
    EXPECT_EQ(a.Listeners(), (std::vector<size_t>{1, 1, 1, 1}));

    a.service->videoLoaded = true;
    a.Answer({Event::Loaded});
    EXPECT_EQ(a.service->showCalls, 1) << "the loaded listener shows the video";
    EXPECT_EQ(a.game().ShownMenu(), a.game().AdMenu_Loading.get());

    // Both answers arrive in one frame, and the closed one must not replace the rewarded dialog.
    // The reward takes 1000 coins to 1250 and the allowance from 3 to 2, in memory and in the
    // store alike.
    a.Answer({Event::Rewarded, Event::Closed});
    EXPECT_EQ(a.game().Coins(), 1250);
    EXPECT_EQ(a.game().gameData.AdsChance, 2);
    EXPECT_EQ(a.game().ShownMenu(), a.game().AdMenu_Rewarded.get()) << "not the closed dialog";
    EXPECT_EQ(a.Listeners(), (std::vector<size_t>{0, 0, 0, 0}));
    GameData saved = a.Saved();
    EXPECT_EQ(saved.CoinCount, 1250);
    EXPECT_EQ(saved.AdsChance, 2);
    // The reward's frame asks for the sound; the controller's step of the next frame plays it.
    EXPECT_TRUE(a.game().CallRewardSound);
    a.g.Frames(1);
    EXPECT_FALSE(a.game().CallRewardSound);
    EXPECT_EQ(a.game().CoinInfo->Text(), "1250");
}

TEST_F(AdCoinsTest, EachOtherEndOfAnAttemptOpensItsDialogAndGrantsNothing) {
    struct Case {
        const char* name;
        std::vector<Event> answers;
        // A pointer to member, since the table is built before the game exists; it is resolved
        // against the running game with .* below.
        Ref<SceneObject> Game_Manager::*dialog;
    } cases[] = {
        {"closed early", {Event::Loaded, Event::Closed}, &Game_Manager::AdMenu_Closed},
        {"left the game", {Event::Loaded, Event::LeftApplication}, &Game_Manager::AdMenu_Closed},
        {"no video", {Event::FailedToLoad}, &Game_Manager::AdMenu_Failed},
    };
    AdGame a(dir, kDay);
    ASSERT_TRUE(a.g.ok);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int coins = a.game().Coins();
        a.service->videoLoaded = true;
        a.Watch();
        // Drops the flag only for the case that starts with FailedToLoad; the other two keep a
        // loaded video.
        a.service->videoLoaded = c.answers.front() == Event::Loaded;
        for (Event e : c.answers) a.Answer({e});
        EXPECT_EQ(a.game().ShownMenu(), (a.game().*c.dialog).get());
        EXPECT_EQ(a.game().Coins(), coins);
        EXPECT_EQ(a.game().gameData.AdsChance, 3);
        EXPECT_EQ(a.Saved().AdsChance, 3);
        EXPECT_EQ(a.Listeners(), (std::vector<size_t>{0, 0, 0, 0}));
        // Dismissing the dialog leads back to the shop, which is where the next case starts. All
        // three cases share one game, so the allowance still being 3 at the end shows that none of
        // them used an advert.
        a.Click(a.Button((a.game().*c.dialog).get(), "OKButton"));
        EXPECT_EQ(a.game().ShownMenu(), a.game().ShopMenu.get());
    }
}

TEST_F(AdCoinsTest, AVideoAlreadyLoadedIsShownAtOnce) {
    AdGame a(dir, kDay);
    ASSERT_TRUE(a.g.ok);
    a.service->videoLoaded = true;
    a.Watch();
    EXPECT_EQ(a.service->showCalls, 1);
    EXPECT_FALSE(a.ads().RewardedVideoAdReady);
    // No Loaded event is needed on this path: the press itself showed the video, and the reward
    // alone completes the attempt.
    a.Answer({Event::Rewarded});
    EXPECT_EQ(a.game().ShownMenu(), a.game().AdMenu_Rewarded.get());
}

TEST_F(AdCoinsTest, CancellingLeavesNothingBehindAndALaterVideoIsNotShown) {
    struct Case {
        const char* name;
        bool byKey;
    } cases[] = {{"the Cancel button", false}, {"the back key", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each way of cancelling gets its own game and its own save directory, so the second case
        // cannot inherit anything from the first.
        AdGame a(dir / c.name, kDay);
        ASSERT_TRUE(a.g.ok);
        a.Watch();
        if (c.byKey) {
            Input& in = a.g.app->input();
            a.g.InFrame([&] { in.InjectKey(Key::Escape, true); });
            a.g.InFrame([&] { in.InjectKey(Key::Escape, false); });
        } else {
            a.Click(a.Button(a.game().AdMenu_Loading.get(), "CancelButton"));
        }
        EXPECT_EQ(a.game().ShownMenu(), a.game().ShopMenu.get());
        EXPECT_EQ(a.Listeners(), (std::vector<size_t>{0, 0, 0, 0}));
        a.service->videoLoaded = true;
        // The video arrives after the cancel. With no listener left, nothing may show it or move
        // the player out of the shop.
        a.Answer({Event::Loaded});
        EXPECT_EQ(a.service->showCalls, 0);
        EXPECT_EQ(a.game().ShownMenu(), a.game().ShopMenu.get());
    }
}

TEST_F(AdCoinsTest, PressingAgainWhileWaitingAsksForNothingNewButAddsAClosedListener) {
    AdGame a(dir, kDay);
    ASSERT_TRUE(a.g.ok);
    a.Watch();
    // Calls the method directly, because Watch would first reopen the shop: the shown menu is now
    // the loading dialog.
    a.game().WatchAdToGetCoin();
    EXPECT_EQ(a.service->loadRequests.size(), 1u) << "the first load is outstanding";
    EXPECT_EQ(a.Listeners(), (std::vector<size_t>{1, 1, 1, 2}));
    a.service->videoLoaded = true;
    a.Answer({Event::Loaded});
    EXPECT_EQ(a.service->showCalls, 1) << "one loaded listener: the list was cleared";
    // Two closed listeners are registered at this point; the outcome must be the same single
    // dialog, with every list emptied.
    a.Answer({Event::Closed});
    EXPECT_EQ(a.game().ShownMenu(), a.game().AdMenu_Closed.get());
    EXPECT_EQ(a.Listeners(), (std::vector<size_t>{0, 0, 0, 0}));
}

TEST_F(AdCoinsTest, ThreeAdvertsADayTheFourthOpensTheMaximumUntilALaterDay) {
    {
        // The inner blocks end one game before the next starts on the same directory, so the
        // allowance can pass between them only through what was saved.
        AdGame a(dir, kDay);
        ASSERT_TRUE(a.g.ok);
        for (int i = 0; i < 3; ++i) {
            a.Watch();
            a.service->videoLoaded = true;
            a.Answer({Event::Loaded});
            a.Answer({Event::Rewarded, Event::Closed});
            ASSERT_EQ(a.game().ShownMenu(), a.game().AdMenu_Rewarded.get()) << "advert " << i;
            a.Click(a.Button(a.game().AdMenu_Rewarded.get(), "GreatButton"));
        }
        EXPECT_EQ(a.game().gameData.AdsChance, 0);
        EXPECT_EQ(a.game().Coins(), 3000 + 3 * 250);
        a.Watch();
        EXPECT_EQ(a.game().ShownMenu(), a.game().AdMenu_Maximum.get());
        // The three requests belong to the three rewarded rounds; the fourth press must not add
        // another.
        EXPECT_EQ(a.service->loadRequests.size(), 3u) << "no video asked for";
        EXPECT_EQ(a.Listeners(), (std::vector<size_t>{0, 0, 0, 0}));
    }
    {
        AdGame a(dir, kDay);  // started again the same day: still used up
        ASSERT_TRUE(a.g.ok);
        EXPECT_EQ(a.game().gameData.AdsChance, 0);
        a.Watch();
        EXPECT_EQ(a.game().ShownMenu(), a.game().AdMenu_Maximum.get());
    }
    AdGame a(dir, kNextDay);
    ASSERT_TRUE(a.g.ok);
    EXPECT_EQ(a.game().gameData.AdsChance, 3);
    a.Watch();
    EXPECT_EQ(a.game().ShownMenu(), a.game().AdMenu_Loading.get());
    // Each AdGame makes its own provider, so this count starts from zero.
    EXPECT_EQ(a.service->loadRequests.size(), 1u);
}

}  // namespace
}  // namespace wm
