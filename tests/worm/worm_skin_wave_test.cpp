/*
 * Checks the animation that swells and tints a worm's head and tail segments during a sprint, and
 * the glow of a newly spawned worm. Apart from the last test, which only sets a tint, the tests
 * set the sprint, strength, phase and age fields of a worm, call ControlWavingSkin by hand and
 * read back scales, tints or the wave fields. During a sprint one call lowers the phase by 3/60 =
 * 0.05, and the wave repeats every 2 units, or 40 calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "content/tuning.hpp"
#include "support/tint_of.hpp"
#include "support/worm_world.hpp"

namespace wm {
namespace {

using test::TintOf;
using test::WormSpawn;
using test::WormWorld;

// The assertion leaves this helper when there is no tint, so an empty optional is not
// dereferenced; the calling test carries on.
void ExpectColorNear(std::optional<Color> got, Color want) {
    ASSERT_TRUE(got.has_value());
    EXPECT_NEAR(got->r, want.r, 1e-5f);
    EXPECT_NEAR(got->g, want.g, 1e-5f);
    EXPECT_NEAR(got->b, want.b, 1e-5f);
    EXPECT_NEAR(got->a, want.a, 1e-5f);
}

class WormSkinWaveTest : public ::testing::Test {
  protected:
    // A visible rival with `segments` segments; its own step is then switched off so that
    // the test drives the skin animation alone (with a 1/60 s frame time).
    Worm* Frozen(int segments, std::shared_ptr<WormSkin> skin = nullptr) {
        // Each on a spot of its own: a worm that comes into view on another's body dies.
        const Vec3 at{60 + 10.0f * static_cast<float>(frozen_++), 60, 0};
        Worm* w = world.Spawn({at, 0, true, false, 0, true, skin});
        w->SetVisible();
        world.ts.Frame();
        w->Initialized = false;
        w->TailCount = segments;
        w->TailPos.clear();
        for (int i = 1; i <= segments; ++i) w->TailPos.push_back(at - Vec3{0, 0.25f * i, 0});
        // The old segments go back to the manager before the list is cleared; SyncTailCount then
        // fills the list again to match the new positions.
        for (auto& seg : w->TailSkin) world.manager->UnuseTail(seg.get());
        w->TailSkin.clear();
        w->SyncTailCount();
        w->SpawnTime = 3;
        return w;
    }
    WormWorld world;
    // Counts the worms made by the current test, since each test gets a fresh fixture: the first
    // stands at x = 60, the second at x = 70.
    int frozen_ = 0;
};

TEST_F(WormSkinWaveTest, NewWormGlowsThenFadesDuringItsThirdSecond) {
    struct Case {
        // The glow is full up to 2 s and then equals 3 minus the age, so 2.5 s gives 0.5 and 2.9 s
        // gives 0.1.
        float spawnTime, glow;
    } cases[] = {{0, 1}, {1.5f, 1}, {2, 1}, {2.5f, 0.5f}, {2.9f, 0.1f}};
    Worm* w = Frozen(4);
    for (const Case& c : cases) {
        w->SpawnTime = c.spawnTime;
        w->Sprint = true;  // no sprint wave during the glow
        w->ControlWavingSkin();
        Color want = Lerp(tuning::kDefaultColor, tuning::kGlowColor, c.glow);
        SCOPED_TRACE(c.spawnTime);
        ExpectColorNear(TintOf(w->Head()), want);
        for (const auto& seg : w->TailSkin) ExpectColorNear(TintOf(seg.get()), want);
        EXPECT_EQ(w->Head()->LocalScale().x, 1.0f);
    }
    EXPECT_GT(w->WaveTick, 0.0f) << "the wave strength still builds up";

    // From 3 s on, nothing is tinted while no wave runs.
    w->Sprint = false;
    w->WaveTick = 0;
    w->SpawnTime = 3;
    // Black serves as a marker that a tint applied by the call would overwrite.
    w->SetTailColor(w->Head(), Color::Black());
    w->ControlWavingSkin();
    ExpectColorNear(TintOf(w->Head()), Color::Black());
}

TEST_F(WormSkinWaveTest, HeadSwellsBy15PercentAtMostLessForBigWorms) {
    struct Case {
        // The limit is the smaller of 0.15 and 0.3 / scale: 0.3 / 3 = 0.10 and 0.3 / 4 = 0.075, so
        // the bigger heads here gain at most 0.3 in absolute scale.
        float scale, maxSwell;
    } cases[] = {{1, 0.15f}, {2, 0.15f}, {3, 0.10f}, {4, 0.075f}};
    for (const Case& c : cases) {
        Worm* w = Frozen(2);
        w->WormScale = c.scale;
        w->Sprint = true;
        w->WaveTick = 1;
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < 120; ++i) {  // three wave periods
            w->ControlWavingSkin();
            float f = w->Head()->LocalScale().x / c.scale;
            lo = std::min(lo, f);
            hi = std::max(hi, f);
        }
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(w->WaveTick, 1.0f) << "full strength is held, not raised";
        EXPECT_GE(lo, 1.0f - 1e-6f);
        EXPECT_LT(lo, 1.001f);
        EXPECT_LE(hi, 1.0f + c.maxSwell + 1e-5f);
        EXPECT_GT(hi, 1.0f + c.maxSwell - 0.002f);
    }
}

TEST_F(WormSkinWaveTest, PatternRepeatsEverySixteenSegments) {
    Worm* w = Frozen(20);
    w->Sprint = true;
    w->WaveTick = 1;
    for (int i = 0; i < 7; ++i) {
        w->ControlWavingSkin();
        float head = w->Head()->LocalScale().x;
        // The head is position 0 of the pattern and TailSkin[i] is position i + 1, so TailSkin[15]
        // is a full 16 positions away and TailSkin[7] half of that.
        float seg15 = w->TailSkin[15]->LocalScale().x;
        float seg7 = w->TailSkin[7]->LocalScale().x;
        SCOPED_TRACE(i);
        EXPECT_NEAR(seg15, head, 1e-6f) << "segment 15 is in phase with the head";
        ExpectColorNear(TintOf(w->TailSkin[15].get()), *TintOf(w->Head()));
        // Half a period apart: the two swellings always add up to the full amplitude.
        EXPECT_NEAR((head - 1) + (seg7 - 1), 0.15f, 1e-5f);
        EXPECT_NEAR(w->TailSkin[3]->LocalScale().x, w->TailSkin[19]->LocalScale().x, 1e-6f);
    }
}

TEST_F(WormSkinWaveTest, SwellingRunsTowardTheHeadAndTheTintTowardTheTail) {
    Worm* w = Frozen(4);
    w->Sprint = true;
    w->WaveTick = 1;
    // Segment 3 is a quarter of the pattern away: half a unit of phase, ten calls of 1/60 s.
    std::vector<float> headScale, segScale;
    std::vector<Color> headTint, segTint;
    for (int i = 0; i < 60; ++i) {
        w->ControlWavingSkin();
        headScale.push_back(w->Head()->LocalScale().x);
        segScale.push_back(w->TailSkin[3]->LocalScale().x);
        headTint.push_back(*TintOf(w->Head()));
        segTint.push_back(*TintOf(w->TailSkin[3].get()));
    }
    for (int i = 10; i + 10 < 60; ++i) {
        EXPECT_NEAR(segScale[i], headScale[i + 10], 1e-5f) << "the head swells next";
        EXPECT_NEAR(segTint[i].r, headTint[i - 10].r, 1e-5f) << "the head had this tint before";
        EXPECT_NEAR(segTint[i].b, headTint[i - 10].b, 1e-5f);
    }
}

TEST_F(WormSkinWaveTest, TintWeightFollowsTheWaveAndItsStrength) {
    struct Case {
        // The rows fit min(1, strength * (0.2 + 1.25 * w)), with w going from 0 at phase 0 to 1 at
        // phase -1. Strength applies before the cap: the last row gives 0.5 * 1.45 = 0.725, where
        // capping first would give 0.5.
        float phase, strength, weight;  // phase: WaveVTick after the call
    } cases[] = {
        {0, 1, 0.2f}, {-0.5f, 1, 0.825f}, {-0.5f, 0.8f, 0.66f}, {-1, 1, 1}, {-1, 0.5f, 0.725f}};
    Worm* w = Frozen(1);
    w->Sprint = true;
    for (const Case& c : cases) {
        // A sprint below full strength still builds up by 3 per second within the call.
        w->WaveTick = c.strength < 1 ? c.strength - 3.0f / 60.0f : c.strength;
        // The call lowers the phase by 0.05 before using it, so the start is set that much higher.
        w->WaveVTick = c.phase + 3.0f / 60.0f;
        w->ControlWavingSkin();
        SCOPED_TRACE(c.phase);
        ExpectColorNear(TintOf(w->Head()),
                        Lerp(tuning::kDefaultColor, tuning::kGlowColor, c.weight));
    }
}

TEST_F(WormSkinWaveTest, WavingKeepsTheSkinsSizeRatios) {
    auto skin = std::make_shared<WormSkin>();
    // Tail segment k takes size index k + 1: segment 0 gets index 1, which is 0.5, and segment 16
    // gets 17 mod 3 = 2, which is 2.0.
    skin->Sizes = {1.0f, 0.5f, 2.0f};
    Worm* w = Frozen(17, skin);
    w->Sprint = true;
    w->WaveTick = 1;
    for (int i = 0; i < 10; ++i) {
        w->ControlWavingSkin();
        // Segments 0 and 16 share the wave phase; their sizes are 0.5 and 2.
        EXPECT_NEAR(w->TailSkin[16]->LocalScale().x / w->TailSkin[0]->LocalScale().x, 4.0f, 1e-5f);
    }
}

TEST_F(WormSkinWaveTest, StrengthRisesUnclampedAndFadesOutResettingThePhase) {
    Worm* w = Frozen(2);
    w->Sprint = true;
    // Still below 1, so the call adds a whole 0.05 and overshoots; at exactly 1 it would add
    // nothing.
    w->WaveTick = 0.99f;
    w->ControlWavingSkin();
    EXPECT_NEAR(w->WaveTick, 1.04f, 1e-5f);

    w->Sprint = false;
    w->WaveTick = 0.04f;
    w->WaveVTick = -2;
    w->Head()->SetLocalScale(1.3f);
    w->ControlWavingSkin();
    EXPECT_LE(w->WaveTick, 0.0f);
    EXPECT_EQ(w->WaveVTick, 0.0f);
    EXPECT_EQ(w->Head()->LocalScale().x, 1.3f) << "nothing changes once the wave is gone";
}

TEST_F(WormSkinWaveTest, TailColourGoesIntoTheTintPropertyOfTheRenderer) {
    Worm* w = Frozen(1);
    Color c{0.2f, 0.3f, 0.4f, 1};
    w->SetTailColor(w->TailSkin[0].get(), c);
    EXPECT_EQ(TintOf(w->TailSkin[0].get()), c);
    // Tinting a tail segment goes through the worm's HeadProp too, so afterwards it holds that
    // segment's colour.
    EXPECT_EQ(w->HeadProp.GetColor("_TintColor"), c);
}

}  // namespace
}  // namespace wm
