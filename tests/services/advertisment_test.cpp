// The ad adapter in the game's scene, on a service the test plays by hand: the service's
// answers reach the listeners between frames, each list is emptied after its answer, a reward
// empties the closed list first, a load is asked for once while outstanding, and the
// interstitial lives from one request to one show.
#include "services/advertisment.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "services/social.hpp"
#include "support/playable_game.hpp"
#include "support/scripted_ad_provider.hpp"

namespace wm {
namespace {

using Event = test::ScriptedAdProvider::Event;

// Puts a scripted service behind the adapter of a real, seeded game. A test fires the service's
// answers by hand, runs frames so that the adapter deals with them, then reads what was heard,
// which listeners are left and what was logged.
class AdvertismentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(g.ok);
        ads = g.controller().ADManager.get();
        ASSERT_TRUE(ads);
        // The service has to be in place before the frames below run, because the adapter
        // initialises its provider in one of them. The first test counts that call on this object.
        ads->Provider = service;
        g.WaitForMainMenu();
        g.Frames(1);
        // Cleared last, so that AdLines sees what the test itself causes and not the lines of the
        // start.
        Log::ClearRecent();
    }
    // One listener on each list, each noting its letter.
    void ListenOnEveryList() {
        // The letters are appended, so `heard` keeps the order as well as the number of calls:
        // "CR" means the closed listener ran before the rewarded one.
        ads->AdsLoadedEvents.Add([this] { heard += "L"; });
        ads->AdsRewardedEvents.Add([this] { heard += "R"; });
        ads->AdsFailedToLoadEvents.Add([this] { heard += "F"; });
        ads->AdsClosedEvents.Add([this] { heard += "C"; });
    }
    // Listeners left on the loaded, rewarded, failed and closed lists.
    std::vector<size_t> Left() const {
        return {ads->AdsLoadedEvents.Count(), ads->AdsRewardedEvents.Count(),
                ads->AdsFailedToLoadEvents.Count(), ads->AdsClosedEvents.Count()};
    }
    // The adapter's own lines, in the order written.
    std::vector<std::string> AdLines() const {
        // Whole lines are compared, so the rest of the game's log drops out. A line written twice
        // is returned twice, which the row "loaded twice" relies on.
        const std::vector<std::string> known = {
            "Ads Loaded", "Failed to load Ad",        "Video Ad Rewarded",
            "Ad Closed",  "Interstitial Not Loaded!", "Rewarded Video Ads Not Loaded"};
        std::vector<std::string> out;
        for (const std::string& l : Log::Recent())
            for (const std::string& k : known)
                if (l == k) out.push_back(l);
        return out;
    }

    test::PlayableGame g{17};
    std::shared_ptr<test::ScriptedAdProvider> service =
        std::make_shared<test::ScriptedAdProvider>();
    // Points into the game held by `g`, and is set once SetUp has found the controller's adapter.
    Advertisment* ads = nullptr;
    std::string heard;
};

TEST_F(AdvertismentTest, TheFirstFrameInitialisesTheServiceWithTheApplicationId) {
    EXPECT_EQ(service->initializeCalls, 1);
    EXPECT_EQ(service->initializedWith, MSocial::AppId());
    EXPECT_EQ(ads->rewardBasedVideo, service.get());
    g.Frames(5);
    EXPECT_EQ(service->initializeCalls, 1) << "once per run";
}

TEST_F(AdvertismentTest, EachAnswerRunsItsListenersOnceBetweenFramesAndEmptiesTheirList) {
    struct Case {
        const char* name;
        std::vector<Event> answers;
        const char* heard;
        std::vector<size_t> left;  // loaded, rewarded, failed, closed
        std::vector<std::string> lines;
    } cases[] = {
        {"loaded", {Event::Loaded}, "L", {0, 1, 1, 1}, {"Ads Loaded"}},
        {"failed", {Event::FailedToLoad}, "F", {1, 1, 0, 1}, {"Failed to load Ad"}},
        {"closed", {Event::Closed}, "C", {1, 1, 1, 0}, {"Ad Closed"}},
        {"the player left the game", {Event::LeftApplication}, "C", {1, 1, 1, 0}, {"Ad Closed"}},
        {"rewarded, then closed",
         {Event::Rewarded, Event::Closed},
         "R",
         {1, 0, 1, 0},
         {"Video Ad Rewarded", "Ad Closed"}},
        {"closed, then rewarded",
         {Event::Closed, Event::Rewarded},
         "CR",
         {1, 0, 1, 0},
         {"Ad Closed", "Video Ad Rewarded"}},
        {"loaded twice",
         {Event::Loaded, Event::Loaded},
         "L",
         {0, 1, 1, 1},
         {"Ads Loaded", "Ads Loaded"}},
    };
    // Take "rewarded, then closed": both answers wait for the same frame. The reward empties the
    // closed list before running R, so the closed answer finds nobody. That gives "R" and {1, 0,
    // 1, 0}, though both lines are logged. The other way round C has already run, so "CR" is heard
    // with the same counts left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Listeners that the previous row left behind would otherwise add to this row's counts.
        ads->ClearAllEvent();
        heard.clear();
        Log::ClearRecent();
        ListenOnEveryList();
        // Set by hand because no request is made here. Whatever its name suggests, the flag is
        // true while a load is outstanding, and any of these answers turns it off.
        ads->RewardedVideoAdReady = true;
        for (Event e : c.answers) service->Fire(e);
        EXPECT_EQ(heard, "") << "nothing runs inside the service's call";
        EXPECT_TRUE(ads->RewardedVideoAdReady);
        g.Frames(1);
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(Left(), c.left);
        EXPECT_EQ(AdLines(), c.lines);
        EXPECT_FALSE(ads->RewardedVideoAdReady) << "every answer ends the outstanding load";
        g.Frames(1);
        EXPECT_EQ(heard, c.heard) << "an answer is handled once";
    }
}

