// The run's matches on the real game: under --autoplay --bot the next match starts by itself
// three seconds of frame time after the results come up (or the player's worm goes), as the
// Restart button would start it; nothing restarts otherwise; each match is counted once.
#include "program/match_loop.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "arena/worm_manager.hpp"
#include "meta/game_manager.hpp"
#include "platform/routine/routine.hpp"
#include "platform/scene/scene.hpp"
#include "support/headless_game.hpp"
#include "worm/worm.hpp"

namespace wm {
namespace {

// How a match is ended.
enum class End {
    Death,       // the player dies: its body turns to food, the results come up, it goes
    ResultsUp,   // the results are brought up with the player still there
    PlayerGone,  // the player's worm is taken away without the results
};

void EndMatch(test::HeadlessGame& g, End how) {
    WormManager* arena = g.game().arena.get();
    Worm* player = arena->PlayerWorm();
    ASSERT_TRUE(player);
    switch (how) {
        case End::Death:
            // What the head's sensor does on meeting a body or the border.
            player->SpawnDeathFood();
            ASSERT_TRUE(player->Death);
            break;
        case End::ResultsUp:
            arena->GameOver(player);
            break;
        case End::PlayerGone: {
            // Taken away at the end of the next frame, as one that dies within a frame is at
            // the end of that frame: from then on the results count as up.
            const Ref<Worm> gone = arena->Player;
            g.app->scene().Destroy(player->Root());
            g.Frames(1);
            ASSERT_FALSE(gone);
            ASSERT_TRUE(arena->playing);
            ASSERT_FALSE(g.game().game->GameOverMenu->ActiveSelf());
            break;
        }
    }
}

class MatchLoopTest : public ::testing::Test {
  protected:
    // Frames run until the match ends by itself (the arena leaves the match), at most `limit`.
    static int FramesUntilRestart(test::HeadlessGame& g, int limit) {
        WormManager* arena = g.game().arena.get();
        for (int n = 1; n <= limit; ++n) {
            g.Frames(1);
            if (!arena->playing) return n;
        }
        return -1;
    }
    // Runs frames until the next match is in play.
    static void UntilPlaying(test::HeadlessGame& g) {
        for (int n = 0; n < 60 && !g.game().arena->playing; ++n) g.Frames(1);
        ASSERT_TRUE(g.game().arena->playing);
        ASSERT_TRUE(g.game().arena->PlayerWorm());
    }
};

TEST_F(MatchLoopTest, TheNextMatchStartsOnThe180thFrameAfterTheResults) {
    struct Case {
        const char* what;
        End how;
    } cases[] = {
        {"the player died", End::Death},
        {"the results are up", End::ResultsUp},
        {"the player is gone", End::PlayerGone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::HeadlessGame g(7, /*autoplay=*/true, /*touch=*/false, /*bot=*/true);
        ASSERT_TRUE(g.ok);
        g.Frames(30);
        WormManager* arena = g.game().arena.get();
        Game_Manager* game = g.game().game.get();
        ASSERT_TRUE(arena->playing);
        const Ref<Worm> first = arena->Player;
        ASSERT_NO_FATAL_FAILURE(EndMatch(g, c.how));
        // Three seconds are 180 frames of 1/60 s, summed in single precision a little over.
        EXPECT_EQ(FramesUntilRestart(g, 400), 180);
        EXPECT_TRUE(g.app->scene().routines().IsInvoking(arena, "Restart")) << "as Restart does";
        EXPECT_FALSE(arena->Player);
        ASSERT_NO_FATAL_FAILURE(UntilPlaying(g));
        EXPECT_NE(arena->PlayerWorm(), first.get());
        EXPECT_TRUE(game->InGameMenu->ActiveSelf());
        EXPECT_FALSE(game->GameOverMenu->ActiveSelf());
        EXPECT_EQ(g.program->MatchesStarted(), 2);
    }
}

TEST_F(MatchLoopTest, TheResultsWaitIsThreeSecondsOfFrameTime) {
    // Frames of 1/64 s with the smoothed clock at 1/16 s: three seconds are 192 frames.
    test::HeadlessGame g(7, true, false, true);
    ASSERT_TRUE(g.ok);
    g.UseSplitClock();
    g.Frames(30);
    ASSERT_NO_FATAL_FAILURE(EndMatch(g, End::Death));
    EXPECT_EQ(FramesUntilRestart(g, 400), 192);
}

TEST_F(MatchLoopTest, OnlyARunThatPlaysByItselfRestarts) {
    struct Case {
        bool autoplay, bot;
    } cases[] = {{true, false}, {false, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "autoplay " << c.autoplay << ", bot " << c.bot);
        test::HeadlessGame g(7, c.autoplay, false, c.bot);
        ASSERT_TRUE(g.ok);
        g.Frames(2);
        Game_Manager* game = g.game().game.get();
        if (!c.autoplay) {
            ASSERT_TRUE(game->Started());
            game->PlayGame();
        }
        g.Frames(30);
        ASSERT_NO_FATAL_FAILURE(EndMatch(g, End::Death));
        EXPECT_EQ(FramesUntilRestart(g, 600), -1) << "the results stay up";
        EXPECT_TRUE(game->GameOverMenu->ActiveSelf());
        EXPECT_EQ(g.program->MatchesStarted(), 1);
    }
}

TEST_F(MatchLoopTest, EachMatchIsCountedOnce) {
    test::HeadlessGame g(7, /*autoplay=*/false, false, /*bot=*/true);
    ASSERT_TRUE(g.ok);
    g.Frames(2);
    WormManager* arena = g.game().arena.get();
    Game_Manager* game = g.game().game.get();
    EXPECT_EQ(g.program->MatchesStarted(), 0) << "the menu's worm plays no match";
    game->PlayGame();
    g.Frames(30);
    EXPECT_EQ(g.program->MatchesStarted(), 1);

    // Home, then Play.
    game->ExitGame(true);
    g.Frames(10);
    EXPECT_EQ(g.program->MatchesStarted(), 1);
    game->PlayGame();
    g.Frames(10);
    EXPECT_EQ(g.program->MatchesStarted(), 2);

    // The Restart button.
    arena->RestartGame();
    ASSERT_NO_FATAL_FAILURE(UntilPlaying(g));
    g.Frames(10);
    EXPECT_EQ(g.program->MatchesStarted(), 3);

    // A death leaves the results up with the player gone: no match until the next one.
    ASSERT_NO_FATAL_FAILURE(EndMatch(g, End::Death));
    g.Frames(300);
    EXPECT_TRUE(game->GameOverMenu->ActiveSelf()) << "without autoplay the results stay up";
    EXPECT_FALSE(arena->Player);
    EXPECT_EQ(g.program->MatchesStarted(), 3);
}

TEST_F(MatchLoopTest, ALongRunPlaysMatchAfterMatch) {
    test::HeadlessGame g(7, true, false, true);
    ASSERT_TRUE(g.ok);
    g.Frames(30);
    for (int match = 1; match <= 3; ++match) {
        SCOPED_TRACE(match);
        EXPECT_EQ(g.program->MatchesStarted(), match);
        ASSERT_NO_FATAL_FAILURE(EndMatch(g, End::Death));
        EXPECT_EQ(FramesUntilRestart(g, 400), 180);
        ASSERT_NO_FATAL_FAILURE(UntilPlaying(g));
        g.Frames(30);
    }
    EXPECT_EQ(g.program->MatchesStarted(), 4);
    EXPECT_EQ(g.game().arena->lastResults.MatchesEnded, 3);
}

}  // namespace
}  // namespace wm
