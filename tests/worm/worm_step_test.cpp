// The order of a worm's per-frame step and the clock each part reads, on the real player.
// Frames last 1/64 s while the smoothed frame time reads 1/16 s, so a part that reads the
// wrong clock is off by a factor of four. Motion, turning, the sprint power, the growth
// easing, the swallowing of food, the tail and the skin wave use the smoothed time; the
// sprint's length charge, the spawn protection and the points marker use the frame time.
#include <gtest/gtest.h>

#include "arena/virtual_joystick.hpp"
#include "arena/worm_manager.hpp"
#include "food/food_manager.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/scene.hpp"
#include "support/headless_game.hpp"
#include "worm/worm.hpp"

namespace wm {
namespace {

using test::kSplitFrame;
using test::kSplitSmooth;

class WormStepTest : public ::testing::Test {
  protected:
    // The touch path with the joystick released leaves the heading and, below a length of
    // three, the sprint flag to the test.
    explicit WormStepTest(bool touch = true) : g(111, true, touch) {}
    void SetUp() override {
        ASSERT_TRUE(g.ok);
        g.UseSplitClock();
        g.Frames(2);
        arena = g.game().arena.get();
        w = arena->PlayerWorm();
        ASSERT_TRUE(w && w->Visible);
        arena->JoystickControl->CurrentOutput = {0, 0};
        arena->PlayerSprint = false;
        w->EatQueuedPoint = 0;
        w->Sprint = false;
        w->WaveTick = 0;
        w->MovePower = 1;
    }
    // One step of the player's own, with the clocks of the last frame.
    void Step() { w->OnUpdate(); }