TEST_F(AdvertismentTest, ARequestClearsThreeListsAndAsksOnceWhileALoadIsOutstanding) {
    ListenOnEveryList();
    // The three lists are cleared by the request itself, so a listener for its outcome has to be
    // added after this call, not before.
    ads->RequestRewardBasedVideo();
    EXPECT_EQ(Left(), (std::vector<size_t>{0, 0, 0, 1})) << "the closed list stays";
    EXPECT_EQ(service->loadRequests, std::vector<std::string>{MSocial::VidId()});
    EXPECT_TRUE(ads->RewardedVideoAdReady);
    EXPECT_EQ(ads->State(), RewardedVideoState::Requested);

    ListenOnEveryList();
    ads->RequestRewardBasedVideo();
    // The second round of listeners made the counts {1, 1, 1, 2}. The request clears three lists
    // again even though it asks the service for nothing.
    EXPECT_EQ(Left(), (std::vector<size_t>{0, 0, 0, 2}));
    EXPECT_EQ(service->loadRequests.size(), 1u) << "a load is already outstanding";

    // The answer takes effect in the next frame. From then on the state is Idle and a new request
    // reaches the service.
    service->Fire(Event::FailedToLoad);
    g.Frames(1);
    EXPECT_EQ(ads->State(), RewardedVideoState::Idle);
    ads->RequestRewardBasedVideo();
    EXPECT_EQ(service->loadRequests.size(), 2u) << "the failed load is no longer outstanding";
}

TEST_F(AdvertismentTest, ShowingWithoutAVideoTellsTheFailedListenersAndKeepsThem) {
    ListenOnEveryList();
    ads->RewardedVideoAdReady = true;
    ads->ShowRewardedVideoAds();
    EXPECT_EQ(heard, "F");
    // The failed listener was told directly by the show call and stays listed, unlike after a
    // failed load, which empties that list.
    EXPECT_EQ(Left(), (std::vector<size_t>{1, 1, 1, 1}));
    EXPECT_EQ(AdLines(), std::vector<std::string>{"Rewarded Video Ads Not Loaded"});
    EXPECT_EQ(service->showCalls, 0);
    EXPECT_TRUE(ads->RewardedVideoAdReady);

    // With a video loaded the same call reaches the service, and this time it turns the flag off.
    // `heard` still holds the "F" of the first try.
    service->videoLoaded = true;
    ads->ShowRewardedVideoAds();
    EXPECT_EQ(service->showCalls, 1);
    EXPECT_FALSE(ads->RewardedVideoAdReady);
    EXPECT_EQ(heard, "F");
}

TEST_F(AdvertismentTest, AnInterstitialLivesFromItsRequestToOneShow) {
    ads->showInterstitialAd();
    EXPECT_TRUE(service->interstitials.empty()) << "nothing requested, nothing to show";
    EXPECT_TRUE(AdLines().empty());

    ListenOnEveryList();
    ads->RequestInterstitialAds();
    ASSERT_EQ(service->interstitials.size(), 1u);
    EXPECT_EQ(service->interstitialUnits.front(), MSocial::IntId());
    EXPECT_TRUE(service->interstitials[0]->loadAsked);
    // A second request while one exists tells the loaded listeners and keeps them.
    ads->RequestInterstitialAds();
    EXPECT_EQ(service->interstitials.size(), 1u);
    EXPECT_EQ(heard, "L");
    EXPECT_EQ(ads->AdsLoadedEvents.Count(), 1u);

    // Not loaded yet: not shown, logged, and gone all the same.
    ads->showInterstitialAd();
    // One show call uses the interstitial up whether or not it could be shown: the object is
    // destroyed and the adapter lets go of it.
    EXPECT_FALSE(service->interstitials[0]->shown);
    EXPECT_TRUE(service->interstitials[0]->destroyed);
    EXPECT_FALSE(ads->Interstitial);
    EXPECT_EQ(AdLines(), std::vector<std::string>{"Interstitial Not Loaded!"});

    ads->RequestInterstitialAds();
    // The service's list keeps the destroyed one at index 0, so the new one is at index 1.
    ASSERT_EQ(service->interstitials.size(), 2u) << "a new one after the last was shown";
    service->interstitials[1]->loaded = true;
    ads->showInterstitialAd();
    EXPECT_TRUE(service->interstitials[1]->shown);
    EXPECT_TRUE(service->interstitials[1]->destroyed);
    EXPECT_FALSE(ads->Interstitial);
    // The log was not cleared in between, so this single line is still the "Interstitial Not
    // Loaded!" from above. A successful show adds none of the known lines.
    EXPECT_EQ(AdLines().size(), 1u);
}

TEST_F(AdvertismentTest, EveryMatchRequestsAnInterstitialThatNothingShows) {
    g.InFrame([&] { g.controller().PlayGame(); });
    ASSERT_EQ(service->interstitials.size(), 1u);
    EXPECT_TRUE(service->interstitials[0]->loadAsked);
    // Marked as loaded so that a missing load can't be the reason why it stays unshown.
    service->interstitials[0]->loaded = true;
    g.InFrame([&] { g.controller().ExitGame(); });
    g.InFrame([&] { g.controller().PlayGame(); });
    // The second match asks too, but the adapter still holds the first interstitial, so no second
    // one is made.
    EXPECT_EQ(service->interstitials.size(), 1u) << "the one requested is still waiting";
    g.Frames(120);
    EXPECT_FALSE(service->interstitials[0]->shown);
    EXPECT_FALSE(service->interstitials[0]->destroyed);
}

}  // namespace
}  // namespace wm
