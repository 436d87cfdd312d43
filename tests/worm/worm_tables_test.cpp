/*
 * Checks the tables that turn a worm's length into its bracket, size, zoom, turn rate, tail count
 * and food grid, the formula of the skin wave, and the tables that turn a slot into a length band
 * and correction. Inside a bracket the blended getters compute from + (to - from) * curve(t), with
 * t the position between the bracket's edges. The curve is shared static state, so tests swap in a
 * simple one through SetGraph; the slot tables need no curve and do without the fixture.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "worm/generation.hpp"
#include "worm/worm_size.hpp"

namespace wm {
namespace {

// The curve is process-wide; every test here leaves it as it found it.
class WormTablesTest : public ::testing::Test {
  protected:
    void SetUp() override { saved_ = Generation::ValueGraph; }
    void TearDown() override { Generation::SetGraph(saved_); }
    // With this curve the weight equals t, so expected values can be worked out by hand.
    static void UseIdentityCurve() { Generation::SetGraph(Curve::Linear(0, 0, 1, 1)); }
    static void UseConstantCurve(float w) { Generation::SetGraph(Curve::Linear(0, w, 1, w)); }

  private:
    Curve saved_;
};

TEST_F(WormTablesTest, BracketEdgesBelongToTheBracketBelow) {
    struct Case {
        int length, idx;
    };
    // Edges are paired with the next value: 10000 is still bracket 0, 10001 is bracket 1. Six
    // edges make seven brackets; negative lengths fall into the first, and the last has no upper
    // edge.
    const Case cases[] = {{INT_MIN, 0},  {-5, 0},     {0, 0},       {1, 0},       {10000, 0},
                          {10001, 1},    {50000, 1},  {50001, 2},   {100000, 2},  {100001, 3},
                          {500000, 3},   {500001, 4}, {1000000, 4}, {1000001, 5}, {10000000, 5},
                          {10000001, 6}, {INT_MAX, 6}};
    for (const Case& c : cases) {
        EXPECT_EQ(Generation::GetLengthIdx(c.length), c.idx) << "length " << c.length;
    }
}

TEST_F(WormTablesTest, BlendedGettersFollowTheCurveInsideABracket) {
    UseIdentityCurve();
    struct Case {
        int length;
        float size, zoom, rotate;
        int tails;
    };
    // For 20000, t = (20000 - 10000) / (50000 - 10000) = 0.25, so the size is 1.2 + 0.25 * 0.3 =
    // 1.275 and the tail count is 60 + 0.25 * 20 = 65.
    const Case cases[] = {
        {0, 1.0f, 4.0f, 0.9f, 15},          // t = 0
        {5000, 1.1f, 4.1f, 0.85f, 37},      // 15 + trunc(22.5)
        {10000, 1.2f, 4.2f, 0.8f, 60},      // t = 1 of bracket 0, not bracket 1
        {20000, 1.275f, 4.4f, 0.75f, 65},   // t = 0.25 of bracket 1
        {30000, 1.35f, 4.6f, 0.7f, 70},     // t = 0.5 of bracket 1
        {10000000, 5.0f, 9.0f, 0.2f, 160},  // t = 1 of bracket 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        EXPECT_NEAR(Generation::GetSize(c.length), c.size, 1e-5f);
        EXPECT_NEAR(Generation::GetZoomSize(c.length), c.zoom, 1e-5f);
        EXPECT_NEAR(Generation::GetRotateSpeed(c.length), c.rotate, 1e-5f);
        EXPECT_EQ(Generation::GetTailCount(c.length), c.tails);
    }
}

TEST_F(WormTablesTest, AboveTheLastEdgeTheCurveIsNotConsulted) {
    UseConstantCurve(3.0f);  // a weight no sane curve gives, so any use of it shows
    for (int length : {10000001, 20000000, INT_MAX}) {
        SCOPED_TRACE(length);
        EXPECT_EQ(Generation::GetSize(length), 5.0f);
        EXPECT_EQ(Generation::GetZoomSize(length), 9.0f);
        EXPECT_EQ(Generation::GetRotateSpeed(length), 0.2f);
        EXPECT_EQ(Generation::GetTailCount(length), 160);
    }
    // Even a curve that poisons every product leaves the last entries alone.
    UseConstantCurve(std::numeric_limits<float>::quiet_NaN());
    // With a NaN weight even a zero difference between two entries blends to NaN, so an exact 5.0
    // shows that no blend took place.
    EXPECT_EQ(Generation::GetSize(INT_MAX), 5.0f);
    EXPECT_EQ(Generation::GetRotateSpeed(INT_MAX), 0.2f);
    // At the edge itself the weight is still used, and not clamped.
    UseConstantCurve(3.0f);
    EXPECT_NEAR(Generation::GetSize(10000000), 4.0f + 1.0f * 3.0f, 1e-5f);
    // The last bracket runs from 140 to 160, so a weight of 3 adds 20 * 3 = 60 and goes past the
    // table's end.
    EXPECT_EQ(Generation::GetTailCount(10000000), 140 + 60);
}

TEST_F(WormTablesTest, TailCountTruncatesTheBlendedSegments) {
    UseConstantCurve(0.9998f);
    // The bracket adds up to 45 segments, and 45 * 0.9998 = 44.991 counts as 44; rounding would
    // give 60 in all.
    EXPECT_EQ(Generation::GetTailCount(5000), 59);      // 15 + 44.991
    EXPECT_EQ(Generation::GetTailCount(2000000), 159);  // 140 + 19.996
    UseConstantCurve(-0.5f);
    // Here -0.5 * 45 = -22.5 becomes -22 and the result is -7; rounding down would give -8.
    EXPECT_EQ(Generation::GetTailCount(5000), 15 - 22);  // toward zero, not down
}

TEST_F(WormTablesTest, SetGraphKeepsItsOwnCopyAndALaterCallReplacesIt) {
    Curve curve = Curve::Linear(0, 0, 1, 1);
    Generation::SetGraph(curve);
    // Changing the caller's curve after the call must not reach the stored one, so 0.25 still maps
    // to 0.25 and gives 1 only after the second call.
    curve = Curve::Linear(0, 1, 1, 1);
    EXPECT_NEAR(Generation::GetGraphValue(0.25f), 0.25f, 1e-6f);
    Generation::SetGraph(curve);
    EXPECT_EQ(Generation::GetGraphValue(0.25f), 1.0f);
}

TEST_F(WormTablesTest, FoodGridLookupsJumpAtBracketEdges) {
    UseConstantCurve(3.0f);  // not blended: the curve must not matter
    struct Case {
        int length, columns, group;
    };
    // The first two brackets share 4 columns and groups of 10, and between 100001 and 500001 only
    // the group length changes, from 7 to 6.
    const Case cases[] = {{-1, 4, 10},     {0, 4, 10},       {10001, 4, 10},   {50000, 4, 10},
                          {50001, 5, 8},   {100000, 5, 8},   {100001, 6, 7},   {500001, 6, 6},
                          {1000001, 7, 7}, {10000000, 7, 7}, {10000001, 8, 8}, {INT_MAX, 8, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(Generation::GetFoodColumn(c.length), c.columns);
        EXPECT_EQ(Generation::GetFoodGroupLength(c.length), c.group);
    }
}

TEST_F(WormTablesTest, WavingValueStaysInsideItsRange) {
    struct Case {
        float t, sv, pos, amp, expected;
    };
    // The value is 1 + 0.15 * sv / amp * w, where w runs from 0 in the trough to 1 at the crest.
    // The third row has w = 0.5: 0.15 * 1 / 0.5 * 0.5 = 0.15.
    const Case cases[] = {
        {1.0f, 2.0f, 0.0f, 1.0f, 1.3f},   // crest: 1 + 0.15 * SV / A
        {0.0f, 2.0f, 0.0f, 1.0f, 1.0f},   // trough
        {0.5f, 1.0f, 0.0f, 0.5f, 1.15f},  // midway, halved amplitude multiplier doubles it
        {0.7f, 0.0f, 0.3f, 1.0f, 1.0f},   // no strength, no wave
        {2.0f, 1.0f, 0.5f, 1.0f, 1.15f},  // crest again one period later, shifted by pos
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Generation::GetWavingValue(c.t, c.sv, c.pos, c.amp), c.expected, 1e-5f)
            << "t " << c.t << " pos " << c.pos;
    }
    for (float t = -3.0f; t <= 3.0f; t += 0.05f) {
        for (float pos = 0.0f; pos <= 1.0f; pos += 0.1f) {
            float v = Generation::GetWavingValue(t, 2.0f, pos, 1.5f);
            EXPECT_GE(v, 1.0f - 1e-6f);
            EXPECT_LE(v, 1.0f + 0.15f * 2.0f / 1.5f + 1e-6f);
        }
    }
}

TEST_F(WormTablesTest, WavingPositionOutsideTheTailActsAsTheNearestEnd) {
    // At t = 0.5 the unclamped positions would give a different phase than the ends.
    for (float t : {0.5f, 1.1f}) {
        EXPECT_EQ(Generation::GetWavingValue(t, 1, -0.25f, 1),
                  Generation::GetWavingValue(t, 1, 0, 1));
        EXPECT_EQ(Generation::GetWavingValue(t, 1, 1.25f, 1),
                  Generation::GetWavingValue(t, 1, 1, 1));
    }
    // Pins the value itself: position -0.25 counts as 0 and t = 0.5 is midway, so half of 0.15 is
    // added.
    EXPECT_NEAR(Generation::GetWavingValue(0.5f, 1, -0.25f, 1), 1.075f, 1e-5f);
}

TEST(WormTablesSizeTest, BandsBySlot) {
    struct Case {
        int slot, min, max;
    };
    // Slots below 0 use the band of slot 0, and slots from 50 up share the last one. The pairs 15
    // and 29, and 30 and 49, test the two ends of one band each.
    const Case cases[] = {{INT_MIN, 250000, 1500000}, {-1, 250000, 1500000}, {0, 250000, 1500000},
                          {1, 250000, 1200000},       {8, 70000, 200000},    {14, 8000, 120000},
                          {15, 5000, 20000},          {29, 5000, 20000},     {30, 500, 10000},
                          {49, 500, 10000},           {50, 0, 5000},         {INT_MAX, 0, 5000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(WormSize::GetMinSize(c.slot), c.min);
        EXPECT_EQ(WormSize::GetMaxSize(c.slot), c.max);
    }
}

TEST(WormTablesSizeTest, LengthCorrectionBySlot) {
    struct Case {
        int slot, correction;
    };
    // Slot 14 with 700 is the last before the correction settles at 150 for slot 15 and the later
    // ones tested.
    const Case cases[] = {{0, 7000}, {3, 5000}, {4, 4500}, {11, 1000},
                          {14, 700}, {15, 150}, {50, 150}, {INT_MAX, 150}};
    for (const Case& c : cases) {
        EXPECT_EQ(WormSize::GetLengthCorrection(c.slot), c.correction) << "slot " << c.slot;
    }
}

}  // namespace
}  // namespace wm
