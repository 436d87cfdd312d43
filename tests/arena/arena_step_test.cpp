// The arena's per-frame step on the real match: the match clock, the frame-rate readout, the
// housekeeping timers and when each fires, the decay of dead worms' food and the fake death
// marks. Frames last exactly 1/64 s (the smoothed frame time reads 1/16 s), so every timer
// crosses its threshold on a known frame; seeded draws are replayed on a second generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "arena/worm_manager.hpp"
#include "food/food_groups.hpp"
#include "food/food_manager.hpp"
#include "platform/math/scalar.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_text.hpp"
#include "support/match_test.hpp"
#include "worm/worm.hpp"

namespace wm {
namespace {

using test::kSplitFrame;

// The draws of one firing of the fake death marks: a fresh bound in [1, 4) before each pass,
// two coordinates per mark, then the mark's time on the map. Returns the marks' world points.
std::vector<Vec2> ReplayFakeDeathMarks(Random& r, float areaSize) {
    std::vector<Vec2> marks;
    while (static_cast<int>(marks.size()) < r.Range(1, 4)) {
        float x = r.Range(-areaSize, areaSize);
        float y = r.Range(-areaSize, areaSize);
        r.Range(2.0f, 3.0f);
        marks.push_back({x * 0.5f, y * 0.5f});
    }
    return marks;
}
int ReplayFakeDeaths(Random& r, float areaSize) {
    return static_cast<int>(ReplayFakeDeathMarks(r, areaSize).size());
}

class ArenaStepTest : public test::MatchTest {
  protected:
    ArenaStepTest() : MatchTest({.seed = 41}) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MatchTest::SetUp());
        ASSERT_TRUE(arena->playing);
        ASSERT_TRUE(arena->Player);
    }
    void ZeroTimers() {
        arena->LeaderboardUpdateTick = arena->NearWormUpdateTick = 0;
        arena->IntersectedWormTick = arena->FakeDeathTick = arena->InactiveWormTick = 0;
        arena->FPSUpdateTick = 0;
    }
    // Plain objects standing for the pieces of one dead worm.
    std::vector<Ref<SceneObject>> Pieces(int n) {
        std::vector<Ref<SceneObject>> out;
        for (int i = 0; i < n; ++i) out.emplace_back(scene().CreateObject("Corpse"));
        return out;
    }
    static int Gone(const std::vector<Ref<SceneObject>>& pieces) {
        return static_cast<int>(std::count_if(
            pieces.begin(), pieces.end(), [](const auto& r) { return !r || r->DestroyQueued(); }));
    }
    // The group of `pieces`, found by its spacing: a dead worm's own groups hold 15 or more.
    const FoodGroups* GroupOf(float delay) const {
        for (const FoodGroups& grp : arena->Corpses)
            if (grp.DestroyDelay == delay) return &grp;
        return nullptr;
    }
};

// The program's own clock: 1/60 s in single precision, whose inverse is 59.999996.
class ArenaStepReadout : public test::MatchTest {
  protected:
    ArenaStepReadout() : MatchTest({.seed = 43, .splitClock = false}) {}
};

TEST_F(ArenaStepReadout, TruncatesOneOverTheFrameTimeOncePerSecond) {
    ASSERT_TRUE(arena->playing);
    arena->FPSText->SetText("");
    arena->FPSUpdateTick = 0;
    const float dt = 1.0f / 60.0f;
    float tick = 0;
    int due = 0;
    while (tick < 1) {
        tick += dt;
        ++due;
    }
    g.Frames(due - 1);
    EXPECT_EQ(arena->FPSText->Text(), "");
    g.Frames(1);
    EXPECT_EQ(arena->FPSText->Text(), "FPS : 59");
    EXPECT_EQ(arena->FPSUpdateTick, 0.0f);
}

TEST_F(ArenaStepTest, TheReadoutShowsTheFrameTimeNotTheSmoothedOne) {
    arena->FPSText->SetText("");
    ZeroTimers();
    g.Frames(63);
    EXPECT_EQ(arena->FPSText->Text(), "");
    EXPECT_EQ(arena->FPSUpdateTick, 63 * kSplitFrame);
    g.Frames(1);
    EXPECT_EQ(arena->FPSText->Text(), "FPS : 64");
    EXPECT_EQ(arena->FPSUpdateTick, 0.0f);
}

