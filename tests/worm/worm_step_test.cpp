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
#include "support/match_test.hpp"
#include "worm/worm.hpp"

namespace wm {
namespace {

using test::kSplitFrame;
using test::kSplitSmooth;

class WormStepTest : public test::MatchTest {
  protected:
    // The touch path with the joystick released leaves the heading and, below a length of
    // three, the sprint flag to the test.
    explicit WormStepTest(bool touch = true) : MatchTest({.seed = 111, .touch = touch}) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MatchTest::SetUp());
        ASSERT_TRUE(player && player->Visible);
        arena->JoystickControl->CurrentOutput = {0, 0};
        arena->PlayerSprint = false;
        player->EatQueuedPoint = 0;
        player->Sprint = false;
        player->WaveTick = 0;
        player->MovePower = 1;
    }
    // One step of the player's own, with the clocks of the last frame.
    void Step() { player->OnUpdate(); }
    // The growth easing at its start: the scale from 1 toward 2, the spacing from 0.16
    // toward 0.32.
    void StartEasingFromOneToTwo() {
        player->WormScale = 1;
        player->growth.StartScale = 1;
        player->growth.TargetScale = 2;
        player->growth.ScaleTick = 0;
        player->Density = 0.16f;
        player->growth.StartDensity = 0.16f;
        player->growth.TargetDensity = 0.32f;
        player->growth.DensityTick = 0;
    }
};

TEST_F(WormStepTest, TheHeadMovesAlongItsOldHeadingThenTurnsBySmoothedTime) {
    player->Head()->SetRotation(0);  // heading +y
    player->LookatPos = {1, 0, 0};
    player->MovePower = 1.5f;
    player->potions.SpeedPotionValue = 1.2f;
    const Vec3 start = player->Head()->Position();
    const float turn = player->RotateSpeed;
    Step();
    const Vec3 moved = player->Head()->Position() - start;
    EXPECT_NEAR(moved.x, 0, 1e-6f) << "the move comes before the turn";
    EXPECT_NEAR(moved.y, kSplitSmooth * player->MoveSpeed * 1.5f * 1.2f, 1e-5f);
    // The player in a match turns toward its look direction with a factor of 10.
    const float t = kSplitSmooth * turn * 10;
    const Vec3 up = Vec3{t, 1 - t, 0}.Normalized();
    EXPECT_NEAR(player->Head()->Up().x, up.x, 1e-5f);
    EXPECT_NEAR(player->Head()->Up().y, up.y, 1e-5f);
    // The power falls back toward 1 by 10 per second of smoothed time.
    EXPECT_NEAR(player->MovePower, 1.5f - 10 * kSplitSmooth, 1e-6f);
    // The tail collider sits on the moved head with the head's scale.
    SceneObject* tail = player->TailCollider->object();
    EXPECT_EQ(tail->Position(), player->Head()->Position());
    EXPECT_EQ(tail->LocalScale(), player->Head()->LocalScale());
}

TEST_F(WormStepTest, SprintPowerAndWaveUseSmoothedTimeTheChargeTimerFrameTime) {
    player->Length = 500;
    arena->PlayerSprint = true;  // the touch path's sprint finger, from a length of three
    player->SprintDecreaseTick = 0;
    player->SpawnTime = 1;
    Step();
    EXPECT_TRUE(player->Sprint);
    EXPECT_EQ(player->SprintDecreaseTick, kSplitFrame);
    EXPECT_EQ(player->MovePower, 1 + 10 * kSplitSmooth);
    EXPECT_EQ(player->WaveTick, 3 * kSplitSmooth);
    EXPECT_EQ(player->SpawnTime, 1 + kSplitFrame);
    EXPECT_EQ(player->Length, 500);

    // The frame that completes a second of sprint pays 2 % of the length.
    player->SprintDecreaseTick = 1 - kSplitFrame;
    Step();
    EXPECT_EQ(player->SprintDecreaseTick, 0.0f);
    EXPECT_EQ(player->Length, 490);
}

