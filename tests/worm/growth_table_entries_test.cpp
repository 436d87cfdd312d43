// Every entry of the growth and size tables, read back through the getters the game calls.
// At a bracket's upper edge the blend weight is the curve's value at t = 1, so a curve that
// is 1 there returns the upper entry; a curve that is 0 everywhere returns each bracket's own
// entry; above the last edge the last entries come back unblended whatever the curve says.
#include <gtest/gtest.h>

#include "worm/generation.hpp"
#include "worm/worm_size.hpp"

namespace wm {
namespace {

struct Bracket {
    int edge;  // lower edge of the bracket, in points
    float size, zoom, rotate;
    int tails, columns, groupLength;
};

// The growth table as the game is tuned.
constexpr Bracket kBrackets[] = {
    {0, 1.0f, 4.0f, 0.9f, 15, 4, 10},        {10000, 1.2f, 4.2f, 0.8f, 60, 4, 10},
    {50000, 1.5f, 5.0f, 0.6f, 80, 5, 8},     {100000, 2.0f, 6.0f, 0.5f, 100, 6, 7},
    {500000, 3.0f, 7.0f, 0.4f, 120, 6, 6},   {1000000, 4.0f, 8.0f, 0.35f, 140, 7, 7},
    {10000000, 5.0f, 9.0f, 0.2f, 160, 8, 8},
};
constexpr int kCount = sizeof(kBrackets) / sizeof(kBrackets[0]);

// Every getter at `length` reads the entries of `b`, unblended.
void ExpectEntriesOf(const Bracket& b, int length) {
    EXPECT_EQ(Generation::GetSize(length), b.size);
    EXPECT_EQ(Generation::GetZoomSize(length), b.zoom);
    EXPECT_EQ(Generation::GetRotateSpeed(length), b.rotate);
    EXPECT_EQ(Generation::GetTailCount(length), b.tails);
    EXPECT_EQ(Generation::GetFoodColumn(length), b.columns);
    EXPECT_EQ(Generation::GetFoodGroupLength(length), b.groupLength);
}

class GrowthTableEntriesTest : public ::testing::Test {
  protected:
    void SetUp() override { saved_ = Generation::ValueGraph; }
    void TearDown() override { Generation::SetGraph(saved_); }
    static void UseConstantCurve(float w) { Generation::SetGraph(Curve::Linear(0, w, 1, w)); }