TEST_F(ArenaStepTest, TheMatchClockCountsFrameTimeUntilThePlayerIsGone) {
    const float start = arena->EstimatedTime;
    g.Frames(10);
    EXPECT_EQ(arena->EstimatedTime, start + 10 * kSplitFrame);
    scene().Destroy(arena->Player->Root());
    g.Frames(1);  // the player's objects go at the end of this frame
    ASSERT_FALSE(arena->Player);
    const float stopped = arena->EstimatedTime;
    EXPECT_EQ(stopped, start + 11 * kSplitFrame);
    g.Frames(20);
    EXPECT_EQ(arena->EstimatedTime, stopped);
}

TEST_F(ArenaStepTest, EachTimerFiresOnItsOwnFrameAndStartsAgainFromZero) {
    ZeroTimers();
    struct Checkpoint {
        int frame;
        // In 1/64 s: the leaderboard (fires at 2 s or more), the near worms (at 1 s or more),
        // the body-overlap re-check (three times the frame time, fires at 3 or more), the fake
        // deaths (at 2 s or more) and the inactive upkeep (only above 2 s).
        int leaderboard, near, overlap, fake, inactive;
    };
    const Checkpoint checkpoints[] = {
        {1, 1, 1, 3, 1, 1},     {63, 63, 63, 189, 63, 63},     {64, 64, 0, 0, 64, 64},
        {65, 65, 1, 3, 65, 65}, {127, 127, 63, 189, 127, 127}, {128, 0, 0, 0, 0, 128},
        {129, 1, 1, 3, 1, 0},   {130, 2, 2, 6, 2, 1},          {192, 64, 0, 0, 64, 63},
    };
    int frame = 0;
    for (const Checkpoint& c : checkpoints) {
        g.Frames(c.frame - frame);
        frame = c.frame;
        SCOPED_TRACE(frame);
        EXPECT_EQ(arena->LeaderboardUpdateTick, c.leaderboard * kSplitFrame);
        EXPECT_EQ(arena->NearWormUpdateTick, c.near * kSplitFrame);
        EXPECT_EQ(arena->IntersectedWormTick, c.overlap * kSplitFrame);
        EXPECT_EQ(arena->FakeDeathTick, c.fake * kSplitFrame);
        EXPECT_EQ(arena->InactiveWormTick, c.inactive * kSplitFrame);
    }
}

TEST_F(ArenaStepTest, WormsKeptActiveByThePlayersBodyAreReCheckedOncePerSecond) {
    Worm* rival = FarthestRival();
    ASSERT_TRUE(rival);
    ASSERT_GT(DistanceToPlayer(rival), 60.0f);
    rival->SetVisible();
    ASSERT_TRUE(rival->Visible);
    rival->InsidePlayerBounds = true;
    // A worm that spawned on the player's body keeps the flag while inactive; the re-check
    // is only for active ones.
    Worm* hidden = nullptr;
    for (auto& r : arena->Worms)
        if (Worm* w = r.get(); w && w != player && w != rival && !w->Visible) hidden = w;
    ASSERT_TRUE(hidden);
    hidden->InsidePlayerBounds = true;
    ZeroTimers();
    g.Frames(63);
    EXPECT_TRUE(rival->Visible) << "the re-check waits for three times the frame time to reach 3";
    g.Frames(1);
    EXPECT_FALSE(rival->Visible);
    EXPECT_FALSE(rival->InsidePlayerBounds);
    EXPECT_TRUE(hidden->InsidePlayerBounds) << "an inactive worm is left alone";
}