    test::HeadlessGame g;
    WormManager* arena = nullptr;
    Worm* w = nullptr;
};

TEST_F(WormStepTest, TheHeadMovesAlongItsOldHeadingThenTurnsBySmoothedTime) {
    w->Head()->SetRotation(0);  // heading +y
    w->LookatPos = {1, 0, 0};
    w->MovePower = 1.5f;
    w->potions.SpeedPotionValue = 1.2f;
    const Vec3 start = w->Head()->Position();
    const float turn = w->RotateSpeed;
    Step();
    const Vec3 moved = w->Head()->Position() - start;
    EXPECT_NEAR(moved.x, 0, 1e-6f) << "the move comes before the turn";
    EXPECT_NEAR(moved.y, kSplitSmooth * w->MoveSpeed * 1.5f * 1.2f, 1e-5f);
    // The player in a match turns toward its look direction with a factor of 10.
    const float t = kSplitSmooth * turn * 10;
    const Vec3 up = Vec3{t, 1 - t, 0}.Normalized();
    EXPECT_NEAR(w->Head()->Up().x, up.x, 1e-5f);
    EXPECT_NEAR(w->Head()->Up().y, up.y, 1e-5f);
    // The power falls back toward 1 by 10 per second of smoothed time.
    EXPECT_NEAR(w->MovePower, 1.5f - 10 * kSplitSmooth, 1e-6f);
    // The tail collider sits on the moved head with the head's scale.
    SceneObject* tail = w->TailCollider->object();
    EXPECT_EQ(tail->Position(), w->Head()->Position());
    EXPECT_EQ(tail->LocalScale(), w->Head()->LocalScale());
}

TEST_F(WormStepTest, SprintPowerAndWaveUseSmoothedTimeTheChargeTimerFrameTime) {
    w->Length = 500;
    arena->PlayerSprint = true;  // the touch path's sprint finger, from a length of three
    w->SprintDecreaseTick = 0;
    w->SpawnTime = 1;
    Step();
    EXPECT_TRUE(w->Sprint);
    EXPECT_EQ(w->SprintDecreaseTick, kSplitFrame);
    EXPECT_EQ(w->MovePower, 1 + 10 * kSplitSmooth);
    EXPECT_EQ(w->WaveTick, 3 * kSplitSmooth);
    EXPECT_EQ(w->SpawnTime, 1 + kSplitFrame);
    EXPECT_EQ(w->Length, 500);

    // The frame that completes a second of sprint pays 2 % of the length.
    w->SprintDecreaseTick = 1 - kSplitFrame;
    Step();
    EXPECT_EQ(w->SprintDecreaseTick, 0.0f);
    EXPECT_EQ(w->Length, 490);
}

TEST_F(WormStepTest, TheChargeComesBeforeTheTurnThatUsesTheNewTurnRate) {
    w->Length = 10000;
    arena->PlayerSprint = true;
    w->SprintDecreaseTick = 1 - kSplitFrame;
    w->RotateSpeed = 0.3f;  // not the rate of any length: a turn at this rate shows
    w->Head()->SetRotation(0);
    w->LookatPos = {1, 0, 0};
    Step();
    ASSERT_EQ(w->Length, 9800);
    // Inside the first bracket at t = 0.98 the rate blends 0.9 toward 0.8 by the curve.
    const float rate = 0.9f + (0.8f - 0.9f) * arena->GenerationGraph.Evaluate(0.98f);
    EXPECT_FLOAT_EQ(w->RotateSpeed, rate);
    const float t = kSplitSmooth * rate * 10;
    const Vec3 up = Vec3{t, 1 - t, 0}.Normalized();
    EXPECT_NEAR(w->Head()->Up().x, up.x, 1e-5f);
    EXPECT_NEAR(w->Head()->Up().y, up.y, 1e-5f);
}

TEST_F(WormStepTest, ThePointsMarkerWaitsOnFrameTime) {
    w->EatQueuedPoint = 7;
    w->EatRoutineTick = 0;
    const size_t markers = g.game().food->ConsumePoints.size();
    Step();
    EXPECT_EQ(w->EatRoutineTick, kSplitFrame);
    EXPECT_EQ(w->EatQueuedPoint, 7) << "not yet 0.3 s";
    w->EatRoutineTick = 0.28f;
    Step();
    EXPECT_EQ(w->EatQueuedPoint, 7) << "0.28 s and a frame are still short of 0.3 s";
    w->EatRoutineTick = 0.3f - kSplitFrame;
    Step();
    EXPECT_EQ(w->EatQueuedPoint, 0);
    EXPECT_EQ(g.game().food->ConsumePoints.size(), markers + 1);
    EXPECT_FLOAT_EQ(w->EatRoutineTick, 0.3f) << "never lowered";
}

TEST_F(WormStepTest, GrowthEasingAndSwallowingUseSmoothedTime) {
    FoodManager* food = g.game().food.get();
    const Vec3 at = w->Head()->Position() + Vec3{0.5f, 0.5f, 0};
    SceneObject* item = food->SpawnFood(at, FoodType::Default);
    ASSERT_TRUE(item);
    w->ConsumeFood(item);
    ASSERT_EQ(w->ConsumedFoods.size(), 1u);
    const float dsize = w->ConsumedFoods[0].DSize;

    // Set after the bite, which restarts the easing from the current size.
    w->WormScale = 1;
    w->growth.StartScale = 1;
    w->growth.TargetScale = 2;
    w->growth.ScaleTick = 0;
    w->Density = 0.16f;
    w->growth.StartDensity = 0.16f;
    w->growth.TargetDensity = 0.32f;
    w->growth.DensityTick = 0;
    w->SpawnTime = 5;  // past the spawn glow, which would tint but not size the head
    Step();
    EXPECT_EQ(w->growth.ScaleTick, 5 * kSplitSmooth);
    EXPECT_FLOAT_EQ(w->WormScale, 1 + 5 * kSplitSmooth);
    EXPECT_FLOAT_EQ(w->Head()->LocalScale().x, 1 + 5 * kSplitSmooth);
    EXPECT_FLOAT_EQ(w->TailCollider->EdgeRadius(), 0.25f * (1 + 5 * kSplitSmooth));
    EXPECT_EQ(w->growth.DensityTick, 5 * kSplitSmooth);
    EXPECT_FLOAT_EQ(w->Density, 0.16f + 0.16f * 5 * kSplitSmooth);

    // A quarter of the swallow per 1/16 s: shrunk by that, pulled half of it toward the
    // moved head.
    ASSERT_EQ(w->ConsumedFoods.size(), 1u);
    EXPECT_EQ(w->ConsumedFoods[0].Tick, 4 * kSplitSmooth);
    EXPECT_FLOAT_EQ(item->GetChild(0)->LocalScale().x, dsize * (1 - 4 * kSplitSmooth));
    const Vec3 mouth = w->Head()->Position();
    const Vec3 want = at + (mouth - at) * (4 * kSplitSmooth * 0.5f);
    EXPECT_NEAR(item->Position().x, want.x, 1e-5f);
    EXPECT_NEAR(item->Position().y, want.y, 1e-5f);
}

TEST_F(WormStepTest, TheTailFollowsThenGrowsThenTheColliderIsRebuilt) {
    // Fifteen entries a little over a spacing apart straight behind the head, and room for
    // one more.
    w->Head()->SetRotation(0);
    w->LookatPos = {0, 1, 0};
    w->growth.TargetScale = w->WormScale;
    w->growth.TargetDensity = w->Density;
    w->tail.HasStaticTail = false;
    w->tail.InitializeDecrease = false;
    w->tail.InactiveTailModuloMultiplier = 3;
    const float d = 1.05f * w->Density;
    const Vec3 head = w->Head()->Position();
    w->TailPos.clear();
    for (int i = 1; i <= 15; ++i) w->TailPos.push_back(head - Vec3{0, d * i, 0});
    w->TailCount = 16;
    Step();
    // The end entry was left behind while the others followed, so a copy of it, as the
    // tail left it, was appended.
    ASSERT_EQ(w->TailPos.size(), 16u);
    EXPECT_EQ(w->TailPos[15], w->TailPos[14]);
    EXPECT_EQ(w->TailSkin.size(), 16u) << "every entry has its segment";
    // Built from all sixteen: entries 0, 3, 6, 9, 12 and the last.
    EXPECT_EQ(w->TailCollider->Points().size(), 6u);
}

TEST_F(WormStepTest, TheTailFollowsTheSizeTheEasingHasJustReached) {
    w->Head()->SetRotation(0);
    w->LookatPos = {0, 1, 0};
    w->WormScale = 1;
    w->growth.StartScale = 1;
    w->growth.TargetScale = 2;
    w->growth.ScaleTick = 0;
    w->Density = 0.16f;
    w->growth.StartDensity = 0.16f;
    w->growth.TargetDensity = 0.32f;
    w->growth.DensityTick = 0;
    w->tail.HasStaticTail = false;
    // One entry, 0.1 units below where the head is about to move: within the eased close
    // range (1.1 x 0.21) only.
    const float moved = kSplitSmooth * w->MoveSpeed;
    const Vec3 head = w->Head()->Position() + Vec3{0, moved, 0};
    const Vec3 entry = head - Vec3{0, 0.2f, 0};
    w->TailPos = {entry};
    w->TailCount = 1;
    Step();
    const float scale = 1 + 5 * kSplitSmooth;
    ASSERT_FLOAT_EQ(w->WormScale, scale);
    const Vec3 want = entry + (head - entry) * (4 * kSplitSmooth / scale);
    EXPECT_NEAR(w->TailPos[0].y, want.y, 1e-5f);
}

TEST_F(WormStepTest, AShrinkingTailSlidesItsEndInByFourTimesTheSmoothedTime) {
    w->growth.TargetScale = w->WormScale;
    w->growth.TargetDensity = w->Density;
    w->tail.HasStaticTail = false;
    w->tail.InitializeDecrease = false;
    const float d = 1.05f * w->Density;
    const Vec3 head = w->Head()->Position();
    w->TailPos.clear();
    for (int i = 1; i <= 15; ++i) w->TailPos.push_back(head - Vec3{0, d * i, 0});
    w->TailCount = 12;
    Step();  // starts the removal of the end entry
    ASSERT_TRUE(w->tail.InitializeDecrease);
    EXPECT_EQ(w->tail.DecreasingTick, 1.0f);
    const float gap = w->tail.DecreaseDistance;
    Step();
    EXPECT_EQ(w->tail.DecreasingTick, 1 - 4 * kSplitSmooth);
    ASSERT_EQ(w->TailPos.size(), 15u);
    EXPECT_NEAR(Distance(w->TailPos[14], w->TailPos[13]), gap * (1 - 4 * kSplitSmooth), 1e-5f);
    // Gone a quarter of a second after the start: four steps of 1/16 s.
    Step();
    Step();
    EXPECT_EQ(w->TailPos.size(), 15u);
    Step();
    EXPECT_EQ(w->TailPos.size(), 14u);
}

TEST_F(WormStepTest, AnInactiveWormMovesTurnsAndAgesOnTheSameClocks) {
    Worm* rival = nullptr;
    for (auto& r : arena->Worms)
        if (Worm* x = r.get(); x && x != w && !x->Visible) rival = x;
    ASSERT_TRUE(rival);
    rival->Head()->SetRotation(0);
    const Vec3 start = rival->Head()->Position();
    rival->LookatPos = start + Vec3{10, 0, 0};
    rival->SpawnTime = 0;
    rival->OnUpdate();
    const Vec3 moved = rival->Head()->Position() - start;
    EXPECT_NEAR(moved.x, 0, 1e-6f);
    EXPECT_NEAR(moved.y, kSplitSmooth * rival->MoveSpeed, 1e-5f);
    // Turned toward the raw offset to its look point, at its plain turn rate.
    const Vec3 target = rival->LookatPos - rival->Head()->Position();
    const float t = kSplitSmooth * rival->RotateSpeed;
    const Vec3 up = (Vec3{0, 1, 0} + (target - Vec3{0, 1, 0}) * t).Normalized();
    EXPECT_NEAR(rival->Head()->Up().x, up.x, 1e-5f);
    EXPECT_NEAR(rival->Head()->Up().y, up.y, 1e-5f);
    EXPECT_EQ(rival->SpawnTime, kSplitFrame);
}

class MouseStepTest : public WormStepTest {
  protected:
    MouseStepTest() : WormStepTest(false) {}
};

TEST_F(MouseStepTest, TheInputIsReadFromWhereTheHeadHasMoved) {
    g.app->input().InjectMouseMove({700, 420});
    const Vec2 m = g.app->input().MousePosition();
    Camera* cam = g.game().camera.get();
    const Vec3 world = cam->ScreenToWorldPoint({m.x, m.y, 10});
    w->Head()->SetRotation(0);
    Step();
    const Vec3 want = (Vec3{world.x, world.y, 0} - w->Head()->Position()).Normalized();
    EXPECT_NEAR(w->LookatPos.x, want.x, 1e-5f);
    EXPECT_NEAR(w->LookatPos.y, want.y, 1e-5f);
}

}  // namespace
}  // namespace wm
