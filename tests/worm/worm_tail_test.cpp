/*
 * Tests a worm's tail as three things that must agree: the entry positions in TailPos, the segment
 * objects in TailSkin and the points of TailCollider. Most tests take a worm from Frozen,
 * overwrite TailPos and TailCount by hand, then call one operation and compare. ControlTails moves
 * entries and places segments, SyncTailCount adds or removes entries and segments, and
 * SyncTailCollider rebuilds the points. Where a change takes time, a world frame is run before
 * each further call. Two tests leave a visible rival running to check the same rules under its own
 * step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/tuning.hpp"
#include "platform/random/random.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "support/tint_of.hpp"
#include "support/worm_world.hpp"

namespace wm {
namespace {

using test::WormSpawn;
using test::WormWorld;

constexpr float kD = tuning::kDefaultDensity;  // spacing of a worm of scale 1

// n entries in a straight line behind `from` (toward -y) with the given spacing.
std::vector<Vec3> Line(Vec3 from, int n, float spacing) {
    std::vector<Vec3> out;
    // Counting starts at 1, so `from` itself is not an entry: the first one lies a full spacing
    // away. With n = 0 the result is empty.
    for (int i = 1; i <= n; ++i) out.push_back(from - Vec3{0, spacing * i, 0});
    return out;
}

// GoogleTest builds a new fixture for each test, so no worm carries over between tests. Within one
// test, the worms of a case loop share the same world.
class WormTailTest : public ::testing::Test {
  protected:
    // A visible rival whose own step is switched off, so that the test calls the tail
    // operations one at a time (with the 1/60 s frame time of the frame already run).
    Worm* Frozen(std::shared_ptr<WormSkin> skin = nullptr) {
        // Each on a spot of its own: a worm that comes into view on another's body dies.
        const Vec3 at{60 + 10.0f * static_cast<float>(frozen_++), 60, 0};
        Worm* w = world.Spawn({at, 0, true, false, 0, true, skin});
        w->SetVisible();
        world.ts.Frame();
        // Must come after the frame above, which the worm still runs as a live one. From here on,
        // world frames advance the clock but leave the tail to the test's own calls.
        w->Initialized = false;
        return w;
    }
    WormWorld world;
    // Only ever goes up, so no two worms of a test share a spot: they stand at x = 60, 70, 80 and
    // so on, and their straight tails run parallel along y.
    int frozen_ = 0;
};

TEST_F(WormTailTest, NoEntryEndsFartherThanTwoSpacingsFromItsPredecessor) {
    Worm* w = Frozen();
    // The fixed seed makes a failing trial and entry number repeatable.
    Random rng(11);
    for (int trial = 0; trial < 20; ++trial) {
        // Equal to the number of entries, so the tail is not growing and its end entry is free to
        // move like the others.
        w->TailCount = 40;
        w->TailPos.clear();
        Vec3 p = w->Head()->Position();
        for (int i = 0; i < 40; ++i) {
            // Gaps from nothing up to twenty spacings, in any direction.
            p = p + Vec3(rng.InsideUnitCircle() * (20 * kD));
            w->TailPos.push_back(p);
        }
        w->ControlTails();
        // Starting at the head puts the gap between head and first entry under the same limit.
        Vec3 prev = w->Head()->Position();
        for (size_t i = 0; i < w->TailPos.size(); ++i) {
            ASSERT_LE(Distance(prev, w->TailPos[i]), 2 * kD + 1e-4f)
                << "trial " << trial << " entry " << i;
            prev = w->TailPos[i];
        }
    }
}

TEST_F(WormTailTest, SpacingHoldsAfterEveryFrameOfATurningSprintingWorm) {
    Worm* w = world.VisibleRival();
    for (int f = 0; f < 300; ++f) {
        w->LookatPos = w->Head()->Position() + Rotate(Vec3{0, 50, 0}, f * 7.0f);
        // Sprints for frames 0 to 39, not for 40 to 79, and so on, so the limit is also tested
        // across the changes of speed.
        w->Sprint = (f / 40) % 2 == 0;
        world.ts.Frame();
        Vec3 prev = w->Head()->Position();
        for (size_t i = 0; i < w->TailPos.size(); ++i) {
            // Uses the worm's current Density and not kD, because a live worm's spacing is its own
            // affair; the small addend absorbs float rounding.
            ASSERT_LE(Distance(prev, w->TailPos[i]), 2 * w->Density + 1e-4f) << "frame " << f;
            prev = w->TailPos[i];
        }
        ASSERT_LE(w->TailSkin.size(), w->TailPos.size());
    }
}

TEST_F(WormTailTest, EndEntryStaysBehindOnlyWhileTheTailGrows) {
    // Both cases have 12 entries. Wanting 15 means the tail still grows and the end must stay put,
    // so that a gap opens for the next entry; wanting 12 lets the end glide in.
    struct Case {
        int tailCount;
        bool endMoves;
    } cases[] = {{15, false}, {12, true}};
    for (const Case& c : cases) {
        Worm* w = Frozen();
        w->TailPos = Line(w->Head()->Position(), 11, kD);
        w->TailPos.push_back(w->TailPos.back() - Vec3{0, 0.5f * kD, 0});
        w->TailCount = c.tailCount;
        Vec3 end = w->TailPos.back();
        w->ControlTails();
        EXPECT_EQ(w->TailPos.back() != end, c.endMoves) << c.tailCount;
    }
}

TEST_F(WormTailTest, CloseEntriesGlideOntoTheirPredecessorSlowerForBigWorms) {
    // The share closed in one pass is 4 / scale / 60. Scale 1 keeps 1 - 4/60 = 0.933 of the gap,
    // scale 2 keeps 0.967 and scale 0.5 keeps 0.867.
    struct Case {
        float scale, gap;  // gap in spacings, before the pass
        float kept;        // share of the gap left after one 1/60 s pass
    } cases[] = {{1, 0.5f, 1 - 4.0f / 60}, {2, 0.5f, 1 - 2.0f / 60}, {0.5f, 0.8f, 1 - 8.0f / 60}};
    for (const Case& c : cases) {
        Worm* w = Frozen();
        w->WormScale = c.scale;
        // Holds the spacing at kD for all three scales, so that only the glide rate differs
        // between the cases.
        w->Density = kD;
        w->TailCount = 3;
        w->TailPos = Line(w->Head()->Position(), 2, kD);
        w->TailPos.push_back(w->TailPos.back() - Vec3{0, c.gap * kD, 0});
        Vec3 before = w->TailPos[2];
        w->ControlTails();
        SCOPED_TRACE(c.scale);
        // Measured from where the predecessor is after the pass to where the entry was before it:
        // the entry glides toward the predecessor's new place, so the old distance between the two
        // would give the wrong expectation.
        float d = Distance(w->TailPos[1], before);
        EXPECT_NEAR(Distance(w->TailPos[1], w->TailPos[2]), c.kept * d, 1e-5f);
    }
}

TEST_F(WormTailTest, CloseInnerEntriesMarkTheTailBunched) {
    Worm* w = Frozen();
    w->TailCount = 30;
    // Entries 0..19 properly spaced, then a clump: entries 20..29 nearly on top of each other.
    w->TailPos = Line(w->Head()->Position(), 20, 1.5f * kD);
    for (int i = 0; i < 10; ++i) w->TailPos.push_back(w->TailPos.back() - Vec3{0, 0.1f * kD, 0});
    w->ControlTails();
    EXPECT_TRUE(w->tail.HasStaticTail);

    // A clump only in the last two entries does not count.
    w->TailCount = 40;
    // The flag is still set from the first part, so this pass has to clear it, not merely leave it
    // unset.
    w->TailPos = Line(w->Head()->Position(), 28, 1.5f * kD);
    for (int i = 0; i < 2; ++i) w->TailPos.push_back(w->TailPos.back() - Vec3{0, 0.1f * kD, 0});
    // Any value other than zero would do; it makes the reset checked below visible.
    w->growth.ScaleTick = 0.7f;
    w->ControlTails();
    EXPECT_FALSE(w->tail.HasStaticTail);
    EXPECT_EQ(w->growth.ScaleTick, 0.0f) << "clearing a bunch on a short tail refreshes the size";

    // Out of view the flag is left alone.
    w->Visible = false;
    // The same shape that raised the flag in the first part, so only the worm being out of view
    // can keep it down now.
    w->TailPos = Line(w->Head()->Position(), 20, 1.5f * kD);
    for (int i = 0; i < 10; ++i) w->TailPos.push_back(w->TailPos.back() - Vec3{0, 0.1f * kD, 0});
    w->ControlTails();
    EXPECT_FALSE(w->tail.HasStaticTail);
}

TEST_F(WormTailTest, GrowthAppendsAtMostOneEntryOnceTheEndHasMovedOn) {
    // The last two cases bracket the threshold: a gap of 0.85 spacings is too small to grow, 0.95
    // is enough. Tails of no or one entry grow without such a gap.
    struct Case {
        const char* name;
        int entries;
        float lastGap;  // between the last two entries, in spacings
        size_t expected;
    } cases[] = {{"empty", 0, 0, 1},
                 {"one entry", 1, 0, 2},
                 {"end too close", 5, 0.85f, 5},
                 {"end moved on", 5, 0.95f, 6}};
    for (const Case& c : cases) {
        Worm* w = Frozen();
        w->TailCount = 15;
        w->TailPos = Line(w->Head()->Position(), c.entries, kD);
        if (c.entries >= 2)
            w->TailPos.back() = w->TailPos[c.entries - 2] - Vec3{0, c.lastGap * kD, 0};
        // Segments go back to the manager before the list lets go of them. With the list empty, a
        // single SyncTailCount has to supply a segment for each entry, old and new.
        for (auto& seg : w->TailSkin) world.manager->UnuseTail(seg.get());
        w->TailSkin.clear();
        w->SyncTailCount();
        ASSERT_EQ(w->TailPos.size(), c.expected) << c.name;
        if (c.entries == 0) {
            EXPECT_EQ(w->TailPos[0], w->Head()->Position());
        } else if (c.expected > static_cast<size_t>(c.entries)) {
            // Index expected - 2 is the former end, 4 when five entries became six. The new entry
            // starts on top of it with no gap, which is why growth then waits until the end has
            // been left behind.
            EXPECT_EQ(w->TailPos.back(), w->TailPos[c.expected - 2]) << "a copy of the end";
        }
        EXPECT_EQ(w->TailSkin.size(), w->TailPos.size()) << c.name;
    }
}

TEST_F(WormTailTest, MovingWormGrowsItsTailToTheWantedCount) {
    Worm* w = world.VisibleRival();
    ASSERT_EQ(w->TailCount, 15);
    size_t prev = w->TailPos.size();
    ASSERT_EQ(prev, 7u);
    // Eight entries are missing, 15 - 7, and 240 frames give the worm four seconds to lay them.
    for (int f = 0; f < 240; ++f) {
        world.ts.Frame();
        ASSERT_LE(w->TailPos.size(), prev + 1) << "one entry per frame at most";
        ASSERT_EQ(w->TailSkin.size(), w->TailPos.size());
        prev = w->TailPos.size();
    }
    EXPECT_EQ(w->TailPos.size(), 15u);
    EXPECT_FALSE(w->tail.HasStaticTail);
}

TEST_F(WormTailTest, ShrinkSlidesTheEndInAndDropsOneEntryPerQuarterSecond) {
    Worm* w = Frozen();
    w->AddLength(5556);  // wants 40 entries
    ASSERT_EQ(w->TailCount, 40);
    w->TailPos = Line(w->Head()->Position(), 60, kD);
    w->SyncTailCount();  // hands out the missing segments; the first removal starts
    ASSERT_EQ(w->TailSkin.size(), 60u);
    // Counted after the missing segments were handed out, so the later difference of 20 comes from
    // removals alone.
    int pooled = world.pool->ChildCount();

    float lastGap = Distance(w->TailPos[59], w->TailPos[58]);
    int calls = 1;
    while (w->TailPos.size() == 60) {
        world.ts.Frame();
        w->SyncTailCount();
        ++calls;
        if (w->TailPos.size() == 60) {
            float gap = Distance(w->TailPos[59], w->TailPos[58]);
            EXPECT_LT(gap, lastGap) << "the end slides onto its predecessor";
            lastGap = gap;
        }
        ASSERT_LT(calls, 40);
    }
    // A quarter second is 15 frames of 1/60 s, and the call that starts the removal makes 16. The
    // upper limit leaves one call for rounding in the summed frame times.
    EXPECT_GE(calls, 16);
    EXPECT_LE(calls, 17);
    while (w->TailPos.size() > 40) {
        world.ts.Frame();
        w->SyncTailCount();
        ASSERT_LT(++calls, 400);
    }
    // Going from 60 to 40 takes 20 removals one after another, hence 320 to 340 calls in all.
    EXPECT_GE(calls, 20 * 16);
    EXPECT_LE(calls, 20 * 17);
    EXPECT_EQ(w->TailSkin.size(), 40u);
    EXPECT_EQ(world.pool->ChildCount(), pooled + 20) << "removed entries return their segments";
    world.ts.Frames(30);
    // Thirty calls are more than one removal needs, so a shrink that ran on past the wanted count
    // would show here.
    for (int i = 0; i < 30; ++i) w->SyncTailCount();
    EXPECT_EQ(w->TailPos.size(), 40u);
}

TEST_F(WormTailTest, EndedShrinkLeavesThePartlyMovedEntry) {
    Worm* w = Frozen();
    w->TailCount = 15;
    w->TailPos = Line(w->Head()->Position(), 16, kD);
    w->SyncTailCount();
    world.ts.Frame();
    w->SyncTailCount();
    ASSERT_TRUE(w->tail.InitializeDecrease);
    Vec3 moved = w->TailPos.back();
    // Wanting 16 again matches the entries present and ends the shrink midway. The end entry must
    // neither be dropped nor jump back to where it started.
    w->TailCount = 16;
    w->SyncTailCount();
    EXPECT_FALSE(w->tail.InitializeDecrease);
    EXPECT_EQ(w->tail.DecreasingTick, 1.0f);
    EXPECT_EQ(w->TailPos.size(), 16u);
    EXPECT_EQ(w->TailPos.back(), moved);
}

TEST_F(WormTailTest, BunchedTailShrinksBelowTheWantedCountAndDoesNotGrow) {
    Worm* w = Frozen();
    w->TailCount = 60;
    w->TailPos = Line(w->Head()->Position(), 30, kD);
    // Set by hand, since no ControlTails call here measures the gaps. By count alone the tail
    // would grow from 30 toward 60; the flag has to override that.
    w->tail.HasStaticTail = true;
    for (int i = 0; i < 40; ++i) {
        world.ts.Frame();
        w->SyncTailCount();
    }
    EXPECT_LT(w->TailPos.size(), 30u);
}

TEST_F(WormTailTest, LengthRuleAloneStopsAtTenEntries) {
    Worm* w = Frozen();
    w->TailCount = 0;
    w->TailPos = Line(w->Head()->Position(), 13, kD);
    // At 16 or 17 calls for an entry, 120 calls could remove about seven. Only three go, so it is
    // the floor of ten that stops the shrink and not the end of the loop.
    for (int i = 0; i < 120; ++i) {
        world.ts.Frame();
        w->SyncTailCount();
    }
    EXPECT_EQ(w->TailPos.size(), 10u);
    EXPECT_EQ(w->TailSkin.size(), 10u);
}

TEST_F(WormTailTest, SegmentsTakeColourOrderAndSizeOfTheirIndexPlusOne) {
    auto skin = std::make_shared<WormSkin>();
    skin->Colors = {Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1}};
    skin->Sizes = {1.0f, 0.5f, 2.0f};
    Worm* w = Frozen(skin);
    w->Head()->SetLocalScale(1.5f);
    // The segments handed out at spawn predate the head scale and pool tint set in this test, so
    // they are dropped to have new ones made.
    for (auto& seg : w->TailSkin) world.manager->UnuseTail(seg.get());
    w->TailSkin.clear();
    // A pool tint unlike the worm's own colours shows which of them a new segment wears.
    const Color poolTint{0.4f, 0.4f, 0.4f, 0.4f};
    world.manager->tailPool.DefaultTailTint = poolTint;
    w->TailCount = 6;
    w->TailPos = Line(w->Head()->Position(), 6, kD);
    w->SyncTailCount();
    ASSERT_EQ(w->TailSkin.size(), 6u);
    for (int k = 0; k < 6; ++k) {
        SceneObject* seg = w->TailSkin[k].get();
        auto* r = seg->GetComponent<SpriteRenderer>();
        SCOPED_TRACE(k);
        EXPECT_EQ(seg->Parent(), w->Root());
        // Entry 0 takes index 1, green at size 0.5 and so scale 1.5 * 0.5 = 0.75; entry 2 wraps
        // round to index 0. Six entries go through the three colours twice.
        EXPECT_EQ(r->GetColor(), skin->Colors[(k + 1) % 3]);
        EXPECT_EQ(r->SortingOrder(), -2 - k);
        EXPECT_FLOAT_EQ(seg->LocalScale().x, 1.5f * skin->Sizes[(k + 1) % 3]);
        EXPECT_EQ(test::TintOf(seg), poolTint) << "the pool's neutral tint";
    }

    // Following places each segment on its entry, pointing at its predecessor.
    w->TailPos[3] = w->TailPos[2] + Vec3{kD, 0, 0};
    w->ControlTails();
    for (int k = 0; k < 6; ++k) {
        SceneObject* seg = w->TailSkin[k].get();
        Vec3 p = k == 0 ? w->Head()->Position() : w->TailPos[k - 1];
        EXPECT_NEAR(Distance(seg->Position(), w->TailPos[k]), 0.0f, 1e-5f);
        // Both vectors have length one, so a dot product of 1 means they point the same way. Entry
        // 3 was moved sideways to have directions other than straight up among them.
        EXPECT_NEAR(Dot(seg->Up(), (p - w->TailPos[k]).Normalized()), 1.0f, 1e-5f) << k;
    }
}

TEST_F(WormTailTest, ColliderTakesEveryMthEntryAndTheLast) {
    // The cases follow one rule: n / m points at multiples of m, then the last entry if the
    // division leaves a remainder. For m 3 and n 17 that is 0 to 12 and then 16, without 15; for n
    // 15 nothing is added after 12. Fewer than two points leave the collider as it was, and m 0
    // acts like 1.
    struct Case {
        int m, n;
        std::vector<int> taken;  // empty: the old points stay
    } cases[] = {{3, 15, {0, 3, 6, 9, 12}},
                 {3, 16, {0, 3, 6, 9, 12, 15}},
                 {3, 17, {0, 3, 6, 9, 12, 16}},
                 {3, 3, {}},
                 {3, 2, {}},
                 {5, 12, {0, 5, 11}},
                 {4, 9, {0, 4, 8}},
                 {1, 4, {0, 1, 2, 3}},
                 {0, 3, {0, 1, 2}}};
    for (const Case& c : cases) {
        Worm* w = Frozen();
        SceneObject* frame = w->TailCollider->object();
        // With no offset, turn or scale, local points equal world positions and can be compared
        // exactly.
        frame->SetPosition({0, 0, 0});
        frame->SetRotation(0);
        frame->SetLocalScale(1);
        w->TailCollider->SetPoints({{7, 7}, {8, 8}});
        w->tail.InactiveTailModuloMultiplier = c.m;
        w->TailPos.clear();
        for (int i = 0; i < c.n; ++i) w->TailPos.push_back({static_cast<float>(i), 0, 0});
        w->SyncTailCollider();
        std::vector<Vec2> expected;
        for (int i : c.taken) expected.push_back({static_cast<float>(i), 0});
        if (c.taken.empty()) expected = {{7, 7}, {8, 8}};
        EXPECT_EQ(w->TailCollider->Points(), expected) << "m " << c.m << " n " << c.n;
    }
}

TEST_F(WormTailTest, ColliderPointsAreInTheTailObjectsLocalSpace) {
    Worm* w = Frozen();
    SceneObject* frame = w->TailCollider->object();
    frame->SetPosition({10, 5, 0});
    frame->SetRotation(90);
    frame->SetLocalScale(2);
    // Entry 0 is (0, 2) from the object; turned back by 90 degrees that is (2, 0), and halved for
    // the scale (1, 0). Entry 3 at (0, -2) becomes (-1, 0) the same way.
    w->TailPos = {{10, 7, 0}, {8, 5, 0}, {10, 5, 0}, {10, 3, 0}};
    w->SyncTailCollider();
    const auto& pts = w->TailCollider->Points();
    ASSERT_EQ(pts.size(), 2u);  // entries 0 and 3
    EXPECT_NEAR(pts[0].x, 1, 1e-5f);
    EXPECT_NEAR(pts[0].y, 0, 1e-5f);
    EXPECT_NEAR(pts[1].x, -1, 1e-5f);
    EXPECT_NEAR(pts[1].y, 0, 1e-5f);
}

}  // namespace
}  // namespace wm