TEST_F(WormStepTest, TheChargeComesBeforeTheTurnThatUsesTheNewTurnRate) {
    player->Length = 10000;
    arena->PlayerSprint = true;
    player->SprintDecreaseTick = 1 - kSplitFrame;
    player->RotateSpeed = 0.3f;  // not the rate of any length: a turn at this rate shows
    player->Head()->SetRotation(0);
    player->LookatPos = {1, 0, 0};
    Step();
    ASSERT_EQ(player->Length, 9800);
    // Inside the first bracket at t = 0.98 the rate blends 0.9 toward 0.8 by the curve.
    const float rate = 0.9f + (0.8f - 0.9f) * arena->GenerationGraph.Evaluate(0.98f);
    EXPECT_FLOAT_EQ(player->RotateSpeed, rate);
    const float t = kSplitSmooth * rate * 10;
    const Vec3 up = Vec3{t, 1 - t, 0}.Normalized();
    EXPECT_NEAR(player->Head()->Up().x, up.x, 1e-5f);
    EXPECT_NEAR(player->Head()->Up().y, up.y, 1e-5f);
}

TEST_F(WormStepTest, ThePointsMarkerWaitsOnFrameTime) {
    player->EatQueuedPoint = 7;
    player->EatRoutineTick = 0;
    const size_t markers = food->ConsumePoints.size();
    Step();
    EXPECT_EQ(player->EatRoutineTick, kSplitFrame);
    EXPECT_EQ(player->EatQueuedPoint, 7) << "not yet 0.3 s";
    player->EatRoutineTick = 0.28f;
    Step();
    EXPECT_EQ(player->EatQueuedPoint, 7) << "0.28 s and a frame are still short of 0.3 s";
    player->EatRoutineTick = 0.3f - kSplitFrame;
    Step();
    EXPECT_EQ(player->EatQueuedPoint, 0);
    EXPECT_EQ(food->ConsumePoints.size(), markers + 1);
    EXPECT_FLOAT_EQ(player->EatRoutineTick, 0.3f) << "never lowered";
}

TEST_F(WormStepTest, GrowthEasingAndSwallowingUseSmoothedTime) {
    FoodManager* food = g.game().food.get();
    const Vec3 at = player->Head()->Position() + Vec3{0.5f, 0.5f, 0};
    SceneObject* item = food->SpawnFood(at, FoodType::Default);
    ASSERT_TRUE(item);
    player->ConsumeFood(item);
    ASSERT_EQ(player->ConsumedFoods.size(), 1u);
    const float dsize = player->ConsumedFoods[0].DSize;

    // Set after the bite, which restarts the easing from the current size.
    StartEasingFromOneToTwo();
    player->SpawnTime = 5;  // past the spawn glow, which would tint but not size the head
    Step();
    EXPECT_EQ(player->growth.ScaleTick, 5 * kSplitSmooth);
    EXPECT_FLOAT_EQ(player->WormScale, 1 + 5 * kSplitSmooth);
    EXPECT_FLOAT_EQ(player->Head()->LocalScale().x, 1 + 5 * kSplitSmooth);
    EXPECT_FLOAT_EQ(player->TailCollider->EdgeRadius(), 0.25f * (1 + 5 * kSplitSmooth));
    EXPECT_EQ(player->growth.DensityTick, 5 * kSplitSmooth);
    EXPECT_FLOAT_EQ(player->Density, 0.16f + 0.16f * 5 * kSplitSmooth);

    // A quarter of the swallow per 1/16 s: shrunk by that, pulled half of it toward the
    // moved head.
    ASSERT_EQ(player->ConsumedFoods.size(), 1u);
    EXPECT_EQ(player->ConsumedFoods[0].Tick, 4 * kSplitSmooth);
    EXPECT_FLOAT_EQ(item->GetChild(0)->LocalScale().x, dsize * (1 - 4 * kSplitSmooth));
    const Vec3 mouth = player->Head()->Position();
    const Vec3 want = at + (mouth - at) * (4 * kSplitSmooth * 0.5f);
    EXPECT_NEAR(item->Position().x, want.x, 1e-5f);
    EXPECT_NEAR(item->Position().y, want.y, 1e-5f);
}