  private:
    Curve saved_;
};

TEST_F(GrowthTableEntriesTest, EachBracketReadsItsOwnEntriesWithAZeroWeight) {
    UseConstantCurve(0);
    ASSERT_EQ(kCount, Generation::kBrackets);
    for (int k = 0; k < kCount; ++k) {
        const Bracket& b = kBrackets[k];
        // Just inside the bracket: edges belong to the bracket below.
        const int length = b.edge + 1;
        SCOPED_TRACE(length);
        EXPECT_EQ(Generation::GetLengthIdx(length), k);
        ExpectEntriesOf(b, length);
    }
    // Length 0 is the start of the first bracket.
    EXPECT_EQ(Generation::GetSize(0), kBrackets[0].size);
    EXPECT_EQ(Generation::GetTailCount(0), kBrackets[0].tails);
}

TEST_F(GrowthTableEntriesTest, AtEachUpperEdgeAUnitWeightReadsTheNextEntries) {
    UseConstantCurve(1);
    for (int k = 1; k < kCount; ++k) {
        const Bracket& b = kBrackets[k];
        const Bracket& below = kBrackets[k - 1];
        SCOPED_TRACE(b.edge);
        EXPECT_EQ(Generation::GetLengthIdx(b.edge), k - 1);
        EXPECT_FLOAT_EQ(Generation::GetSize(b.edge), b.size);
        EXPECT_FLOAT_EQ(Generation::GetZoomSize(b.edge), b.zoom);
        EXPECT_FLOAT_EQ(Generation::GetRotateSpeed(b.edge), b.rotate);
        EXPECT_EQ(Generation::GetTailCount(b.edge), b.tails);
        // The food grid does not blend: the edge still reads the bracket below.
        EXPECT_EQ(Generation::GetFoodColumn(b.edge), below.columns);
        EXPECT_EQ(Generation::GetFoodGroupLength(b.edge), below.groupLength);
    }
}

TEST_F(GrowthTableEntriesTest, HalfwayTheBlendSitsBetweenNeighbouringEntries) {
    UseConstantCurve(0.5f);
    for (int k = 0; k + 1 < kCount; ++k) {
        const Bracket& lo = kBrackets[k];
        const Bracket& hi = kBrackets[k + 1];
        const int length = lo.edge + 1;
        SCOPED_TRACE(length);
        EXPECT_FLOAT_EQ(Generation::GetSize(length), lo.size + (hi.size - lo.size) * 0.5f);
        EXPECT_FLOAT_EQ(Generation::GetZoomSize(length), lo.zoom + (hi.zoom - lo.zoom) * 0.5f);
        EXPECT_FLOAT_EQ(Generation::GetRotateSpeed(length),
                        lo.rotate + (hi.rotate - lo.rotate) * 0.5f);
        EXPECT_EQ(Generation::GetTailCount(length), lo.tails + (hi.tails - lo.tails) / 2);
    }
}

TEST_F(GrowthTableEntriesTest, AboveTheLastEdgeTheLastEntriesComeBackUnblended) {
    UseConstantCurve(-7);
    const Bracket& last = kBrackets[kCount - 1];
    for (int length : {10000001, 12345678, 2000000000}) {
        SCOPED_TRACE(length);
        ExpectEntriesOf(last, length);
    }
}

struct Slot {
    int min, max, correction;
};

// Target bands and length corrections of the ranked slots 0 to 14.
constexpr Slot kRankedSlots[] = {
    {250000, 1500000, 7000}, {250000, 1200000, 7000}, {250000, 1000000, 7000},
    {200000, 800000, 5000},  {150000, 700000, 4500},  {150000, 500000, 3000},
    {100000, 500000, 3000},  {100000, 300000, 2000},  {70000, 200000, 1500},
    {50000, 200000, 1500},   {20000, 200000, 1500},   {10000, 170000, 1000},
    {10000, 160000, 900},    {10000, 150000, 800},    {8000, 120000, 700},
};

TEST(WormSizeEntries, EveryRankedSlotHasItsBandAndCorrection) {
    constexpr int n = sizeof(kRankedSlots) / sizeof(kRankedSlots[0]);
    ASSERT_EQ(n, WormSize::kRankedSlots);
    for (int slot = 0; slot < n; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(WormSize::GetMinSize(slot), kRankedSlots[slot].min);
        EXPECT_EQ(WormSize::GetMaxSize(slot), kRankedSlots[slot].max);
        EXPECT_EQ(WormSize::GetLengthCorrection(slot), kRankedSlots[slot].correction);
    }
}

TEST(WormSizeEntries, SlotsPastTheTableFallIntoThreeRanges) {
    struct Range {
        int first, last, min, max;
    };
    const Range ranges[] = {{15, 29, 5000, 20000}, {30, 49, 500, 10000}, {50, 120, 0, 5000}};
    for (const Range& r : ranges) {
        for (int slot = r.first; slot <= r.last; ++slot) {
            SCOPED_TRACE(slot);
            EXPECT_EQ(WormSize::GetMinSize(slot), r.min);
            EXPECT_EQ(WormSize::GetMaxSize(slot), r.max);
            EXPECT_EQ(WormSize::GetLengthCorrection(slot), 150);
        }
    }
    // An unranked worm (rank -1) counts as slot 0.
    EXPECT_EQ(WormSize::GetMinSize(-1), kRankedSlots[0].min);
    EXPECT_EQ(WormSize::GetMaxSize(-1), kRankedSlots[0].max);
}

}  // namespace
}  // namespace wm
