// A rival's steering decisions on the real match: the destination timer and the destinations
// it picks, the sprint decisions, the arrival at the look-at point, the weave, corpse
// tracking, and what a rival does as it comes into view. Each step is called as the worm's own
// step calls it, with the frame time of the last frame (1/64 s; the smoothed time reads
// 1/16 s), and its draws are replayed.
#include <gtest/gtest.h>

#include "ai/worm_detector.hpp"
#include "platform/math/scalar.hpp"
#include "platform/scene/scene.hpp"
#include "rival_match.hpp"
#include "support/split_clock.hpp"
#include "worm/worm.hpp"

namespace wm {
namespace {

using test::kSplitFrame;

class SteeringTest : public test::RivalMatch {
  protected:
    WormSteering& s() { return rival->steering; }
    // A destination was chosen: the weave starts over at full offset, counter-clockwise.
    void ExpectFreshDestination() {
        EXPECT_EQ(s().AICurrentDirState, 1.0f);
        EXPECT_EQ(s().AIDirMultiplier, s().AIMaxDirRot);
    }
    // Marks the weave so that a new destination shows.
    void MarkWeave() {
        s().AICurrentDirState = 0;
        s().AIDirMultiplier = -7;
    }
    // The random point near the head that a destination without food takes.
    Vec3 Wander(Vec3 head) {
        return head + Vec3(replay.InsideUnitCircle() * (8 * rival->WormScale));
    }
};

TEST_F(SteeringTest, SetUpPointsTheDetectorAtItsWormAndTakesTheOwnTail) {
    EXPECT_EQ(detector->worm, rival);
    EXPECT_EQ(s().AITailCol, rival->TailCollider);
    // The same for every rival of the match, in view or not.
    for (const auto& r : arena->Worms) {
        Worm* w = r.get();
        if (!w || w == player) continue;
        EXPECT_EQ(w->Detector->worm, w);
        EXPECT_EQ(w->steering.AITailCol, w->TailCollider);
    }
}

TEST_F(SteeringTest, TheDestinationTimerDrawsItsNextWaitAndPicksADestination) {
    detector->NearbyFoods.clear();
    rival->WormScale = 1.5f;
    s().AIRandomDestinationTick = {0.25f, 3};
    s().AIRandomDestinationTargetTick = 1.5f;
    s().AIRandDestTick = 1.5f - 2 * kSplitFrame;
    MarkWeave();
    rival->AIUpdate();
    EXPECT_EQ(s().AIRandDestTick, 1.5f - kSplitFrame) << "frame time, not the smoothed one";
    EXPECT_EQ(s().AIDirMultiplier, -7.0f);

    Reseed(301);
    const Vec3 head = rival->Head()->Position();
    rival->AIUpdate();
    EXPECT_EQ(s().AIRandDestTick, 0.0f) << "fires on reaching the wait";
    EXPECT_EQ(s().AIRandomDestinationTargetTick, replay.Range(0.25f, 3.0f));
    const Vec3 to = Wander(head);
    EXPECT_EQ(rival->LookatPos, to);
    EXPECT_LE(Distance(to, head), 8 * 1.5f);
    ExpectFreshDestination();
    ExpectDrawsInStep();
}

TEST_F(SteeringTest, ADestinationIsTheFoodTheDetectorRecommendsElseARandomPointNearby) {
    const Vec3 head = rival->Head()->Position();
    SceneObject* item = FoodAt(head + Vec3{3, 4, 0});
    detector->NearbyFoods = {Ref<SceneObject>(BodyOf(item))};
    s().AIRotPower = 0.33f;
    s().AINormalPower = 0.6f;
    s().AIMaxDirRot = 50;
    MarkWeave();
    Reseed(5);
    rival->GetRandomDestination();
    EXPECT_EQ(rival->LookatPos, BodyOf(item)->Position());
    EXPECT_EQ(s().AIRotPower, 0.6f);
    ExpectFreshDestination();
    ExpectDrawsInStep();  // none

    // Nothing listed: within eight units of scale of the head.
    detector->NearbyFoods.clear();
    rival->WormScale = 2;
    MarkWeave();
    Reseed(6);
    rival->GetRandomDestination();
    EXPECT_EQ(rival->LookatPos, Wander(head));
    ExpectFreshDestination();
    ExpectDrawsInStep();

    // While a corpse piece is tracked the turning factor stays the tracking one.
    SceneObject* piece = CorpseAt(head + Vec3{0, 40, 0});
    rival->TrackCorpse(BodyOf(piece));
    rival->GetRandomDestination();
    EXPECT_EQ(s().AIRotPower, s().AITrackingPower);
}

TEST_F(SteeringTest, NoDestinationIsChosenWhileSwervingOrBeforeTheWormIsInitialised) {
    for (bool swerving : {true, false}) {
        SCOPED_TRACE(swerving ? "swerving" : "not initialised");
        s().AIAvoiding = swerving;
        rival->Initialized = swerving;
        s().AIRotPower = 0.33f;
        MarkWeave();
        const Vec3 look = rival->LookatPos;
        Reseed(9);
        rival->GetRandomDestination();
        EXPECT_EQ(rival->LookatPos, look);
        EXPECT_EQ(s().AIRotPower, 0.33f);
        EXPECT_EQ(s().AIDirMultiplier, -7.0f);
        ExpectDrawsInStep();
    }
}

TEST_F(SteeringTest, SprintsStartWhenTheirPickFallsDueAndRunOutOnFrameTime) {
    s().AIRandomSprintPickTick = {2, 12};
    s().AIRandomSprintDuration = {0.5f, 4};
    s().AIRandomSprintPickTargetTick = 3;
    s().AIRandSprintPickTick = 3 - kSplitFrame;
    Reseed(41);
    rival->AIUpdate();
    EXPECT_EQ(s().AIRandomSprintPickTargetTick, replay.Range(2.0f, 12.0f));
    EXPECT_EQ(s().AIRandSprintPickTick, 0.0f);
    const float duration = replay.Range(0.5f, 4.0f);
    EXPECT_EQ(s().AISprintTick, duration);
    EXPECT_TRUE(rival->Sprint);
    ExpectDrawsInStep();

    // While it runs the pick waits; it counts down by the frame time.
    s().AISprintTick = 2 * kSplitFrame;
    rival->AIUpdate();
    EXPECT_EQ(s().AISprintTick, kSplitFrame);
    EXPECT_EQ(s().AIRandSprintPickTick, 0.0f);
    EXPECT_TRUE(rival->Sprint);
    rival->AIUpdate();
    EXPECT_EQ(s().AISprintTick, 0.0f);
    EXPECT_FALSE(rival->Sprint) << "over at 0";
    rival->AIUpdate();
    EXPECT_EQ(s().AIRandSprintPickTick, kSplitFrame);
}

TEST_F(SteeringTest, APickThatFallsDueDuringASwerveStartsNoSprint) {
    s().AIAvoiding = true;
    s().AIAvoidAngl = -60;
    s().AIRandomSprintPickTargetTick = 3;
    s().AIRandSprintPickTick = 3 - kSplitFrame;
    Reseed(42);
    rival->AIUpdate();
    EXPECT_EQ(s().AIRandomSprintPickTargetTick, replay.Range(3.0f, 20.0f));
    EXPECT_EQ(s().AIRandSprintPickTick, 0.0f);
    EXPECT_EQ(s().AISprintTick, 0.0f);
    EXPECT_FALSE(rival->Sprint);
    ExpectDrawsInStep();
}

TEST_F(SteeringTest, LingeringNearTheLookAtPointForOneAndAHalfSecondsPicksANewDestination) {
    rival->WormScale = 2;  // within 1.5 x 2 = 3 units
    const Vec3 head = rival->Head()->Position();
    detector->NearbyFoods.clear();
    struct Case {
        float distance;
        float before, after;
    };
    // Outside the radius the time spent is kept, not reset.
    for (const Case& c : {Case{2.99f, 0.5f, 0.5f + kSplitFrame}, Case{3.01f, 0.5f, 0.5f},
                          Case{2.99f, 1.5f - 2 * kSplitFrame, 1.5f - kSplitFrame}}) {
        SCOPED_TRACE(c.distance);
        const Vec3 look = head + Vec3{c.distance, 0, 0};
        rival->LookatPos = look;
        s().AISurroundingTick = c.before;
        rival->AIUpdate();
        EXPECT_EQ(s().AISurroundingTick, c.after);
        EXPECT_EQ(rival->LookatPos, look);
    }
    MarkWeave();
    Reseed(17);
    rival->AIUpdate();
    EXPECT_EQ(s().AISurroundingTick, 0.0f);
    EXPECT_EQ(rival->LookatPos, Wander(head));
    ExpectFreshDestination();
    ExpectDrawsInStep();
}

TEST_F(SteeringTest, TheWeaveAlternatesSidesEachOffsetHeldForADrawnTime) {
    s().AIMaxDirRot = 50;
    s().AIDirSpeed = 0.5f;
    s().AiDirTick = 1 - 4 * kSplitFrame;
    s().AICurrentDirState = 1;
    rival->AIUpdate();
    EXPECT_EQ(s().AiDirTick, 1 - 2 * kSplitFrame) << "frame time over the offset's time";

    Reseed(77);
    rival->AIUpdate();
    // Clockwise first, 25 to 50 degrees; then counter-clockwise.
    const float first = replay.Range(-25.0f, -50.0f);
    const float time = replay.Range(0.2f, 1.0f);
    EXPECT_EQ(s().AIDirMultiplier, first);
    EXPECT_LE(first, -25.0f);
    EXPECT_EQ(s().AICurrentDirState, 0.0f);
    EXPECT_EQ(s().AiDirTick, 0.0f);
    EXPECT_EQ(s().AIDirSpeed, time);
    ExpectDrawsInStep();

    Reseed(78);
    rival->GetRandomDirMultiplier();
    EXPECT_EQ(s().AIDirMultiplier, replay.Range(25.0f, 50.0f));
    EXPECT_EQ(s().AICurrentDirState, 1.0f);
    EXPECT_EQ(s().AIDirSpeed, replay.Range(0.2f, 1.0f));
    ExpectDrawsInStep();
}

TEST_F(SteeringTest, NoWeaveWhileSwervingAndAWeaveDueWhileTrackingEndsIt) {
    s().AIAvoiding = true;
    s().AIDirSpeed = 0.5f;
    s().AiDirTick = 0.25f;
    rival->AIUpdate();
    EXPECT_EQ(s().AiDirTick, 0.25f);
    s().AIAvoiding = false;

    SceneObject* piece = CorpseAt(rival->Head()->Position() + Vec3{0, 30, 0});
    rival->TrackCorpse(BodyOf(piece));
    s().AIDirMultiplier = 20;
    s().AiDirTick = 1 - 2 * kSplitFrame;
    Reseed(3);
    rival->AIUpdate();
    EXPECT_EQ(s().AIDirMultiplier, 0.0f);
    EXPECT_EQ(s().AiDirTick, 1.0f) << "left at 1: no further weave falls due";
    ExpectDrawsInStep();
    rival->AIUpdate();
    EXPECT_EQ(s().AiDirTick, 1.0f);
}

TEST_F(SteeringTest, TrackingACorpsePieceHeadsForItWithItsOwnTurningFactor) {
    s().AITrackingPower = 0.95f;
    s().AIAvoidPower = 0.7f;
    const Vec3 at = rival->Head()->Position() + Vec3{-6, 9, 0};
    SceneObject* piece = CorpseAt(at);
    rival->TrackCorpse(BodyOf(piece));
    EXPECT_EQ(s().AITrackedCorpse, BodyOf(piece));
    EXPECT_EQ(s().AIRotPower, 0.95f);
    EXPECT_EQ(rival->LookatPos, at);
    // Without a piece only the factor changes, to the swerving one.
    rival->TrackCorpse(nullptr);
    EXPECT_EQ(s().AITrackedCorpse, BodyOf(piece));
    EXPECT_EQ(s().AIRotPower, 0.7f);
    EXPECT_EQ(rival->LookatPos, at);
}

TEST_F(SteeringTest, NothingIsDecidedWhileTheRivalIsOutOfView) {
    Worm* hidden = nullptr;
    for (const auto& r : arena->Worms)
        if (r && r.get() != player && r.get() != rival && !r->Visible) hidden = r.get();
    ASSERT_TRUE(hidden);
    WormSteering& h = hidden->steering;
    h.AIRandDestTick = h.AIRandomDestinationTargetTick;
    h.AIRandSprintPickTick = h.AIRandomSprintPickTargetTick;
    h.AIRayTick = h.AIRayDel;
    h.AiDirTick = 0.5f;
    const Vec3 look = hidden->LookatPos;
    Reseed(8);
    hidden->AIUpdate();
    EXPECT_EQ(h.AIRandDestTick, h.AIRandomDestinationTargetTick);
    EXPECT_EQ(h.AIRandSprintPickTick, h.AIRandomSprintPickTargetTick);
    EXPECT_EQ(h.AIRayTick, h.AIRayDel);
    EXPECT_EQ(h.AiDirTick, 0.5f);
    EXPECT_EQ(hidden->LookatPos, look);
    ExpectDrawsInStep();
}

TEST_F(SteeringTest, ComingIntoViewTheRivalRescansAndGoesForTheNearestCorpsePiece) {
    Worm* hidden = nullptr;
    for (const auto& r : arena->Worms)
        if (r && r.get() != player && r.get() != rival && !r->Visible) hidden = r.get();
    ASSERT_TRUE(hidden);
    // Out of view its detector sleeps.
    ASSERT_FALSE(hidden->Detector->object()->ActiveInHierarchy());
    rival->SetInvisible();
    const Vec3 at{60, -130, 0};
    Place(hidden, at);
    hidden->WormScale = 1;
    SceneObject* near = CorpseAt(at + Vec3{0, 1, 0});
    SceneObject* far = CorpseAt(at + Vec3{0, 2, 0});
    SceneObject* plain = FoodAt(at + Vec3{0, 0.5f, 0});
    hidden->SetVisible();
    ASSERT_TRUE(hidden->Visible);
    WormDetector* d = hidden->Detector.get();
    EXPECT_TRUE(d->object()->ActiveInHierarchy());
    EXPECT_TRUE(Holds(d->NearbyFoods, BodyOf(far)));
    EXPECT_TRUE(Holds(d->NearbyFoods, BodyOf(plain)));
    EXPECT_EQ(hidden->steering.AITrackedCorpse, BodyOf(near));
    // The destination chosen with it is the recommended piece.
    EXPECT_EQ(hidden->LookatPos, BodyOf(near)->Position());
    EXPECT_EQ(hidden->steering.AIDirMultiplier, hidden->steering.AIMaxDirRot);

    // Leaving the view: the swerve is called off and the detector sleeps again.
    hidden->steering.AIAvoiding = true;
    hidden->InsidePlayerBounds = false;
    hidden->SetInvisible();
    EXPECT_FALSE(hidden->steering.AIAvoiding);
    EXPECT_FALSE(d->object()->ActiveInHierarchy());
}

}  // namespace
}  // namespace wm
