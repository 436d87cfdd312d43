// The leaderboard on the real match: the padded table of lengths, the ranks it gives (equal
// lengths share the better one), the rows with the player's own last row, the top-ten
// notice, the order of the ranked list, and the blank board between matches.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "arena/in_game_notification.hpp"
#include "arena/worm_manager.hpp"
#include "meta/game_manager.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/scene.hpp"
#include "support/match_test.hpp"
#include "worm/worm.hpp"

namespace wm {
namespace {

using Rows = std::vector<LeaderboardRowTexts>;

class LeaderboardTest : public test::MatchTest {
  protected:
    LeaderboardTest() : MatchTest({.seed = 17}) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MatchTest::SetUp());
        ASSERT_TRUE(player);
        for (const auto& r : arena->Worms)
            if (r.get() != player) rivals.push_back(r.get());
        ASSERT_EQ(rivals.size(), 9u);
        notice = arena->Notification.get();
        ASSERT_TRUE(notice);
        notice->Hide();
    }
    // Gives the rivals these lengths, in order, and the player its own.
    void SetLengths(const std::vector<int>& lengths, int playerLength) {
        for (size_t i = 0; i < rivals.size(); ++i) rivals[i]->Length = lengths[i];
        player->Length = playerLength;
    }
    Worm* Extra(size_t i) const { return arena->NearWorms.at(i).get(); }
    static std::string Row(const Rows& rows, size_t i) {
        return rows.at(i).RankAndName + " | " + rows.at(i).Length;
    }

    std::vector<Worm*> rivals;
    InGameNotification* notice = nullptr;
};

const std::vector<int> kRivals = {5000, 4000, 4000, 3000, 2000, 1000, 900, 800, 700};

TEST_F(LeaderboardTest, RanksArePlacesInTheTablePaddedWithShorterInventedPlayers) {
    SetLengths(kRivals, 4000);
    Random replay = scene().random();
    arena->UpdateLeaderboard();

    // 199 entries: the rivals, one empty seat of the ten, then 189 fillers below the shortest
    // rival; the player's 4000 is there already, so it is not added.
    std::vector<int> expected(kRivals);
    expected.push_back(0);
    for (int i = 0; i < 189; ++i) expected.push_back(replay.Range(0, 700));
    std::sort(expected.begin(), expected.end(), std::greater<>());
    EXPECT_EQ(arena->leaderboard.Lengths, expected);

    Rows rows = arena->LeaderboardRows();
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(Row(rows, 0), "#1. " + rivals[0]->Name + " | 5,000");
    std::vector<std::string> tied;
    for (size_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(rows[i].RankAndName.substr(0, 4), "#2. ") << "equal lengths share a rank";
        EXPECT_EQ(rows[i].Length, "4,000");
        tied.push_back(rows[i].RankAndName.substr(4));
    }
    std::sort(tied.begin(), tied.end());
    std::vector<std::string> tiedNames = {rivals[1]->Name, rivals[2]->Name, player->Name};
    std::sort(tiedNames.begin(), tiedNames.end());
    EXPECT_EQ(tied, tiedNames);
    // Three entries are longer than 3000: the two rivals of 4000 count, the player does not
    // (its length has no entry of its own).
    EXPECT_EQ(Row(rows, 4), "#4. " + rivals[3]->Name + " | 3,000");
    EXPECT_EQ(Row(rows, 5), "#5. " + rivals[4]->Name + " | 2,000");
    EXPECT_EQ(Row(rows, 8), "#8. " + rivals[7]->Name + " | 800");
    EXPECT_EQ(Row(rows, 9), "#9. " + rivals[8]->Name + " | 700");
    EXPECT_EQ(arena->leaderboard.LatestPlayerRank, 2);

    // A length of its own is added, and pushes the ties one place down.
    SetLengths(kRivals, 4500);
    arena->UpdateLeaderboard();
    EXPECT_EQ(arena->leaderboard.Lengths.size(), 200u);
    EXPECT_EQ(arena->leaderboard.Lengths[1], 4500);
    rows = arena->LeaderboardRows();
    EXPECT_EQ(Row(rows, 1), "#2. " + player->Name + " | 4,500");
    EXPECT_EQ(rows[2].RankAndName.substr(0, 4), "#3. ");
    EXPECT_EQ(rows[3].RankAndName.substr(0, 4), "#3. ");
    EXPECT_EQ(rows[4].RankAndName.substr(0, 4), "#5. ");
}

TEST_F(LeaderboardTest, ANewPlayerRanksNearTheBottomOfTheServer) {
    SetLengths(kRivals, 0);
    arena->UpdateLeaderboard();
    // Shorter than every rival and every filler above 0: at least the nine rivals and every
    // filler of 1 or more are ahead.
    int ahead = static_cast<int>(std::count_if(arena->leaderboard.Lengths.begin(),
                                               arena->leaderboard.Lengths.end(),
                                               [](int l) { return l > 0; }));
    EXPECT_GE(ahead, 9 + 180) << "fillers of 0 are rare: 1 in 700";
    EXPECT_EQ(arena->leaderboard.LatestPlayerRank, ahead + 1);
    EXPECT_EQ(Row(arena->LeaderboardRows(), 9),
              "#" + std::to_string(ahead + 1) + ". " + player->Name + " | 0");
}

