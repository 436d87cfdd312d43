// The player's game over on the real match: the five results texts with their exact markup,
// what is set before the results menu opens and what after, nothing for a computer worm, the
// coins the player picks up, and the results kept for the run.
#include <gtest/gtest.h>

#include <string>

#include "arena/worm_manager.hpp"
#include "meta/game_manager.hpp"
#include "platform/audio/audio_device.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/ui_text.hpp"
#include "support/match_test.hpp"
#include "worm/worm.hpp"

namespace wm {
namespace {

// Each heading ends in a newline and the value follows at once, so a test builds the whole
// expected text by appending to it. A time of 0 leaves the heading on its own.
const std::string kCoinHeading = "<size=10><color=#39968EFF>Collected Coin:</color></size>\n";
const std::string kTimeHeading = "<size=10><color=#39968EFF>Estimated Time:</color></size>\n";

// What the arena had done when the results menu came up.
struct AtResultsOpen {
    std::string kills, rank, length, coins, time, latestPoint;
    // The -1 defaults here and for plays differ from the values the test expects, so a field that
    // was not copied cannot pass for a match.
    float inactiveTick = -1, magnet = -1;
    bool speedRunning = false;
    int plays = -1;  // sounds played so far
    int opened = 0;
};

// Sits on the results menu's object, so OnEnable runs at the moment the menu is activated inside
// GameOver and copies what the arena holds halfway through that call. The three pointers are
// borrowed; the test fills them in before it triggers the game over.
class ResultsProbe final : public Cloneable<ResultsProbe> {
  public:
    WormManager* arena = nullptr;
    AudioDevice* audio = nullptr;
    AtResultsOpen* seen = nullptr;
    void OnEnable() override {
        // An enable before the pointers are filled in is neither recorded nor counted. The audio
        // pointer is not checked here, so it has to be set along with the other two.
        if (!arena || !seen) return;
        seen->kills = arena->GO_KillText->Text();
        seen->rank = arena->GO_RankText->Text();
        seen->length = arena->GO_LengthText->Text();
        seen->coins = arena->GO_CollectedCoin->Text();
        seen->time = arena->GO_EstTimeText->Text();
        seen->latestPoint = arena->latestPoint;
        seen->inactiveTick = arena->InactiveWormTick;
        seen->magnet = arena->potionBars.TMagnetFood;
        seen->speedRunning = arena->potionBars.BSpeedBoost;
        seen->plays = audio->PlayCount();
        // A second opening would overwrite the fields above, so the count shows whether they come
        // from a single one.
        ++seen->opened;
    }
};

class GameOverTest : public test::MatchTest {
  protected:
    GameOverTest() : MatchTest({.seed = 29}) {}
    void SetUp() override {
        // A fatal failure in the base SetUp only returns from that function; this macro stops here
        // too, before the match is used.
        ASSERT_NO_FATAL_FAILURE(MatchTest::SetUp());
        game = g.game().game.get();
        ASSERT_TRUE(player);
    }
    // The first ranked worm that is not the player, or null when there is none. The ranked list is
    // re-sorted by length, so callers rely only on its being a rival.
    Worm* Rival() const {
        for (const auto& r : arena->Worms)
            if (r.get() != player) return r.get();
        return nullptr;
    }
    Game_Manager* game = nullptr;
};

// Units at zero are left out, and days, hours and minutes keep their trailing comma and space even
// when nothing follows: 90061 = 86400 + 3600 + 60 + 1 shows all four, 86400 only "1d, ". The
// fractions fit a time rounded to thousandths before whole seconds are taken: 0.9994 stays under a
// second, 0.9995 gives 1s and 59.9996 a full minute.
TEST_F(GameOverTest, TimeSurvivedInDaysHoursMinutesAndSeconds) {
    struct Case {
        float seconds;
        const char* shown;
    } cases[] = {
        {75, "1m, 15s"},           {60, "1m, "},    {3661, "1h, 1m, 1s"},
        {90061, "1d, 1h, 1m, 1s"}, {86400, "1d, "}, {0.9994f, ""},
        {0.9995f, "1s"},           {0, ""},         {59.9996f, "1m, "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        arena->EstimatedTime = c.seconds;
        // Repeated game overs in one match are enough here, since each call writes the time text
        // again from EstimatedTime.
        arena->GameOver(player);
        EXPECT_EQ(arena->GO_EstTimeText->Text(), kTimeHeading + c.shown);
    }
}

TEST_F(GameOverTest, TheResultsTextsAndTheirOrderAroundTheMenu) {
    AtResultsOpen seen;
    auto* probe = game->GameOverMenu->AddComponent<ResultsProbe>();
    probe->arena = arena;
    probe->seen = &seen;
    probe->audio = &g.app->audio();
    // Sounds played up to now; only the difference from this count is checked.
    const int plays = g.app->audio().PlayCount();
    player->KillCount = 4;
    player->Length = 12345;
    // Set directly, without a leaderboard refresh, so the results must show the stored rank as it
    // stands.
    arena->leaderboard.LatestPlayerRank = 37;
    arena->CollectedCoinCount = 20;
    arena->EstimatedTime = 75;
    arena->InactiveWormTick = 1.5f;
    arena->potionBars.TMagnetFood = 0.5f;
    // Every bar gets a running flag and a nonzero timer, so each one cleared by the game over is a
    // visible change.
    arena->potionBars.BSpeedBoost = true;
    arena->potionBars.TZoomOut = arena->potionBars.TSpeedBoost = 0.25f;
    arena->potionBars.BMagnetFood = arena->potionBars.BZoomOut = true;
    arena->potionBars.BMultiplyPoint = true;
    arena->potionBars.TMultiplyPoint = 1;
    // Markers: if the probe still reads them, these two texts were written after the menu opened.
    arena->GO_CollectedCoin->SetText("before");
    arena->GO_EstTimeText->SetText("before");

    arena->GameOver(player);
    EXPECT_EQ(arena->GO_KillText->Text(), "4");
    EXPECT_EQ(arena->GO_RankText->Text(), "37");
    EXPECT_EQ(arena->GO_LengthText->Text(), "12,345");
    EXPECT_EQ(arena->GO_CollectedCoin->Text(), kCoinHeading + "20");
    EXPECT_EQ(arena->GO_EstTimeText->Text(), kTimeHeading + "1m, 15s");
    EXPECT_EQ(arena->latestPoint, "12,345");
    EXPECT_EQ(arena->InactiveWormTick, 0.0f);
    EXPECT_TRUE(game->GameOverMenu->ActiveSelf());
    EXPECT_FALSE(game->InGameMenu->ActiveSelf());
    const PotionBars& b = arena->potionBars;
    EXPECT_EQ(b.TMagnetFood + b.TSpeedBoost + b.TZoomOut + b.TMultiplyPoint, 0.0f);
    EXPECT_FALSE(b.BMagnetFood || b.BSpeedBoost || b.BZoomOut || b.BMultiplyPoint);
    EXPECT_TRUE(arena->playing) << "the match goes on behind the results";
    EXPECT_EQ(g.app->audio().PlayCount(), plays + 1) << "one cheer";

    // The menu opened after the kills, rank, length, tick, the score to share and the cheer,
    // and before
    // the potion bars stopped and the coins and time were written.
    ASSERT_EQ(seen.opened, 1);
    EXPECT_EQ(seen.kills, "4");
    EXPECT_EQ(seen.rank, "37");
    EXPECT_EQ(seen.length, "12,345");
    EXPECT_EQ(seen.latestPoint, "12,345");
    EXPECT_EQ(seen.inactiveTick, 0.0f);
    EXPECT_EQ(seen.plays, plays + 1);
    // The values set above, still untouched: the bars were running when the menu appeared.
    EXPECT_EQ(seen.magnet, 0.5f);
    EXPECT_TRUE(seen.speedRunning);
    EXPECT_EQ(seen.coins, "before");
    EXPECT_EQ(seen.time, "before");
}

TEST_F(GameOverTest, AComputerWormsDeathChangesNothing) {
    Worm* rival = Rival();
    ASSERT_TRUE(rival);
    // A kill count that would show up in the results text if the rival's death were handled like
    // the player's.
    rival->KillCount = 9;
    arena->InactiveWormTick = 1.5f;
    arena->potionBars.BMagnetFood = true;
    std::string kills = arena->GO_KillText->Text();
    arena->GameOver(rival);
    arena->GameOver(nullptr);
    EXPECT_EQ(arena->GO_KillText->Text(), kills);
    EXPECT_EQ(arena->latestPoint, "0");
    EXPECT_EQ(arena->InactiveWormTick, 1.5f);
    EXPECT_TRUE(arena->potionBars.BMagnetFood);
    EXPECT_FALSE(game->GameOverMenu->ActiveSelf());
    EXPECT_TRUE(game->InGameMenu->ActiveSelf());
    EXPECT_EQ(arena->lastResults.MatchesEnded, 0);
}

TEST_F(GameOverTest, ThePlayersCoinsGoToTheBalanceAndTheResults) {
    int before = game->Coins();
    // Each pickup is worth 5 coins, so three make 15; the rival's and the null call after them add
    // nothing.
    for (int i = 0; i < 3; ++i) arena->PlayerAddCoin(player);
    arena->PlayerAddCoin(Rival());
    arena->PlayerAddCoin(nullptr);
    EXPECT_EQ(game->Coins(), before + 15);
    EXPECT_EQ(arena->CollectedCoinCount, 15);
    arena->GameOver(player);
    EXPECT_EQ(arena->GO_CollectedCoin->Text(), kCoinHeading + "15");
    // A new match counts its own coins; the balance keeps them.
    game->ExitGame(false);
    game->PlayGame();
    EXPECT_EQ(arena->CollectedCoinCount, 0);
    EXPECT_EQ(game->Coins(), before + 15);
    // The balance is before + 15, so this takes away 85 more than there is and has to stop at 0.
    game->AddCoin(-(before + 100));
    EXPECT_EQ(game->Coins(), 0) << "the balance never falls below 0";
}

TEST_F(GameOverTest, TheLastResultsOutliveTheRestart) {
    player->KillCount = 2;
    player->Length = 1500;
    arena->leaderboard.LatestPlayerRank = 120;
    arena->CollectedCoinCount = 5;
    arena->EstimatedTime = 3661;
    arena->GameOver(player);
    arena->RestartGame();
    g.Frames(10);
    // Asked from the arena again, because the restart begins a new match and the fixture's pointer
    // was taken in the old one.
    ASSERT_TRUE(arena->PlayerWorm());
    const MatchResults& r = arena->lastResults;
    EXPECT_EQ(r.Kills, "2");
    EXPECT_EQ(r.Length, "1,500");
    EXPECT_EQ(r.Rank, "120");
    // 3661 = 3600 + 60 + 1. The stored time and coins keep their headings, while kills, length and
    // rank are bare values.
    EXPECT_EQ(r.EstimatedTime, kTimeHeading + "1h, 1m, 1s");
    EXPECT_EQ(r.CollectedCoin, kCoinHeading + "5");
    EXPECT_EQ(r.MatchesEnded, 1);
}

}  // namespace
}  // namespace wm
