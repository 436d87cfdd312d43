// The notice banner on the real match: each kind's text and colours, a notice of the kind
// showing dropped rather than queued, the banner freed by its closing animation, and nothing
// shown while the match's overlay is hidden. Frames last exactly 1/64 s.
#include <gtest/gtest.h>

#include <cmath>

#include "arena/in_game_notification.hpp"
#include "arena/worm_manager.hpp"
#include "meta/game_manager.hpp"
#include "support/match_test.hpp"
#include "worm/worm.hpp"

namespace wm {
namespace {

// Every test starts from a banner with no current notice. The raw pointers are borrowed from the
// arena's objects and looked up again in each SetUp.
class NotificationTest : public test::MatchTest {
  protected:
    NotificationTest() : MatchTest({.seed = 23}) {}
    void SetUp() override {
        // A fatal assertion only leaves the function it is in, so the wrapper is what stops this
        // SetUp before it uses an arena the base failed to prepare.
        ASSERT_NO_FATAL_FAILURE(MatchTest::SetUp());
        n = arena->Notification.get();
        ASSERT_TRUE(n);
        anim = n->Anim.get();
        ASSERT_TRUE(anim);
        // A notice still showing would make a test's first Show of the same kind be dropped.
        n->Hide();
    }
    // Frames the open banner takes to close.
    int OpenFrames() const {
        // Rounded up because a clip ending partway through a frame needs that whole frame: 100.5
        // frames' worth of clip gives 101.
        return static_cast<int>(
            std::ceil(anim->Controller()->Find("Open")->duration / test::kSplitFrame));
    }
    InGameNotification* n = nullptr;
    Animator* anim = nullptr;
};

TEST_F(NotificationTest, EachKindShowsItsOwnTextAndColours) {
    struct Case {
        NotificationType type;
        const NotificationInfo* info;
    } cases[] = {{NotificationType::Kill, &n->KillNotif},
                 {NotificationType::Rank, &n->RankNotif},
                 {NotificationType::Coin, &n->CoinNotif},
                 {NotificationType::MissionCompleted, &n->MissionCompleteNotif}};
    // No frame runs between cases, so each kind replaces the one before while the banner is still
    // open; a state time of zero shows that the animation restarted.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info->Info);
        n->Show(c.type);
        EXPECT_EQ(n->CurrentNotifType, c.type);
        EXPECT_EQ(n->Info->Text(), c.info->Info);
        EXPECT_EQ(n->Info->GetColor(), c.info->TextColor);
        EXPECT_EQ(n->NotifBG->GetColor(), c.info->BackgroundColor);
        EXPECT_EQ(anim->CurrentState(), "Open");
        EXPECT_EQ(anim->StateTime(), 0.0f);
    }
    // The loop compares the label only with the notice's own field, so the literal wording is
    // pinned here.
    EXPECT_EQ(n->CoinNotif.Info, "+5 coins");
}

TEST_F(NotificationTest, TheKindShowingIsDroppedUntilTheBannerHasClosed) {
    n->Show(NotificationType::Kill);
    g.Frames(10);
    n->Show(NotificationType::Kill);
    // Exact equality holds because 1/64 is a power of two: ten steps add up to 0.15625 without
    // rounding.
    EXPECT_EQ(anim->StateTime(), 10 * test::kSplitFrame) << "not shown again";
    n->Show(NotificationType::Coin);
    EXPECT_EQ(n->Info->Text(), n->CoinNotif.Info) << "another kind takes the banner";
    EXPECT_EQ(anim->StateTime(), 0.0f);

    // Counted from the coin notice, which restarted the clip, and stopping one frame short of its
    // end.
    g.Frames(OpenFrames() - 1);
    EXPECT_EQ(n->CurrentNotifType, NotificationType::Coin);
    // Had this repeat restarted the clip, the single frame below could not close the banner.
    n->Show(NotificationType::Coin);
    EXPECT_EQ(n->CurrentNotifType, NotificationType::Coin);
    g.Frames(1);
    EXPECT_EQ(n->CurrentNotifType, NotificationType::None) << "the closed banner is free";
    EXPECT_EQ(anim->CurrentState(), "Closed");
    n->Show(NotificationType::Coin);
    EXPECT_EQ(n->CurrentNotifType, NotificationType::Coin);
    EXPECT_EQ(anim->CurrentState(), "Open");
}

TEST_F(NotificationTest, OnlyThePlayersNoticesAreShown) {
    // Picks a worm other than the player, whichever slot the player holds.
    Worm* rival = arena->Worms[0].get() == player ? arena->Worms[1].get() : arena->Worms[0].get();
    arena->ShowNotif(NotificationType::Kill, rival);
    EXPECT_EQ(n->CurrentNotifType, NotificationType::None);
    arena->ShowNotif(NotificationType::Kill, nullptr);
    EXPECT_EQ(n->CurrentNotifType, NotificationType::None);
    arena->ShowNotif(NotificationType::Kill, player);
    EXPECT_EQ(n->CurrentNotifType, NotificationType::Kill);
}

TEST_F(NotificationTest, AHiddenOverlayShowsNothingAndFreesTheBanner) {
    Game_Manager* game = g.game().game.get();
    n->Show(NotificationType::Kill);
    // The results open while the kill notice shows: its closing will never be seen.
    game->OpenMenu(game->GameOverMenu.get());
    // Freed by opening the menu itself, as no frame has run since.
    EXPECT_EQ(n->CurrentNotifType, NotificationType::None);
    n->Show(NotificationType::Coin);
    EXPECT_EQ(n->CurrentNotifType, NotificationType::None) << "nothing shows behind the results";
    game->OpenMenu(game->InGameMenu.get());
    EXPECT_EQ(anim->CurrentState(), "Closed");
    // The same kind as before the overlay was hidden, so it would be dropped if the old notice
    // still held the banner.
    n->Show(NotificationType::Kill);
    EXPECT_EQ(n->CurrentNotifType, NotificationType::Kill);
}

}  // namespace
}  // namespace wm