TEST_F(LeaderboardTest, TheLastRowIsThePlayersOwnWhenThePlayerIsNotAmongTheNineAbove) {
    // Fillers below a shortest rival of 1 are all 0: every rank is known.
    std::vector<int> lengths = {5000, 4000, 4000, 3000, 2000, 1000, 900, 800, 1};
    // Two extra worms that joined the ranked list while it had room: they have no entries
    // of their own in the table and rank where their length would stand.
    Worm* longExtra = Extra(0);
    Worm* shortExtra = Extra(1);
    arena->Worms.push_back(longExtra);
    arena->Worms.push_back(shortExtra);
    longExtra->Length = 2500;
    shortExtra->Length = 3;
    SetLengths(lengths, 0);
    arena->UpdateLeaderboard();
    EXPECT_EQ(arena->leaderboard.Lengths.size(), 199u);
    Rows rows = arena->LeaderboardRows();
    EXPECT_EQ(Row(rows, 4), "#5. " + longExtra->Name + " | 2,500");
    EXPECT_EQ(Row(rows, 5), "#5. " + rivals[4]->Name + " | 2,000");
    EXPECT_EQ(Row(rows, 8), "#8. " + rivals[7]->Name + " | 800");
    // The tenth longest is the short extra worm; the player, twelfth, takes its row.
    EXPECT_EQ(Row(rows, 9), "#10. " + player->Name + " | 0");
    EXPECT_EQ(arena->leaderboard.LatestPlayerRank, 10);

    // Ninth on the list, the player keeps its own place and the last row is the tenth worm.
    arena->Worms.erase(std::remove_if(arena->Worms.begin(), arena->Worms.end(),
                                      [&](const Ref<Worm>& r) {
                                          return r.get() == longExtra || r.get() == shortExtra;
                                      }),
                       arena->Worms.end());
    SetLengths(lengths, 500);
    arena->UpdateLeaderboard();
    rows = arena->LeaderboardRows();
    EXPECT_EQ(Row(rows, 8), "#9. " + player->Name + " | 500");
    EXPECT_EQ(Row(rows, 9), "#10. " + rivals[8]->Name + " | 1");
}

TEST_F(LeaderboardTest, EnteringTheTopTenIsAnnouncedOncePerEntry) {
    SetLengths(kRivals, 0);
    arena->UpdateLeaderboard();
    EXPECT_FALSE(arena->leaderboard.PlayerInTopTen);
    EXPECT_EQ(notice->CurrentNotifType, NotificationType::None);

    SetLengths(kRivals, 4000);
    arena->UpdateLeaderboard();
    EXPECT_TRUE(arena->leaderboard.PlayerInTopTen);
    EXPECT_EQ(notice->CurrentNotifType, NotificationType::Rank);
    EXPECT_EQ(notice->Info->Text(), notice->RankNotif.Info);
    notice->Hide();  // the banner has closed
    arena->UpdateLeaderboard();
    EXPECT_EQ(notice->CurrentNotifType, NotificationType::None) << "still in: no new notice";

    SetLengths(kRivals, 0);
    arena->UpdateLeaderboard();
    EXPECT_FALSE(arena->leaderboard.PlayerInTopTen);
    // Tenth place is in the top ten (fillers below a shortest rival of 1 are all 0).
    SetLengths({5000, 4000, 4000, 3000, 2000, 1000, 900, 800, 1}, 0);
    arena->UpdateLeaderboard();
    EXPECT_EQ(arena->leaderboard.LatestPlayerRank, 10);
    EXPECT_TRUE(arena->leaderboard.PlayerInTopTen);
    EXPECT_EQ(notice->CurrentNotifType, NotificationType::Rank) << "a new entry: a new notice";
}

TEST_F(LeaderboardTest, WithNoRivalLeftTheTableIsEmptySeatsAndThePlayer) {
    // Every other ranked worm counts as an extra worm: nobody bounds the invented players.
    for (Worm* r : rivals) arena->NearWorms.push_back(r);
    SetLengths(kRivals, 120);
    Random before = scene().random();
    arena->UpdateLeaderboard();
    std::vector<int> expected(199, 0);
    expected.insert(expected.begin(), 120);
    EXPECT_EQ(arena->leaderboard.Lengths, expected);
    EXPECT_EQ(scene().random().NextU32(), before.NextU32()) << "no fillers were drawn";
    EXPECT_EQ(arena->leaderboard.LatestPlayerRank, 1);
    // The others have no entries: each shows the place its length would take, the first.
    Rows rows = arena->LeaderboardRows();
    EXPECT_EQ(Row(rows, 0), "#1. " + rivals[0]->Name + " | 5,000");
    EXPECT_EQ(Row(rows, 8), "#1. " + rivals[8]->Name + " | 700");
    EXPECT_EQ(Row(rows, 9), "#1. " + player->Name + " | 120");
}