TEST_F(WormStepTest, TheTailFollowsThenGrowsThenTheColliderIsRebuilt) {
    // Fifteen entries a little over a spacing apart straight behind the head, and room for
    // one more.
    player->Head()->SetRotation(0);
    player->LookatPos = {0, 1, 0};
    player->growth.TargetScale = player->WormScale;
    player->growth.TargetDensity = player->Density;
    player->tail.HasStaticTail = false;
    player->tail.InitializeDecrease = false;
    player->tail.InactiveTailModuloMultiplier = 3;
    const float d = 1.05f * player->Density;
    const Vec3 head = player->Head()->Position();
    player->TailPos.clear();
    for (int i = 1; i <= 15; ++i) player->TailPos.push_back(head - Vec3{0, d * i, 0});
    player->TailCount = 16;
    Step();
    // The end entry was left behind while the others followed, so a copy of it, as the
    // tail left it, was appended.
    ASSERT_EQ(player->TailPos.size(), 16u);
    EXPECT_EQ(player->TailPos[15], player->TailPos[14]);
    EXPECT_EQ(player->TailSkin.size(), 16u) << "every entry has its segment";
    // Built from all sixteen: entries 0, 3, 6, 9, 12 and the last.
    EXPECT_EQ(player->TailCollider->Points().size(), 6u);
}

TEST_F(WormStepTest, TheTailFollowsTheSizeTheEasingHasJustReached) {
    player->Head()->SetRotation(0);
    player->LookatPos = {0, 1, 0};
    StartEasingFromOneToTwo();
    player->tail.HasStaticTail = false;
    // One entry, 0.2 units below where the head is about to move: within the eased close
    // range (1.1 x 0.21) only.
    const float moved = kSplitSmooth * player->MoveSpeed;
    const Vec3 head = player->Head()->Position() + Vec3{0, moved, 0};
    const Vec3 entry = head - Vec3{0, 0.2f, 0};
    player->TailPos = {entry};
    player->TailCount = 1;
    Step();
    const float scale = 1 + 5 * kSplitSmooth;
    ASSERT_FLOAT_EQ(player->WormScale, scale);
    const Vec3 want = entry + (head - entry) * (4 * kSplitSmooth / scale);
    EXPECT_NEAR(player->TailPos[0].y, want.y, 1e-5f);
}

TEST_F(WormStepTest, AShrinkingTailSlidesItsEndInByFourTimesTheSmoothedTime) {
    player->growth.TargetScale = player->WormScale;
    player->growth.TargetDensity = player->Density;
    player->tail.HasStaticTail = false;
    player->tail.InitializeDecrease = false;
    const float d = 1.05f * player->Density;
    const Vec3 head = player->Head()->Position();
    player->TailPos.clear();
    for (int i = 1; i <= 15; ++i) player->TailPos.push_back(head - Vec3{0, d * i, 0});
    player->TailCount = 12;
    Step();  // starts the removal of the end entry
    ASSERT_TRUE(player->tail.InitializeDecrease);
    EXPECT_EQ(player->tail.DecreasingTick, 1.0f);
    const float gap = player->tail.DecreaseDistance;
    Step();
    EXPECT_EQ(player->tail.DecreasingTick, 1 - 4 * kSplitSmooth);
    ASSERT_EQ(player->TailPos.size(), 15u);
    EXPECT_NEAR(Distance(player->TailPos[14], player->TailPos[13]), gap * (1 - 4 * kSplitSmooth),
                1e-5f);
    // Gone a quarter of a second after the start: four steps of 1/16 s.
    Step();
    Step();
    EXPECT_EQ(player->TailPos.size(), 15u);
    Step();
    EXPECT_EQ(player->TailPos.size(), 14u);
}

TEST_F(WormStepTest, AnInactiveWormMovesTurnsAndAgesOnTheSameClocks) {
    Worm* rival = nullptr;
    for (auto& r : arena->Worms)
        if (Worm* x = r.get(); x && x != player && !x->Visible) rival = x;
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
    const Vec3 world = camera->ScreenToWorldPoint({m.x, m.y, 10});
    player->Head()->SetRotation(0);
    Step();
    const Vec3 want = (Vec3{world.x, world.y, 0} - player->Head()->Position()).Normalized();
    EXPECT_NEAR(player->LookatPos.x, want.x, 1e-5f);
    EXPECT_NEAR(player->LookatPos.y, want.y, 1e-5f);
}

}  // namespace
}  // namespace wm
