#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/sprite_renderer.hpp"
#include "platform/routine/routine.hpp"
#include "support/worm_world.hpp"

namespace wm {
namespace {

using test::WormSpawn;
using test::WormWorld;

// The spacing these tests give their bare worms, wider than the game's: 80 points then cover
// 20 units, enough to reach the arena's edge from the heads below and turn back.
constexpr float kD = 0.25f;

class WormTailShapeTest : public ::testing::Test {
  protected:
    // A worm that is not initialised, with the tests' spacing and the wanted count.
    Worm* Bare(Vec3 head, int tailCount) {
        Worm* w = world.Spawn({head, 0, true, false, 0, false});
        w->Density = kD;
        w->TailCount = tailCount;
        return w;
    }
    BoxCollider* View(Vec3 center, Vec2 size) {
        SceneObject* o = world.ts->CreateObject("View");
        o->SetPosition(center);
        auto* box = o->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }
    WormWorld world;
};

TEST_F(WormTailShapeTest, LaysOutHalfTheWantedCount) {
    struct Case {
        int tailCount;
        size_t points;
    } cases[] = {{-3, 0}, {0, 0}, {1, 0}, {2, 1}, {3, 1}, {15, 7}, {16, 8}, {160, 80}};
    for (const Case& c : cases) {
        Worm* w = Bare({60, 40, 0}, c.tailCount);
        w->TailPos = {{1, 2, 3}};
        w->GenerateTailWaves(world.viewport, 300, {10, 40}, 90);
        EXPECT_EQ(w->TailPos.size(), c.points) << c.tailCount;
    }
}

TEST_F(WormTailShapeTest, StartsOneSpacingFromTheHeadAwayFromTheView) {
    for (int seed = 1; seed <= 5; ++seed) {
        world.ts.random.Seed(seed);
        Worm* w = Bare({40, 30, 0}, 80);
        w->GenerateTailWaves(world.viewport, 300, {10, 40}, 90);
        ASSERT_EQ(w->TailPos.size(), 40u);
        EXPECT_NEAR(w->TailPos[0].x, 40 + 0.8f * kD, 1e-5f);
        EXPECT_NEAR(w->TailPos[0].y, 30 + 0.6f * kD, 1e-5f);
    }
}

TEST_F(WormTailShapeTest, WithoutBendsTheLineStaysStraightAndEvenlySpacedToItsEnd) {
    Worm* w = Bare({40, 30, 0}, 60);
    w->GenerateTailWaves(world.viewport, 300, {10, 40}, 0);
    ASSERT_EQ(w->TailPos.size(), 30u);
    for (size_t k = 0; k < 30; ++k) {
        float along = kD * static_cast<float>(k + 1);
        EXPECT_NEAR(w->TailPos[k].x, 40 + 0.8f * along, 1e-3f) << k;
        EXPECT_NEAR(w->TailPos[k].y, 30 + 0.6f * along, 1e-3f) << k;
        EXPECT_EQ(w->TailPos[k].z, 0.0f);
    }
}

TEST_F(WormTailShapeTest, HeadInsideTheViewRunsStraightOutOfIt) {
    // The view box spans x from -12 to 12; 80 points cover 20 units from x = 2.
    Worm* w = Bare({2, 0, 0}, 160);
    w->GenerateTailWaves(world.viewport, 300, {10, 40}, 0);
    ASSERT_EQ(w->TailPos.size(), 80u);
    EXPECT_GT(w->TailPos.back().x, 12.0f);
    for (size_t k = 0; k < 80; ++k) {
        EXPECT_NEAR(w->TailPos[k].y, 0.0f, 1e-4f) << k;
        EXPECT_NEAR(w->TailPos[k].x, 2 + kD * static_cast<float>(k + 1), 1e-3f) << k;
    }
}

TEST_F(WormTailShapeTest, TurnsBackInsideAtTheArenaEdge) {
    Worm* w = Bare({140, 0, 0}, 160);
    w->GenerateTailWaves(world.viewport, 300, {10, 40}, 0);
    float maxX = -1e9f, maxY = -1e9f;
    for (const Vec3& p : w->TailPos) {
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
        EXPECT_LE(std::fabs(p.y), 150.0f);
    }
    EXPECT_LE(maxX, 150.0f);
    EXPECT_GT(maxX, 148.0f) << "it did reach the edge";
    // 150 degrees counter-clockwise from +x heads up and back to the left.
    EXPECT_GT(maxY, 3.0f);
    EXPECT_LT(w->TailPos.back().x, 145.0f);
}

TEST_F(WormTailShapeTest, TurnsBackWheneverItWouldReEnterTheView) {
    // View from x = 121 to 145; the head just right of it, the arena edge at 150. The line
    // bounces off the edge toward the view and must bounce off the view again.
    BoxCollider* view = View({133, 0, 0}, {24, 100});
    Worm* w = Bare({146, 0, 0}, 160);
    w->GenerateTailWaves(view, 300, {10, 40}, 0);
    ASSERT_EQ(w->TailPos.size(), 80u);
    float minX = 1e9f, peakY = -1e9f;
    for (const Vec3& p : w->TailPos) {
        minX = std::min(minX, p.x);
        peakY = std::max(peakY, p.y);
    }
    EXPECT_GT(minX, 145.0f - 1e-3f) << "never back inside the view";
    EXPECT_LT(w->TailPos.back().y, peakY - 1.0f) << "turned away from the view";
}

TEST_F(WormTailShapeTest, OnceOutOfTheViewItNeverHeadsBackIntoIt) {
    // The head starts inside a view that reaches to x = 148; the line leaves it, meets the
    // arena edge at 150 and from then on bounces between the edge and the view.
    BoxCollider* view = View({140, 0, 0}, {16, 100});
    Worm* w = Bare({146, 0, 0}, 160);
    w->GenerateTailWaves(view, 300, {10, 40}, 0);
    ASSERT_EQ(w->TailPos.size(), 80u);
    for (size_t k = 12; k < 80; ++k) {
        EXPECT_GT(w->TailPos[k].x, 148.0f - 1e-3f) << k;
        EXPECT_LE(w->TailPos[k].x, 150.0f) << k;
    }
}

TEST_F(WormTailShapeTest, ViewBoxAtAnotherDepthTiltsTheDirectionAndWidensTheTurnBack) {
    // With the view box 10 units behind the arena plane, the starting direction is mostly
    // depth: steps across the plane are short, and a turn-back of 150 degrees would measure
    // under 10 degrees in three dimensions, so it turns 160 degrees instead.
    BoxCollider* view = View({149.9f, 0, -10}, {4, 4});
    Worm* w = Bare({149.95f, 0, 0}, 160);
    w->GenerateTailWaves(view, 300, {10, 40}, 0);
    ASSERT_EQ(w->TailPos.size(), 80u);
    EXPECT_NEAR(w->TailPos[0].z, kD, 1e-4f) << "the first point keeps its depth";
    EXPECT_EQ(w->TailPos[79].z, 0.0f) << "later points lie in the arena plane";
    Vec3 d = w->TailPos[79] - w->TailPos[60];
    EXPECT_NEAR(std::atan2(d.y, d.x) * kRad2Deg, 160.0f, 1.0f);
}

TEST_F(WormTailShapeTest, SmoothingLeavesNoSharpCorners) {
    for (int seed = 1; seed <= 8; ++seed) {
        world.ts.random.Seed(seed);
        Worm* w = Bare({60, 40, 0}, 160);
        w->GenerateTailWaves(world.viewport, 300, {10, 40}, 90);
        ASSERT_EQ(w->TailPos.size(), 80u);
        float turning = 0;
        for (size_t i = 1; i + 1 < w->TailPos.size(); ++i) {
            Vec3 a = w->TailPos[i] - w->TailPos[i - 1], b = w->TailPos[i + 1] - w->TailPos[i];
            // Unsmoothed, a bend turns by up to 90 degrees at one point.
            ASSERT_LT(Angle(a, b), 8.0f) << "seed " << seed << " point " << i;
            turning += Angle(a, b);
        }
        EXPECT_GT(turning, 30.0f) << "the line does bend, seed " << seed;
    }
}

TEST_F(WormTailShapeTest, HeadAtTheViewCentreTrailsBehind) {
    Worm* w = Bare({0, 0, 0}, 20);
    w->Head()->SetRotation(90);  // heading -x
    w->GenerateTailWaves(world.viewport, 300, {10, 40}, 0);
    ASSERT_EQ(w->TailPos.size(), 10u);
    EXPECT_NEAR(w->TailPos[0].x, kD, 1e-5f);
    EXPECT_NEAR(w->TailPos[9].x, 10 * kD, 1e-3f);
}

TEST_F(WormTailShapeTest, VisibleSwitchHandsOutSegmentsOnePerTailCountthOfASecond) {
    auto skin = std::make_shared<WormSkin>();
    skin->Colors = {Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1}};
    Worm* w = world.Spawn({{60, 60, 0}, 0, true, false, 0, true, skin});
    ASSERT_FALSE(w->Visible);
    ASSERT_EQ(w->TailPos.size(), 7u);
    ASSERT_EQ(w->TailCount, 15);
    RoutineHandle h = world.ts->routines().Start(w, w->VisibleGenerate());
    EXPECT_TRUE(w->TailSkin.empty()) << "a worm not yet visible waits a frame";
    std::vector<int> arrivals;
    for (int f = 1; f <= 40; ++f) {
        size_t before = w->TailSkin.size();
        world.ts.Frame();
        ASSERT_LE(w->TailSkin.size(), before + 1);
        if (w->TailSkin.size() > before) arrivals.push_back(f);
    }
    ASSERT_EQ(arrivals.size(), 7u);
    EXPECT_EQ(arrivals[0], 1);
    for (size_t i = 1; i < arrivals.size(); ++i) {
        int gap = arrivals[i] - arrivals[i - 1];
        EXPECT_GE(gap, 4) << "1/15 s apart";
        EXPECT_LE(gap, 5);
    }
    EXPECT_FALSE(world.ts->routines().IsRunning(h));
    for (int k = 0; k < 7; ++k) {
        auto* r = w->TailSkin[k]->GetComponent<SpriteRenderer>();
        EXPECT_EQ(r->GetColor(), skin->Colors[(k + 1) % 3]);
        EXPECT_EQ(r->SortingOrder(), -2 - k);
    }
}

TEST_F(WormTailShapeTest, VisibleSwitchStartsAtOnceForAVisibleWormAndStopsOnAnEmptyTail) {
    Worm* w = world.Spawn({{60, 60, 0}, 0, true, false, 0});
    w->Visible = true;
    w->Initialized = false;  // its own step would create every segment at once
    world.ts->routines().Start(w, w->VisibleGenerate());
    EXPECT_EQ(w->TailSkin.size(), 1u);

    Worm* empty = world.Spawn({{-60, 60, 0}, 0, true, false, 0});
    empty->TailPos.clear();
    RoutineHandle h = world.ts->routines().Start(empty, empty->VisibleGenerate());
    world.ts.Frames(2);
    EXPECT_FALSE(world.ts->routines().IsRunning(h));
    EXPECT_TRUE(empty->TailSkin.empty());
}

}  // namespace
}  // namespace wm