TEST_F(LeaderboardTest, GoneWormsLeaveTheListAndTheBoardStopsWithThePlayer) {
    SetLengths({5000, 4500, 4000, 3000, 2000, 1000, 900, 800, 700}, 10);
    arena->UpdateLeaderboard();
    Rows first = arena->LeaderboardRows();
    scene().Destroy(rivals[0]->Root());
    g.Frames(1);
    arena->LeaderboardUpdateTick = 0;
    arena->UpdateLeaderboard();
    EXPECT_EQ(arena->Worms.size(), 9u);
    Rows rows = arena->LeaderboardRows();
    EXPECT_EQ(Row(rows, 0), "#1. " + rivals[1]->Name + " | 4,500");
    EXPECT_EQ(Row(rows, 8), "#" + std::to_string(arena->leaderboard.LatestPlayerRank) + ". " +
                                player->Name + " | 10");
    EXPECT_EQ(Row(rows, 9), Row(first, 9)) << "rows past the list's end keep their texts";

    Rows before = arena->LeaderboardRows();
    int rank = arena->leaderboard.LatestPlayerRank;
    scene().Destroy(player->Root());
    g.Frames(1);
    rivals[1]->Length = 1;
    arena->UpdateLeaderboard();
    Rows after = arena->LeaderboardRows();
    for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(Row(after, i), Row(before, i));
    EXPECT_EQ(arena->leaderboard.LatestPlayerRank, rank);
}

TEST_F(LeaderboardTest, TheStepRefreshesTheBoardEveryTwoSeconds) {
    arena->LeaderboardUpdateTick = 0;
    g.Frames(1);  // the step's own refresh, if it was due, is behind us
    arena->LeaderboardUpdateTick = 0;
    Worm* top = arena->Worms[0].get();
    top->Length += 1000000;
    g.Frames(127);
    EXPECT_NE(arena->LeaderboardRows()[0].Length, WormManager::GetLengthString(top->Length));
    g.Frames(1);  // 128 frames of 1/64 s
    EXPECT_EQ(arena->LeaderboardRows()[0].Length, WormManager::GetLengthString(top->Length));
}

TEST_F(LeaderboardTest, GetWormIndexSortsLongestFirstWithTiesReversed) {
    std::vector<int> lengths = {100, 3000, 200, 3000, 300, 3000, 400, 500, 600};
    SetLengths(lengths, 50);
    // The three of 3000 in the list's present order.
    std::vector<Worm*> tied;
    for (const auto& r : arena->Worms)
        if (r->Length == 3000) tied.push_back(r.get());
    ASSERT_EQ(tied.size(), 3u);
    EXPECT_EQ(arena->GetWormIndex(tied[0]), 2);
    EXPECT_EQ(arena->Worms[0].get(), tied[2]);
    EXPECT_EQ(arena->Worms[1].get(), tied[1]);
    EXPECT_EQ(arena->Worms[2].get(), tied[0]);
    EXPECT_EQ(arena->Worms[3]->Length, 600);
    EXPECT_EQ(arena->Worms[9].get(), player);
    // An extra worm is not ranked; the list is sorted all the same, the ties turned again.
    EXPECT_EQ(arena->GetWormIndex(Extra(0)), -1);
    EXPECT_EQ(arena->GetWormIndex(nullptr), -1);
    EXPECT_EQ(arena->Worms[0].get(), tied[2]);
    EXPECT_EQ(arena->GetWormIndex(player), 9);
    EXPECT_EQ(arena->Worms[0].get(), tied[0]);
}

TEST_F(LeaderboardTest, TheBoardIsBlankOutsideAMatch) {
    arena->UpdateLeaderboard();
    ASSERT_NE(arena->LeaderboardRows()[0].Length, "-");
    g.game().game->ExitGame(true);
    Rows rows = arena->LeaderboardRows();
    ASSERT_EQ(rows.size(), 10u);
    for (const auto& r : rows) {
        EXPECT_EQ(r.RankAndName, "#. -");
        EXPECT_EQ(r.Length, "-");
    }
}

class LeaderboardMenuTest : public test::MatchTest {
  protected:
    LeaderboardMenuTest() : MatchTest({.seed = 17, .autoplay = false}) {}
};

TEST_F(LeaderboardMenuTest, TheRowsStartBlank) {
    Rows rows = arena->LeaderboardRows();
    ASSERT_EQ(rows.size(), 10u);
    for (const auto& r : rows) EXPECT_EQ(r.RankAndName + r.Length, "#. --");
}

}  // namespace
}  // namespace wm
