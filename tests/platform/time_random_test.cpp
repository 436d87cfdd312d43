/*
 * Checks the frame clock and the random generator. A Time takes one real frame length per
 * BeginFrame and derives the frame time, a smoothed time and the running total, unless a fixed
 * step or a pinned smoothed time takes over. ClockProbe covers the last stretch: as a component it
 * copies what a behaviour gets from its scene's clock during an update. The random tests use fixed
 * seeds, so their statistical checks repeat from run to run.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/random/random.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"
#include "support/test_scene.hpp"

namespace wm {
namespace {

TEST(Time, FixedStepAndInjectedClock) {
    Time t;
    t.SetFixedStep(1 / 60.0f);
    for (int i = 0; i < 60; ++i) t.BeginFrame(0.5f);  // the real time does not matter
    EXPECT_FLOAT_EQ(t.DeltaTime(), 1 / 60.0f);
    EXPECT_FLOAT_EQ(t.SmoothDeltaTime(), 1 / 60.0f);
    EXPECT_EQ(t.FrameCount(), 60u);
    EXPECT_NEAR(t.TimeSinceStart(), 1.0, 1e-5);
    t.SetClock([] { return CalendarDate{2027, 1, 2}; });
    EXPECT_EQ(t.Today(), (CalendarDate{2027, 1, 2}));

    Time real;
    real.BeginFrame(5.0f);
    EXPECT_FLOAT_EQ(real.DeltaTime(), 0.1f) << "a stall is capped";
    real.BeginFrame(0.02f);
    EXPECT_GT(real.SmoothDeltaTime(), 0.02f) << "the smoothed time lags behind";
    EXPECT_LT(real.SmoothDeltaTime(), 0.1f);
}

TEST(Time, PinnedSmoothedTimeReadsApartFromTheFrameTime) {
    Time t;
    t.SetFixedStep(1 / 64.0f);
    t.PinSmoothDelta(0.25f);
    for (int i = 0; i < 3; ++i) t.BeginFrame(0.5f);
    EXPECT_EQ(t.DeltaTime(), 1 / 64.0f);
    EXPECT_EQ(t.SmoothDeltaTime(), 0.25f);
    // 1/64 is a power of two, so three steps add up without rounding and can be compared exactly;
    // steps of 1/60 allow only a near match.
    EXPECT_EQ(t.TimeSinceStart(), 3 / 64.0) << "the match clock follows the frames only";
    t.PinSmoothDelta(std::nullopt);
    t.BeginFrame(0.5f);
    EXPECT_EQ(t.SmoothDeltaTime(), 1 / 64.0f) << "unpinned, a fixed step reads alike again";

    // Without a fixed step the pin holds against real frame times too.
    Time real;
    real.PinSmoothDelta(0.03f);
    real.BeginFrame(0.01f);
    real.BeginFrame(0.07f);
    EXPECT_FLOAT_EQ(real.DeltaTime(), 0.07f);
    EXPECT_EQ(real.SmoothDeltaTime(), 0.03f);
}

// What a behaviour reads during its frame.
class ClockProbe final : public Cloneable<ClockProbe> {
  public:
    float dt = 0, smooth = 0;
    void OnUpdate() override {
        dt = scene().time().DeltaTime();
        smooth = scene().time().SmoothDeltaTime();
    }
};

TEST(Time, TestScenesHandTheSplitClockToBehaviours) {
    test::TestScene ts;
    ts.UseSplitClock();
    auto* probe = ts->CreateObject("probe")->AddComponent<ClockProbe>();
    ts.Frames(2);
    EXPECT_EQ(probe->dt, test::kSplitFrame);
    EXPECT_EQ(probe->smooth, test::kSplitSmooth);
    // Were the two constants equal, the checks above would pass even with the two readings
    // swapped.
    EXPECT_NE(test::kSplitFrame, test::kSplitSmooth);
}

TEST(Random, RangesAndReplays) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.NextU32(), b.NextU32());
    Random r(3);
    std::map<int, int> counts;
    for (int i = 0; i < 200000; ++i) {
        int v = r.Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4) << "the upper end is excluded";
        ++counts[v];
        float f = r.Range(2.0f, -1.0f);  // bounds in either order
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 2.0f);
        Vec2 p = r.InsideUnitCircle();
        ASSERT_LE(p.SqrLength(), 1.0f);
    }
    // 200000 draws over four values make 50000 each. The standard deviation of such a count is
    // about 194, so 1500 leaves wide room while a lopsided range still fails.
    for (auto& [v, n] : counts) EXPECT_NEAR(n, 50000, 1500) << v;
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    // Both ends of a float range can come out: 24 random bits over 2^24 - 1.
    Random edge(1);
    int lo = 0, hi = 0;
    // With 2^24 possible values, 2^26 draws give each end about four chances to come up; the loop
    // stops once both were seen.
    for (int i = 0; i < (1 << 26); ++i) {
        float u = edge.Value();
        lo += u == 0.0f;
        hi += u == 1.0f;
        if (lo && hi) break;
    }
    EXPECT_TRUE(lo > 0 && hi > 0);
}

}  // namespace
}  // namespace wm