TEST_F(ArenaStepTest, ACorpseGroupOfTenLosesAPieceEachSecondFromThirtyOneSeconds) {
    std::vector<Ref<SceneObject>> pieces = Pieces(10);
    FoodGroups group(pieces);
    ASSERT_EQ(group.DestroyDelay, 1.0f) << "ten seconds spread over ten pieces";
    arena->Corpses.push_back(group);

    // 1920 frames bring the age to 30 s; from that frame on the time since the last removal
    // counts, and a piece goes on the frame it exceeds one second, the 65th: the first at
    // 31 s, the last a little over nine seconds later.
    std::vector<int> expected;
    for (int j = 0; j < 10; ++j) expected.push_back(1984 + 65 * j);
    std::vector<int> removals;
    int vanished = -1;
    for (int frame = 1; frame <= 2600; ++frame) {
        int before = Gone(pieces);
        g.Frames(1);
        for (int k = before; k < Gone(pieces); ++k) removals.push_back(frame);
        if (vanished < 0 && !GroupOf(1.0f)) vanished = frame;
        if (frame == 1919 || frame == 1920) {
            const FoodGroups* mine = GroupOf(1.0f);
            ASSERT_TRUE(mine);
            EXPECT_EQ(mine->Tick, frame * kSplitFrame);
            // The frame that ends the rest already starts the removal clock.
            EXPECT_EQ(mine->DestroyTime, frame == 1920 ? kSplitFrame : 0.0f);
        }
    }
    EXPECT_EQ(removals, expected);
    EXPECT_EQ(vanished, expected.back()) << "the group leaves with its last piece";
}

TEST_F(ArenaStepTest, TheDecayTakesTheReplayedPieceTheLastOneTwiceAsOften) {
    arena->Corpses.clear();
    // Seeds whose first draw in [0, 11) is 0, 4 and 10 (the last piece, by the clamp).
    std::vector<uint64_t> seeds;
    for (int want : {0, 4, 10}) {
        for (uint64_t s = 1;; ++s) {
            Random r(s);
            if (r.Range(0, 11) == want) {
                seeds.push_back(s);
                break;
            }
        }
    }
    for (uint64_t seed : seeds) {
        SCOPED_TRACE(seed);
        std::vector<Ref<SceneObject>> pieces = Pieces(10);
        FoodGroups group(pieces);
        group.Tick = 30;
        group.DestroyTime = group.DestroyDelay;  // this frame's time takes it past the delay
        arena->Corpses = {group};
        ZeroTimers();
        scene().random().Seed(seed);
        arena->OnUpdate();

        Random replay(seed);
        const int picked = Clamp(replay.Range(0, 11), 0, 9);
        for (int i = 0; i < 10; ++i) EXPECT_EQ(pieces[i]->DestroyQueued(), i == picked) << i;
        ASSERT_EQ(arena->Corpses.size(), 1u);
        EXPECT_EQ(arena->Corpses[0].Foods.size(), 9u);
        EXPECT_EQ(arena->Corpses[0].DestroyTime, 0.0f);
        EXPECT_EQ(scene().random().NextU32(), replay.NextU32()) << "one draw, nothing else";
        g.Frames(1);
    }

    // Pieces destroyed meanwhile are dropped before the pick.
    std::vector<Ref<SceneObject>> pieces = Pieces(4);
    FoodGroups group(pieces);
    group.Tick = 30;
    arena->Corpses = {group};
    scene().Destroy(pieces[0].get());
    g.Frames(1);
    arena->Corpses[0].DestroyTime = arena->Corpses[0].DestroyDelay;
    ZeroTimers();
    scene().random().Seed(7);
    arena->OnUpdate();
    Random replay(7);
    const int picked = 1 + Clamp(replay.Range(0, 4), 0, 2);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(pieces[i]->DestroyQueued(), i == picked) << i;
    EXPECT_EQ(scene().random().NextU32(), replay.NextU32());

    // An empty group at its removal time is dropped without a draw.
    FoodGroups empty(Pieces(2));
    empty.Foods.clear();
    empty.Tick = 30;
    empty.DestroyTime = empty.DestroyDelay;
    arena->Corpses = {empty};
    ZeroTimers();
    scene().random().Seed(8);
    arena->OnUpdate();
    EXPECT_TRUE(arena->Corpses.empty());
    EXPECT_EQ(scene().random().NextU32(), Random(8).NextU32());
}

