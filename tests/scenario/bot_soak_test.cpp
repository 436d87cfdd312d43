// Long matches played by the pilot, headless and seeded, as `--autoplay --bot` plays them: the
// pilot dies now and then and the next match starts by itself. Frame by frame, the rules a
// long run must keep: no worm dies twice, a ranked rival that dies is replaced at once, the
// board is sorted, and each death of the player opens the results once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "arena/worm_manager.hpp"
#include "meta/game_manager.hpp"
#include "platform/scene/scene.hpp"
#include "support/headless_game.hpp"
#include "worm/worm.hpp"

namespace wm {
namespace {

// "#12. Name" -> 12; "1,234" -> 1234.
int RankOf(const std::string& rankAndName) { return std::stoi(rankAndName.substr(1)); }
int LengthOf(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c != ',') digits.push_back(c);
    return std::stoi(digits);
}

struct Soak {
    int playerDeaths = 0;
    int deaths = 0;
    int boardChecks = 0;
};

// Ten simulated minutes of seed `seed`, checking every frame.
Soak Play(uint64_t seed) {
    test::HeadlessGame g(seed, true, false, true);
    Soak soak;
    EXPECT_TRUE(g.ok);
    if (!g.ok) return soak;
    WormManager& arena = *g.game().arena;
    const SceneObject* results = g.game().game->GameOverMenu.get();
    int deaths = 0, ended = 0;
    // The last frame's player; a Ref to it reads empty once it is gone, its handle stays.
    Handle player;
    bool hadPlayer = false;
    std::string lastBoard;

    for (int frame = 0; frame < 36000; ++frame) {
        std::vector<Worm*> before;
        g.app->scene().FindAll(before);
        g.Frames(1);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", frame " + std::to_string(frame));

        // Every death takes a worm away in the frame it happens, so more deaths than worms
        // gone would be a worm counted dead twice.
        std::vector<Worm*> after;
        g.app->scene().FindAll(after);
        int gone = 0;
        for (Worm* w : before)
            gone += std::find(after.begin(), after.end(), w) == after.end() ? 1 : 0;
        for (Worm* w : after) EXPECT_FALSE(w->Death) << w->Name << " outlived its death";
        EXPECT_LE(arena.DeathCount - deaths, gone);
        deaths = arena.DeathCount;

        // The player's death: the results open once, in the frame it dies.
        bool playerDied = hadPlayer && !arena.Player;
        if (playerDied) {
            ++soak.playerDeaths;
            EXPECT_EQ(arena.lastResults.MatchesEnded, ended + 1);
            EXPECT_TRUE(results->ActiveSelf());
        } else {
            EXPECT_EQ(arena.lastResults.MatchesEnded, ended);
        }
        ended = arena.lastResults.MatchesEnded;

        // Ranked rivals: a dead one is replaced in the same frame, the ranked list stays full.
        int rivals = 0;
        for (const Ref<Worm>& r : arena.Worms) rivals += r && r->isAI ? 1 : 0;
        if (arena.playing) {
            EXPECT_EQ(rivals, 9);
        }
        player = arena.Player.handle();
        hadPlayer = static_cast<bool>(arena.Player);

        // The board, each time it is redrawn: ranks rise and lengths fall down the rows.
        std::string board;
        std::vector<LeaderboardRowTexts> rows = arena.LeaderboardRows();
        for (const auto& row : rows) board += row.RankAndName + "|" + row.Length + "\n";
        if (arena.playing && board != lastBoard) {
            ++soak.boardChecks;
            EXPECT_EQ(rows.size(), 10u);
            for (size_t i = 1; i < rows.size(); ++i) {
                EXPECT_LT(RankOf(rows[i - 1].RankAndName), RankOf(rows[i].RankAndName)) << board;
                EXPECT_GE(LengthOf(rows[i - 1].Length), LengthOf(rows[i].Length)) << board;
            }
        }
        lastBoard = board;
        if (::testing::Test::HasFailure()) break;
    }
    soak.deaths = arena.DeathCount;
    // Every match but the one going on ended in the player's death.
    EXPECT_EQ(g.program->MatchesStarted(), soak.playerDeaths + (arena.Player ? 1 : 0));
    return soak;
}

class BotSoak : public ::testing::TestWithParam<uint64_t> {};

TEST_P(BotSoak, TenMinutesOfMatchesKeepTheirRules) {
    Soak soak = Play(GetParam());
    // The run really was a game: the pilot died and played on, rivals died, the board moved.
    EXPECT_GE(soak.playerDeaths, 1);
    EXPECT_GT(soak.deaths, 2 * soak.playerDeaths);
    EXPECT_GT(soak.boardChecks, 100);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BotSoak, ::testing::Values(3u, 7u));

}  // namespace
}  // namespace wm
