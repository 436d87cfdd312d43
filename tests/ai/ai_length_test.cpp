// The length bands of rivals on the real match: a rival's slot is its root's place among the
// arena's children less two, the band and the correction step come from the slot, and while
// the rival is out of view the arena's two-second tick moves its length by the step.
#include <gtest/gtest.h>

#include "arena/worm_manager.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/scene.hpp"
#include "support/match_test.hpp"
#include "worm/worm.hpp"

namespace wm {
namespace {

using test::kSplitFrame;

class LengthTargetTest : public test::MatchTest {
  protected:
    LengthTargetTest() : MatchTest({.seed = 71}) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MatchTest::SetUp());
        ASSERT_TRUE(player);
        rival = FarthestRival();
        ASSERT_TRUE(rival);
        ASSERT_FALSE(rival->Visible);
    }
    // Puts the rival's root at `slot`: plain objects stand in for worms before it.
    void ToSlot(int slot) {
        SceneObject* a = arena->object();
        while (a->ChildCount() < slot + 3) scene().CreateObject("Stand-in", a);
        rival->Root()->SetSiblingIndex(slot + 2);
        ASSERT_EQ(rival->Root()->SiblingIndex(), slot + 2);
    }
    void Reseed(uint64_t seed) {
        scene().random().Seed(seed);
        replay.Seed(seed);
    }

    Worm* rival = nullptr;
    Random replay;
};

TEST_F(LengthTargetTest, TheSlotGivesTheBandAndAStepDrawnFromHalfTheCorrectionToIt) {
    struct Case {
        int slot;
        int length;
        int min, max;
        int stepLo, stepHi;  // the step is drawn in [lo, hi)
        int state;
    };
    const Case cases[] = {
        {0, 100000, 250000, 1500000, 3500, 7000, -1},
        {20, 30000, 5000, 20000, 75, 150, 1},
        {9, 100000, 50000, 200000, 750, 1500, 0},
        {9, 200000, 50000, 200000, 750, 1500, 1},  // the top counts as above
        {9, 50000, 50000, 200000, 750, 1500, 0},   // the bottom as inside
        {9, 49999, 50000, 200000, 750, 1500, -1},
        {14, 8000, 8000, 120000, 350, 700, 0},
        {35, 400, 500, 10000, 75, 150, -1},
        {55, 5000, 0, 5000, 75, 150, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " at " << c.length);
        ToSlot(c.slot);
        Reseed(500 + c.slot);
        rival->AIUpdateLength(c.length);
        const WormSteering& s = rival->steering;
        EXPECT_EQ(rival->Length, c.length);
        EXPECT_EQ(s.AITargetMinLength, c.min);
        EXPECT_EQ(s.AITargetMaxLength, c.max);
        EXPECT_EQ(s.AILengthCorrectionCount, replay.Range(c.stepLo, c.stepHi));
        EXPECT_EQ(s.AILengthState, c.state);
        EXPECT_EQ(scene().random().NextU32(), replay.NextU32()) << "one draw";
    }
}

TEST_F(LengthTargetTest, TheCorrectionMovesTheLengthByTheStepAndRefreshesTheBand) {
    struct Case {
        int slot;
        int length;
        int gain;  // in steps: +1 below the band, -1 above, 1/30 inside
    };
    for (const Case& c : {Case{0, 100000, 1}, Case{20, 30000, -1}, Case{9, 100000, 0}}) {
        SCOPED_TRACE(c.slot);
        ToSlot(c.slot);
        rival->AIUpdateLength(c.length);
        const int step = rival->steering.AILengthCorrectionCount;
        const int expected = c.length + (c.gain == 0 ? step / 30 : c.gain * step);
        Reseed(900 + c.slot);
        rival->AIUpdateLength();
        EXPECT_EQ(rival->Length, expected);
        // The length change itself drew the next step.
        const int correction = c.slot == 0 ? 7000 : (c.slot == 20 ? 150 : 1500);
        EXPECT_EQ(rival->steering.AILengthCorrectionCount,
                  replay.Range(correction / 2, correction));
    }
    // Slot 9 inside its band: a step of 750 to 1499 gains 25 to 49.
    ToSlot(9);
    for (int i = 0; i < 50; ++i) {
        rival->AIUpdateLength(100000);
        rival->AIUpdateLength();
        EXPECT_GE(rival->Length, 100025);
        EXPECT_LE(rival->Length, 100049);
    }
    // Shrinking stops at 0.
    ToSlot(55);
    rival->AIUpdateLength(5000);
    rival->steering.AILengthCorrectionCount = 6000;
    rival->AIUpdateLength();
    EXPECT_EQ(rival->Length, 0);
}

TEST_F(LengthTargetTest, OutOfViewTheArenaAppliesTheCorrectionEveryTwoSeconds) {
    ToSlot(0);
    rival->AIUpdateLength(100000);
    const int step = rival->steering.AILengthCorrectionCount;
    ASSERT_GE(step, 3500);
    ASSERT_LT(step, 7000);
    arena->InactiveWormTick = 2;  // fires past 2 s: on the next frame
    g.Frames(1);
    EXPECT_EQ(arena->InactiveWormTick, 0.0f);
    EXPECT_EQ(rival->Length, 100000 + step);
    EXPECT_EQ(rival->steering.AILengthState, -1);
    arena->InactiveWormTick = 2 - 2 * kSplitFrame;
    const int now = rival->Length;
    g.Frames(1);
    EXPECT_EQ(rival->Length, now);
}

TEST_F(LengthTargetTest, WithoutAPlayerOnlyTheLengthIsSet) {
    ToSlot(0);
    rival->AIUpdateLength(100000);
    const WormSteering before = rival->steering;
    scene().Destroy(player->Root());
    g.Frames(1);
    ASSERT_FALSE(arena->PlayerWorm());
    Reseed(12);
    rival->AIUpdateLength(30);
    EXPECT_EQ(rival->Length, 30);
    EXPECT_EQ(rival->steering.AILengthState, before.AILengthState);
    EXPECT_EQ(rival->steering.AILengthCorrectionCount, before.AILengthCorrectionCount);
    EXPECT_EQ(rival->steering.AITargetMinLength, before.AITargetMinLength);
    EXPECT_EQ(scene().random().NextU32(), replay.NextU32()) << "no draw";
}

TEST_F(LengthTargetTest, EveryLengthChangeOfARivalRefreshesItsBand) {
    ToSlot(20);
    Reseed(33);
    rival->AddLength(30000 - rival->Length);
    EXPECT_EQ(rival->Length, 30000);
    EXPECT_EQ(rival->steering.AILengthState, 1);
    EXPECT_EQ(rival->steering.AILengthCorrectionCount, replay.Range(75, 150));
    // The player is no rival: its band stays as it was made.
    const WormSteering mine = player->steering;
    player->AddLength(50);
    EXPECT_EQ(player->steering.AILengthCorrectionCount, mine.AILengthCorrectionCount);
    EXPECT_EQ(player->steering.AITargetMaxLength, mine.AITargetMaxLength);
}

}  // namespace
}  // namespace wm
