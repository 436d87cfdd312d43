/*
 * Drives worms through whole frames and checks how they move, turn, sprint and keep their tails.
 * In a frame the head first glides along its heading and then turns toward a target that depends
 * on the worm's role and state. Sprinting raises the move power and, during a match, runs a clock
 * that charges length for each full second. Hidden worms take a cheaper path: they turn at a plain
 * rate, shift stored tail points and rebuild the collider at intervals. Many cases build their own
 * WormWorld so that no clock or worm carries over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "content/tuning.hpp"
#include "platform/math/scalar.hpp"
#include "support/worm_world.hpp"

namespace wm {
namespace {

using test::WormSpawn;
using test::WormWorld;

constexpr float kStep = 1.0f / 60.0f;

// Heading of an up direction in degrees, counter-clockwise from +y, in (-180, 180].
float Heading(Vec3 up) { return std::atan2(-up.x, up.y) * kRad2Deg; }

// Wraps the difference so that headings on either side of 180 count as close: for 179 and -179,
// 358 + 540 = 898, which leaves 178 after the modulo and -2 after the subtraction, so the result
// is 2. Adding 540 keeps the modulo's input positive for any two headings.
float AngleDiff(float a, float b) {
    float d = std::fmod(a - b + 540.0f, 360.0f) - 180.0f;
    return std::fabs(d);
}

class WormMovementTest : public ::testing::Test {
  protected:
    // A sprinting rival in a match, its length set without touching the sprint clock.
    Worm* Sprinter(int length) {
        // Sprinting costs length only while a match runs.
        world.StartMatch();
        Worm* w = world.VisibleRival({60, 60, 0}, 0);
        w->Length = length;
        w->Sprint = true;
        return w;
    }
    // Frames until the length changes (at most `limit`), or -1.
    int FramesUntilCharge(Worm* w, int limit) {
        // Any change of length ends the count, so the caller must make sure nothing but the sprint
        // alters it. Frames count from 1.
        int before = w->Length;
        for (int f = 1; f <= limit; ++f) {
            world.ts.Frame();
            if (w->Length != before) return f;
        }
        return -1;
    }
    WormWorld world;
};

TEST_F(WormMovementTest, UninitialisedWormStaysPut) {
    // The last argument leaves the worm without its setup; its spawn clock must not start either.
    Worm* w = world.Spawn({{5, 5, 0}, 30, true, false, 0, false});
    world.ts.Frames(10);
    EXPECT_EQ(w->Head()->Position(), (Vec3{5, 5, 0}));
    EXPECT_EQ(w->SpawnTime, 0.0f);
}

TEST_F(WormMovementTest, HeadGlidesForwardAndCarriesTheTailCollider) {
    struct Case {
        float power, potion, heading;
    } cases[] = {{1, 1, 0}, {2, 1, 90}, {1, 1.5f, -45}, {2, 1.5f, 180}};
    for (const Case& c : cases) {
        WormWorld fresh;
        Worm* w = fresh.VisibleRival({20, -30, 0});
        w->Head()->SetRotation(c.heading);
        Vec3 up = w->Head()->Up();
        // A target far ahead on the current heading keeps the turning step from bending the path.
        w->LookatPos = w->Head()->Position() + up * 1000;
        // Without a sprint the power falls back toward 1, but this frame still moves at the full
        // value set here, since the move uses the power from before the adjustment.
        w->MovePower = c.power;
        w->potions.SpeedPotionValue = c.potion;
        // An odd scale shows that the collider object copies the head's scale as well as its
        // position.
        w->Head()->SetLocalScale(1.7f);
        Vec3 start = w->Head()->Position();
        fresh.ts.Frame();
        Vec3 moved = w->Head()->Position() - start;
        float expected = kStep * tuning::kMoveSpeed * c.power * c.potion;
        SCOPED_TRACE(c.heading);
        EXPECT_NEAR(moved.Length(), expected, 1e-4f);
        EXPECT_NEAR(Dot(moved.Normalized(), up), 1.0f, 1e-5f);
        SceneObject* tail = w->TailCollider->object();
        EXPECT_NEAR(Distance(tail->Position(), w->Head()->Position()), 0.0f, 1e-5f);
        EXPECT_EQ(tail->LocalScale(), w->Head()->LocalScale());
    }
}

TEST_F(WormMovementTest, EachFullSecondOfSprintCostsAShareOfTheLength) {
    struct Case {
        // The charge is a fiftieth of the length, rounded down, but at least 3 and at most 100000.
        // So 199 costs 3, 200 costs 4, and 9000000 stops at the upper limit.
        int length, charge;
    } cases[] = {{0, 3},     {150, 3},     {199, 3},          {200, 4},         {250, 5},
                 {1000, 20}, {10000, 200}, {5000000, 100000}, {9000000, 100000}};
    for (const Case& c : cases) {
        WormWorld fresh;
        fresh.StartMatch();
        Worm* w = fresh.VisibleRival();
        fresh.ts.Frame();
        w->Length = c.length;
        w->Sprint = true;
        w->SprintDecreaseTick = 1.0f - kStep;  // reaches exactly 1 in this frame
        fresh.ts.Frame();
        EXPECT_EQ(w->Length, std::max(0, c.length - c.charge)) << c.length;
        // A charge puts the clock back to zero, so the next one needs another full second.
        EXPECT_EQ(w->SprintDecreaseTick, 0.0f);
    }
}

TEST_F(WormMovementTest, SprintingWormOf150LosesThreeAfterEachFullSecond) {
    Worm* w = Sprinter(150);
    int first = FramesUntilCharge(w, 70);
    // Sixty summed float steps may land just short of 1, in which case the charge comes one frame
    // later.
    EXPECT_GE(first, 60);
    EXPECT_LE(first, 61);
    EXPECT_EQ(w->Length, 147);
    int second = FramesUntilCharge(w, 70);
    EXPECT_GE(second, 60);
    EXPECT_LE(second, 61);
    // 147 / 50 gives 2, so the minimum of 3 applies.
    EXPECT_EQ(w->Length, 144);
}

TEST_F(WormMovementTest, SprintEndsWithTheLengthAndPowerDropsToOne) {
    Worm* w = Sprinter(4);
    ASSERT_GT(FramesUntilCharge(w, 70), 0);
    // The minimum charge takes 3 of the 4, and a worm with any length left keeps sprinting.
    EXPECT_EQ(w->Length, 1);
    EXPECT_TRUE(w->Sprint);
    EXPECT_GT(w->MovePower, 1.9f);
    ASSERT_GT(FramesUntilCharge(w, 70), 0);
    // The next charge of 3 is more than the 1 left, so the length stops at 0. That ends the sprint
    // and sets the power to exactly 1 in the same frame, without the usual gradual fall.
    EXPECT_EQ(w->Length, 0);
    EXPECT_FALSE(w->Sprint);
    EXPECT_EQ(w->MovePower, 1.0f);
}

TEST_F(WormMovementTest, TwoShortSprintsCostOneChargeFourTenthsIntoTheSecond) {
    Worm* w = Sprinter(150);
    // 36 frames put 0.6 s on the clock. The pause neither adds to it nor clears it, so the second
    // sprint is charged after 0.4 s, or about 24 frames.
    world.ts.Frames(36);
    w->Sprint = false;
    world.ts.Frames(30);
    EXPECT_EQ(w->Length, 150);
    EXPECT_NEAR(w->SprintDecreaseTick, 0.6f, 1e-4f) << "a partial second carries over";
    w->Sprint = true;
    int frames = FramesUntilCharge(w, 40);
    EXPECT_GE(frames, 24);
    EXPECT_LE(frames, 25);
    EXPECT_EQ(w->Length, 147);
}

TEST_F(WormMovementTest, SprintOutsideAMatchIsFree) {
    Worm* w = world.VisibleRival({60, 60, 0}, 500);
    w->Sprint = true;
    // These are three full seconds, enough for three charges in a match. Here even the clock stays
    // at zero, though the power still climbs.
    world.ts.Frames(180);
    EXPECT_EQ(w->Length, 500);
    EXPECT_EQ(w->SprintDecreaseTick, 0.0f);
    EXPECT_GE(w->MovePower, 2.0f);
}

TEST_F(WormMovementTest, PowerClimbsPastTwoAndFallsPastOne) {
    Worm* w = world.VisibleRival({60, 60, 0}, 500);
    w->Sprint = true;
    world.ts.Frames(30);
    EXPECT_GE(w->MovePower, 2.0f);
    // The power changes by 10 per second, about 0.17 a frame, and is not clamped at the end.
    // Rounding can leave it just under 2 after six frames, and the seventh then carries it past by
    // up to one step.
    EXPECT_LE(w->MovePower, 2.0f + 10 * kStep + 1e-4f) << "one step past two at most";
    w->Sprint = false;
    world.ts.Frames(30);
    EXPECT_LE(w->MovePower, 1.0f);
    EXPECT_GE(w->MovePower, 1.0f - 10 * kStep - 1e-4f);

    // Out of view the power never moves, sprint or not.
    Worm* hidden = world.Spawn({{-60, -60, 0}, 0, true, false, 500});
    ASSERT_FALSE(hidden->Visible);
    hidden->Sprint = true;
    world.ts.Frames(30);
    EXPECT_EQ(hidden->MovePower, 1.0f);
    EXPECT_EQ(hidden->Length, 500);
}

TEST_F(WormMovementTest, TargetStraightBehindTurnsOnlyOnceTheWeightPassesOneHalf) {
    struct Case {
        float rotateSpeed, sideways;
        bool turns;
    } cases[] = {{0.9f, 0, false}, {3.0f, 0, false}, {4.0f, 0, true}, {0.9f, 200, true}};
    // The turn blends the heading with the opposite direction, giving (1 - 2 x weight) times the
    // old heading. At speed 3 the weight is 0.45 and the result still points forward; at speed 4
    // it is 0.6 and the sign flips. A sideways offset takes the target off that line, so even the
    // weight of 0.135 turns the head.
    for (const Case& c : cases) {
        WormWorld fresh;
        Worm* w = fresh.VisibleRival({60, 60, 0});
        w->LookatPos = {60 + c.sideways, -1000, 0};
        w->RotateSpeed = c.rotateSpeed;  // weight = step x speed x 10 x 0.9
        fresh.ts.Frames(20);
        float heading = Heading(w->Head()->Up());
        SCOPED_TRACE(c.rotateSpeed);
        if (c.turns)
            EXPECT_GT(std::fabs(heading), 1.0f);
        else
            EXPECT_EQ(heading, 0.0f);
    }
}

TEST_F(WormMovementTest, SteeringTargetAndRateDependOnTheWormsRole) {
    // The head starts at the origin heading +y; RotateSpeed 0.9; AIRotPower 0.5.
    struct Case {
        std::string name;
        std::function<Worm*(WormWorld&)> make;
        // Target vector from the head's position after the move, and the rate factor.
        std::function<Vec3(const Worm&, Vec3 head)> target;
        // Multiplied by the step and RotateSpeed, this gives the blend weight: 0.15 for the
        // player, 0.075 when avoiding or roaming, 0.045 for the idle worm and 0.0375 when
        // tracking. The player's rate is the one that leaves out AIRotPower.
        float factor;
    };
    auto rival = [](WormWorld& ww) { return ww.VisibleRival({0, 0, 0}); };
    Case cases[] = {
        {"avoiding",
         [&](WormWorld& ww) {
             Worm* w = rival(ww);
             w->steering.AIAvoiding = true;
             // While avoiding, the worm steers by this angle and not by LookatPos; 90 degrees from
             // +y is -x.
             w->steering.AIAvoidAngl = 90;
             return w;
         },
         [](const Worm&, Vec3) {
             return Vec3{-1, 0, 0};
         },
         10 * 0.5f},
        {"roaming",
         [&](WormWorld& ww) {
             Worm* w = rival(ww);
             w->LookatPos = {40, 3, 0};
             w->steering.AIDirMultiplier = 45;
             return w;
         },
         [](const Worm& w, Vec3 h) { return Rotate((w.LookatPos - h).Normalized(), 45); },
         10 * 0.5f},
        {"tracking",
         [&](WormWorld& ww) {
             Worm* w = rival(ww);
             // A tracked target is used as the raw offset, not normalized, so distance affects how
             // sharply the head turns.
             w->LookatPos = {3, 0, 0};
             w->steering.AIDirMultiplier = 45;  // ignored while tracking
             // A bare object is enough, as the steering checks that something is tracked and still
             // heads for LookatPos.
             w->steering.AITrackedCorpse = ww.ts->CreateObject("Corpse");
             return w;
         },
         [](const Worm& w, Vec3 h) { return w.LookatPos - h; }, 5 * 0.5f},
        {"player in a match",
         [](WormWorld& ww) {
             ww.StartMatch();
             Worm* w = ww.Spawn({{0, 0, 0}, 0, false, true, 0});
             // In a match the player's LookatPos is a direction, so the head's position is not
             // subtracted.
             w->LookatPos = {1, 0, 0};
             return w;
         },
         [](const Worm& w, Vec3) { return w.LookatPos; }, 10},
        {"idle worm",
         [](WormWorld& ww) {
             Worm* w = ww.Spawn({{0, 0, 0}, 0, false, false, 0});
             // Such a worm is hidden after spawning and would otherwise take the hidden path with
             // its different rate.
             w->SetVisible();
             w->LookatPos = {5, 1, 0};
             return w;
         },
         [](const Worm& w, Vec3 h) { return Rotate((w.LookatPos - h).Normalized(), 0.1f); },
         6 * 0.5f},
    };
    for (const Case& c : cases) {
        WormWorld ww;
        Worm* w = c.make(ww);
        ASSERT_TRUE(w->Visible) << c.name;
        // Both rates are set after the spawn, so values chosen during setup cannot affect the
        // expected weight.
        w->RotateSpeed = 0.9f;
        w->steering.AIRotPower = 0.5f;
        Vec3 up0 = w->Head()->Up();
        ww.ts.Frame();
        // The target is taken from the position after the frame because the head moves before it
        // turns. Comparing headings makes the length of the blended vector irrelevant.
        Vec3 expected = Lerp(up0, c.target(*w, w->Head()->Position()), kStep * 0.9f * c.factor);
        EXPECT_NEAR(AngleDiff(Heading(w->Head()->Up()), Heading(expected)), 0.0f, 1e-3f) << c.name;
    }
}

TEST_F(WormMovementTest, HiddenWormTurnsTowardTheRawOffsetAndShiftsItsTail) {
    Worm* w = world.Spawn({{0, 0, 0}, 0, false, false, 0});
    ASSERT_FALSE(w->Visible);
    world.ts.Frame();
    w->Head()->SetRotation(0);
    w->SetLookatPoint({100, 0, 0});
    Vec3 up0 = w->Head()->Up();
    world.ts.Frame();
    // The weight is just step x RotateSpeed, with none of the factors a visible worm uses, and the
    // offset is not normalized.
    Vec3 expected = Lerp(up0, w->LookatPos - w->Head()->Position(), kStep * w->RotateSpeed);
    EXPECT_NEAR(AngleDiff(Heading(w->Head()->Up()), Heading(expected)), 0.0f, 1e-3f);

    size_t count = w->TailPos.size();
    ASSERT_GT(count, 0u);
    int shifts = 0;
    for (int f = 0; f < 120; ++f) {
        Vec3 first = w->TailPos[0];
        world.ts.Frame();
        ASSERT_EQ(w->TailPos.size(), count);
        // A shift happens once the head is more than Density away from the newest point. The
        // head's position goes in front and the others move back one place; the unchanged count
        // means the oldest point drops out.
        if (w->TailPos[0] != first) {
            ++shifts;
            EXPECT_EQ(w->TailPos[0], w->Head()->Position()) << "a recorded head position";
            EXPECT_EQ(w->TailPos[1], first);
        } else {
            EXPECT_LE(Distance(w->Head()->Position(), first), w->Density + 1e-5f);
        }
    }
    EXPECT_GT(shifts, 10);
    EXPECT_TRUE(w->TailSkin.empty());
}

TEST_F(WormMovementTest, HiddenWormRefreshesItsColliderOnlyEveryUpdateRange) {
    Worm* w = world.Spawn({{0, 0, 0}, 0, false, false, 0});
    // 30 frames make 0.5 s and 31 make about 0.517 s. The range lies between them, so rounding
    // cannot move the refresh to another frame.
    w->InactiveUpdateRange = 0.51f;
    w->tail.InactiveTailModuloMultiplier = 2;
    w->LookatPos = {0, 1000, 0};
    std::vector<Vec2> before = w->TailCollider->Points();
    world.ts.Frames(30);
    EXPECT_EQ(w->TailCollider->Points(), before);
    EXPECT_GT(w->InvisibleTick, 0.49f);
    world.ts.Frames(1);
    EXPECT_EQ(w->InvisibleTick, 0.0f);
    // The collider is rebuilt with the multiplier it had, then the state refresh resets it.
    EXPECT_EQ(w->tail.InactiveTailModuloMultiplier, 3);
    const auto& pts = w->TailCollider->Points();
    // Every second of the 7 tail points, 0, 2, 4 and 6, gives 4; the usual step of 3 would give 3.
    ASSERT_EQ(pts.size(), 4u);
    SceneObject* frame = w->TailCollider->object();
    for (size_t i = 0; i < 4; ++i) {
        // Collider points are stored in the local space of the collider's object, so the world
        // positions of the tail have to be converted.
        Vec2 expected = frame->InverseTransformPoint(w->TailPos[i * 2]).xy();
        EXPECT_NEAR(pts[i].x, expected.x, 1e-4f);
        EXPECT_NEAR(pts[i].y, expected.y, 1e-4f);
    }
}

TEST_F(WormMovementTest, SpawnProtectionCountsThreeSecondsOnce) {
    Worm* w = world.Spawn({{0, 0, 0}, 0, true, false, 0});
    world.ts.Frames(120);
    EXPECT_NEAR(w->SpawnTime, 2.0f, 1e-3f);
    world.ts.Frames(70);
    float settled = w->SpawnTime;
    // 190 frames exceed three seconds. The clock stops in the first frame that reaches 3, so it
    // may overshoot by up to one step.
    EXPECT_GE(settled, 3.0f);
    EXPECT_LT(settled, 3.0f + kStep + 1e-4f);
    world.ts.Frames(30);
    EXPECT_EQ(w->SpawnTime, settled);
}

TEST_F(WormMovementTest, LookPointIsBoundedForRivalsADirectionForThePlayerARawPointOtherwise) {
    struct Case {
        const char* name;
        bool ai, player, match;
        // The worm stands at (10, 10) and AreaSize is 300. For the player in a match, (13, 14) is
        // an offset of (3, 4) with length 5, stored as the direction (0.6, 0.8). z is dropped in
        // every case.
        Vec3 in, expected;
    } cases[] = {
        {"rival, far corner", true, false, false, {1000, -1000, 0}, {300, -300, 0}},
        // The x range is [-AreaSize / 2, AreaSize]; y is [-AreaSize, AreaSize].
        {"rival, far left", true, false, false, {-1000, 1000, 0}, {-150, 300, 0}},
        {"rival, inside", true, false, true, {100, -20, 7}, {100, -20, 0}},
        {"player in a match", false, true, true, {13, 14, 9}, {0.6f, 0.8f, 0}},
        {"idle worm", false, false, false, {5, -3, 9}, {5, -3, 0}},
        {"player between matches", false, true, false, {13, 14, 0}, {13, 14, 0}},
    };
    for (const Case& c : cases) {
        WormWorld ww;
        if (c.match) ww.StartMatch();
        Worm* w = ww.Spawn({{10, 10, 0}, 0, c.ai, c.player, 0});
        w->SetLookatPoint(c.in);
        EXPECT_NEAR(w->LookatPos.x, c.expected.x, 1e-5f) << c.name;
        EXPECT_NEAR(w->LookatPos.y, c.expected.y, 1e-5f) << c.name;
        EXPECT_EQ(w->LookatPos.z, 0.0f) << c.name;
    }
}

}  // namespace
}  // namespace wm