TEST_F(ArenaStepTest, FakeDeathsMakeOneToThreeMarksFromFreshBounds) {
    arena->Corpses.clear();
    const float area = arena->AreaSize;
    for (int marks = 1; marks <= 3; ++marks) {
        uint64_t seed = 1;
        for (;; ++seed) {
            Random r(seed);
            if (ReplayFakeDeaths(r, area) == marks) break;
        }
        SCOPED_TRACE(seed);
        ZeroTimers();
        arena->FakeDeathTick = 2 - kSplitFrame;  // this frame's time takes it to 2
        SceneObject* map = food->FoodMap.get();
        const int before = map->ChildCount();
        scene().random().Seed(seed);
        arena->OnUpdate();
        Random replay(seed);
        const std::vector<Vec2> points = ReplayFakeDeathMarks(replay, area);
        ASSERT_EQ(static_cast<int>(points.size()), marks);
        EXPECT_EQ(scene().random().NextU32(), replay.NextU32()) << marks << " marks";
        EXPECT_EQ(arena->FakeDeathTick, 0.0f);
        // Each mark shows on the food map, at its point as the map draws it.
        ASSERT_EQ(map->ChildCount(), before + marks);
        const float w = map->GetComponent<UIRect>()->Width();
        for (int i = 0; i < marks; ++i)
            EXPECT_EQ(map->GetChild(before + i)->GetComponent<UIRect>()->AnchoredPosition(),
                      food->MapPoint({points[i].x, points[i].y, 0}, w));
    }
    // One frame short, nothing is drawn.
    ZeroTimers();
    arena->FakeDeathTick = 2 - 2 * kSplitFrame;
    scene().random().Seed(5);
    arena->OnUpdate();
    EXPECT_EQ(scene().random().NextU32(), Random(5).NextU32());
    EXPECT_EQ(arena->FakeDeathTick, 2 - kSplitFrame);
}

TEST_F(ArenaStepTest, TheDecayDrawsBeforeTheFakeDeaths) {
    std::vector<Ref<SceneObject>> pieces = Pieces(10);
    FoodGroups group(pieces);
    group.Tick = 30;
    group.DestroyTime = group.DestroyDelay;
    arena->Corpses = {group};
    ZeroTimers();
    arena->FakeDeathTick = 2 - kSplitFrame;
    // A seed whose decay pick differs from the pick it would make after the fake deaths.
    uint64_t seed = 1;
    for (;; ++seed) {
        Random first(seed), after(seed);
        ReplayFakeDeaths(after, arena->AreaSize);
        if (Clamp(first.Range(0, 11), 0, 9) != Clamp(after.Range(0, 11), 0, 9)) break;
    }
    scene().random().Seed(seed);
    arena->OnUpdate();
    Random replay(seed);
    const int picked = Clamp(replay.Range(0, 11), 0, 9);
    ReplayFakeDeaths(replay, arena->AreaSize);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(pieces[i]->DestroyQueued(), i == picked) << i;
    EXPECT_EQ(scene().random().NextU32(), replay.NextU32());
}

class ArenaStepMenu : public test::MatchTest {
  protected:
    ArenaStepMenu() : MatchTest({.seed = 45, .autoplay = false}) {}
};

TEST_F(ArenaStepMenu, OutsideAMatchTheStepChangesNothing) {
    ASSERT_FALSE(arena->playing);
    arena->FPSText->SetText("idle");
    arena->Corpses = {FoodGroups({Ref<SceneObject>(scene().CreateObject("Corpse"))})};
    arena->Corpses[0].Tick = 30;
    g.Frames(200);
    EXPECT_EQ(arena->FPSText->Text(), "idle");
    EXPECT_EQ(arena->FPSUpdateTick, 0.0f);
    EXPECT_EQ(arena->LeaderboardUpdateTick, 0.0f);
    EXPECT_EQ(arena->IntersectedWormTick, 0.0f);
    EXPECT_EQ(arena->InactiveWormTick, 0.0f);
    EXPECT_EQ(arena->EstimatedTime, 0.0f);
    ASSERT_EQ(arena->Corpses.size(), 1u);
    EXPECT_EQ(arena->Corpses[0].DestroyTime, 0.0f);
}

}  // namespace
}  // namespace wm
