// The number of ranked rivals a match starts with (--rivals): the ranked list and the padded
// leaderboard table grow with it, and without it the game plays exactly as it always has.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "arena/worm_manager.hpp"
#include "arena/worm_name.hpp"
#include "support/headless_game.hpp"
#include "worm/worm.hpp"

namespace wm {
namespace {

GameOptions WithRivals(int rivals) {
    GameOptions o;
    o.autoplay = true;
    o.rivals = rivals;
    return o;
}

TEST(Rivals, ACrowdedMatchRanksEveryRivalInATableLargeEnoughForAll) {
    test::HeadlessGame g(7, WithRivals(300));
    ASSERT_TRUE(g.ok);
    g.Frames(240);
    WormManager* arena = g.game().arena.get();
    ASSERT_TRUE(arena && arena->playing);
    Worm* player = arena->PlayerWorm();
    ASSERT_TRUE(player);
    EXPECT_EQ(arena->RealWormCount, 301);
    arena->UpdateLeaderboard();

    std::vector<int> rivals;
    for (const Ref<Worm>& r : arena->Worms)
        if (r && r.get() != player) rivals.push_back(r->Length);
    ASSERT_EQ(rivals.size(), 300u);
    std::sort(rivals.begin(), rivals.end(), std::greater<>());

    // Every rival and ten entries more (past the first 199 of a small server), and the
    // player's own when no one has its length.
    const std::vector<int>& table = arena->leaderboard.Lengths;
    bool playerHasEntry =
        std::count(rivals.begin(), rivals.end(), player->Length) > 0 || player->Length == 0;
    ASSERT_EQ(table.size(), 310u + (playerHasEntry ? 0 : 1));
    ASSERT_TRUE(std::is_sorted(table.begin(), table.end(), std::greater<>()));
    // The rivals are the table's longest entries, every one of them (the player's may be
    // among them).
    std::vector<int> top(table.begin(), table.begin() + 300 + (playerHasEntry ? 0 : 1));
    if (!playerHasEntry) top.erase(std::find(top.begin(), top.end(), player->Length));
    EXPECT_EQ(top, rivals);

    const int longerThanPlayer = static_cast<int>(
        std::count_if(table.begin(), table.end(), [&](int l) { return l > player->Length; }));
    EXPECT_EQ(arena->leaderboard.LatestPlayerRank, 1 + longerThanPlayer);
    std::vector<LeaderboardRowTexts> rows = arena->LeaderboardRows();
    ASSERT_EQ(rows.size(), 10u);
    // The ranked list is sorted longest first: its head is the top row.
    Worm* first = arena->Worms.front().get();
    EXPECT_EQ(rows[0].RankAndName, "#1. " + first->Name);
    EXPECT_EQ(rows[0].Length, WormManager::GetLengthString(first->Length));
}

TEST(Rivals, NoRivalsLeavesThePlayerAloneAtTheTop) {
    test::HeadlessGame g(21, WithRivals(0));
    ASSERT_TRUE(g.ok);
    g.Frames(120);
    WormManager* arena = g.game().arena.get();
    ASSERT_TRUE(arena && arena->playing);
    ASSERT_EQ(arena->Worms.size(), 1u);
    EXPECT_EQ(arena->Worms.front().get(), arena->PlayerWorm());
    arena->UpdateLeaderboard();
    EXPECT_EQ(arena->leaderboard.LatestPlayerRank, 1);
}

// A newcomer's nickname is one no ranked worm wears while the list has one free: the ten of a
// standard match are all different; on a crowded server every nickname worn is known as worn.
TEST(Rivals, NicknamesStayDistinctWhileAnyIsFree) {
    for (uint64_t seed : {7u, 21u, 3u}) {
        test::HeadlessGame g(seed);
        ASSERT_TRUE(g.ok);
        g.Frames(10);
        WormManager* arena = g.game().arena.get();
        ASSERT_TRUE(arena && arena->playing);
        std::set<std::string> worn;
        for (const Ref<Worm>& r : arena->Worms)
            if (r && r.get() != arena->PlayerWorm()) worn.insert(r->Name);
        EXPECT_EQ(worn.size(), 9u) << "seed " << seed;
    }
    test::HeadlessGame crowded(7, WithRivals(300));
    ASSERT_TRUE(crowded.ok);
    crowded.Frames(10);
    WormManager* arena = crowded.game().arena.get();
    const std::vector<std::string>& pool = WormName::Names();
    std::set<std::string> worn;
    for (const Ref<Worm>& r : arena->Worms)
        if (r && std::find(pool.begin(), pool.end(), r->Name) != pool.end()) worn.insert(r->Name);
    std::vector<std::string> inUse = arena->NamesInUse();
    EXPECT_EQ(std::set<std::string>(inUse.begin(), inUse.end()), worn);
    EXPECT_EQ(inUse.size(), worn.size()) << "each once";
    EXPECT_EQ(worn.size(), pool.size()) << "three hundred rivals wear every nickname";
}

// Among equal lengths the worm that stood later in the ranked list ranks first, however many
// share a length: a crowded server sorts three hundred worms of one length the same way as ten.
TEST(Rivals, EqualLengthsPutTheLaterStandingWormFirst) {
    test::HeadlessGame crowded(7, WithRivals(300));
    ASSERT_TRUE(crowded.ok);
    crowded.Frames(10);
    WormManager* arena = crowded.game().arena.get();
    Worm* player = arena->PlayerWorm();
    ASSERT_TRUE(player);
    std::vector<Worm*> before;
    for (const Ref<Worm>& r : arena->Worms) {
        if (!r || r.get() == player) continue;
        r->Length = 1000;
        before.push_back(r.get());
    }
    ASSERT_EQ(before.size(), 300u);
    player->Length = 1;
    arena->UpdateLeaderboard();
    std::vector<Worm*> after;
    for (const Ref<Worm>& r : arena->Worms)
        if (r && r.get() != player) after.push_back(r.get());
    std::reverse(before.begin(), before.end());
    EXPECT_EQ(after, before);
    EXPECT_EQ(arena->Worms.back().get(), player) << "the shortest last";
    EXPECT_EQ(arena->GetWormIndex(before.front()), 299) << "the last to stand now";
    // Every sort takes the order the list stands in at that moment: sorted again, the ties
    // turn back.
    EXPECT_EQ(arena->Worms.front().get(), before.back());
}

// The nickname list changes under a running match (a server adds to it, a replay puts its own
// in place): what the arena knows as worn follows it at once, and a nickname listed twice is
// worn at both places, so that a newcomer's draw of either place counts as taken.
TEST(Rivals, NicknamesWornFollowTheListAsItChanges) {
    test::HeadlessGame crowded(7, WithRivals(300));
    ASSERT_TRUE(crowded.ok);
    crowded.Frames(10);
    WormManager* arena = crowded.game().arena.get();
    std::vector<std::string>& pool = WormName::Names();
    const std::vector<std::string> saved = pool;
    std::vector<bool> worn = arena->NicknamesWorn();
    EXPECT_EQ(worn, std::vector<bool>(pool.size(), true)) << "three hundred rivals wear all";

    pool.push_back(saved[3]);
    pool.push_back("NobodyWearsThis");
    worn = arena->NicknamesWorn();
    ASSERT_EQ(worn.size(), saved.size() + 2);
    EXPECT_TRUE(worn[saved.size()]) << "the second place of a worn nickname";
    EXPECT_FALSE(worn.back());
    std::vector<std::string> inUse = arena->NamesInUse();
    EXPECT_EQ(inUse.size(), saved.size()) << "each worn nickname once";
    EXPECT_EQ(std::count(inUse.begin(), inUse.end(), saved[3]), 1);

    // A list put in place whole, as a replay does: only the first two are still worn.
    pool = {saved[0], "Newcomer", saved[1]};
    EXPECT_EQ(arena->NicknamesWorn(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(arena->NamesInUse(), (std::vector<std::string>{saved[0], saved[1]}));
    pool = saved;
}

// A ranked worm's nickname can change between two newcomers (the player's saved name, a
// replay's own): what the arena knows as worn is what the ranked worms wear at that moment,
// whichever worm changed and whatever it wore before.
TEST(Rivals, NicknamesWornFollowTheWormsAsTheyAreRenamed) {
    test::HeadlessGame g(7);
    ASSERT_TRUE(g.ok);
    g.Frames(10);
    WormManager* arena = g.game().arena.get();
    ASSERT_TRUE(arena && arena->playing);
    const std::vector<std::string>& pool = WormName::Names();
    auto wornNow = [&] {
        std::vector<bool> worn(pool.size(), false);
        for (size_t i = 0; i < pool.size(); ++i)
            for (const Ref<Worm>& r : arena->Worms)
                if (r && r->Name == pool[i]) worn[i] = true;
        return worn;
    };
    ASSERT_EQ(arena->NicknamesWorn(), wornNow());
    std::string unworn;
    for (size_t i = 0; i < pool.size() && unworn.empty(); ++i)
        if (!wornNow()[i]) unworn = pool[i];
    ASSERT_FALSE(unworn.empty());
    Worm* first = arena->Worms[1].get();
    Worm* last = arena->Worms.back().get();
    const std::string firstWore = first->Name;
    const struct {
        Worm* worm;
        std::string name;
    } renames[] = {
        {first, unworn},               // its old nickname is free again, the new one taken
        {first, "Not A Listed Name"},  // a name off the list frees it and takes none
        {last, firstWore},             // another worm takes the one the first gave up
        {first, firstWore},            // worn twice: still worn once the last gives it up
        {last, "Also Off The List"},
    };
    for (const auto& r : renames) {
        r.worm->Name = r.name;
        EXPECT_EQ(arena->NicknamesWorn(), wornNow()) << "after naming a worm " << r.name;
    }
}

// Recorded with `wrigglemoor --headless --autoplay --frames 3600 --seed S --stats` before the
// option existed: the default nine rivals play the very same matches. A deliberate change to
// the simulation records them anew. The scene's objects are part of the hash: recorded again
// whenever the menus, the shop, the services or Save replay added objects, each time with every
// other field of the statistics the same as before; and when the simulation's trigonometry
// became the engine's own (the same bits in the browser as on the desktop), with matches of
// the same kind.
TEST(Rivals, WithoutTheOptionTheMatchesPlayAsBefore) {
    struct Case {
        uint64_t seed;
        const char* hash;
    };
    const Case cases[] = {
        {7, "6b02170e4f3a96a7"}, {21, "b365eaea3b5a52b5"}, {3, "81c8de83cfaa2746"}};
    for (const Case& c : cases) {
        test::HeadlessGame g(c.seed);
        ASSERT_TRUE(g.ok);
        g.Frames(3600);
        EXPECT_EQ(g.app->Stats()["state_hash"], c.hash) << "seed " << c.seed;
    }
}

}  // namespace
}  // namespace wm
