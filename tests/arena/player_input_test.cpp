// The player's steering input on the real scene: the mouse path (pointer through the main
// camera, sprint on the left button), the touch path (joystick output to a look point, the
// length rule for sprinting), the direction arrow around the head, and the wander of a worm
// that nobody steers (the menu's worm, or the player while paused).
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "arena/virtual_joystick.hpp"
#include "arena/worm_manager.hpp"
#include "platform/input/input.hpp"
#include "platform/random/random.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/scene.hpp"
#include "support/match_test.hpp"
#include "worm/worm.hpp"

namespace wm {
namespace {

using test::kSplitFrame;

constexpr float kScreenW = 1280, kScreenH = 720;

// An orthographic camera at `cam` with half-height `o` on the 1280x720 test screen.
Vec3 ScreenToWorld(Vec2 px, Vec3 cam, float o) {
    const float halfW = o * kScreenW / kScreenH;
    return {cam.x + (px.x / kScreenW - 0.5f) * 2 * halfW, cam.y + (px.y / kScreenH - 0.5f) * 2 * o,
            0};
}
Vec2 WorldToScreen(Vec3 p, Vec3 cam, float o) {
    const float halfW = o * kScreenW / kScreenH;
    return {((p.x - cam.x) / (2 * halfW) + 0.5f) * kScreenW,
            ((p.y - cam.y) / (2 * o) + 0.5f) * kScreenH};
}

class MovementInputTest : public test::MatchTest {
  protected:
    explicit MovementInputTest(bool autoplay = true, bool touch = false)
        : MatchTest({.seed = 61, .autoplay = autoplay, .touch = touch}) {}
    Input& input() { return g.app->input(); }
};

TEST_F(MovementInputTest, ThePointerSteersThroughTheMainCameraOntoTheArena) {
    ASSERT_TRUE(player);
    for (Vec2 px : {Vec2{900, 200}, Vec2{10, 700}, Vec2{641, 359}}) {
        input().InjectMouseMove(px);
        const Vec2 m = input().MousePosition();
        SCOPED_TRACE(testing::Message() << m.x << "," << m.y);
        arena->GetMovementInput(player);
        Vec3 world = ScreenToWorld(m, camera->object()->Position(), camera->OrthographicSize());
        Vec3 want = (world - player->Head()->Position()).Normalized();
        EXPECT_NEAR(player->LookatPos.x, want.x, 1e-5f);
        EXPECT_NEAR(player->LookatPos.y, want.y, 1e-5f);
        EXPECT_EQ(player->LookatPos.z, 0.0f);
    }
}

TEST_F(MovementInputTest, HoldingTheLeftButtonSprints) {
    ASSERT_TRUE(player);
    player->Length = 500;  // enough length that the sprint does not end by itself
    input().InjectMouseButton(MouseButton::Left, true);
    g.Frames(3);  // held, no longer pressed this frame
    EXPECT_TRUE(player->Sprint);
    input().InjectMouseButton(MouseButton::Left, false);
    g.Frames(1);
    EXPECT_FALSE(player->Sprint);
    input().InjectMouseButton(MouseButton::Right, true);
    g.Frames(2);
    EXPECT_FALSE(player->Sprint) << "only the left button";
    input().InjectMouseButton(MouseButton::Right, false);
}

TEST_F(MovementInputTest, TheArrowSitsAThirdToAHalfOfTheViewAwayInTheLookDirection) {
    ASSERT_TRUE(player);
    input().InjectMouseMove({1000, 500});
    struct Case {
        int length;
        float share;  // of the camera's half-height: 1/3 + (L / 1000000) x (1/2 - 1/3)
    };
    const Case cases[] = {{0, 1.0f / 3},
                          {250000, 1.0f / 3 + 0.25f / 6},
                          {1000000, 0.5f},
                          {3000000, 1.0f / 3 + 3.0f / 6}};
    SceneObject* arrow = arena->PlayerArrow.get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        player->Length = c.length;
        arena->GetMovementInput(player);
        const float o = camera->OrthographicSize();
        Vec3 p = player->Head()->Position() + player->LookatPos * (o * c.share);
        Vec2 want = WorldToScreen(p, camera->object()->Position(), o);
        EXPECT_NEAR(arrow->Position().x, want.x, 0.02f);
        EXPECT_NEAR(arrow->Position().y, want.y, 0.02f);
        EXPECT_NEAR(arrow->Up().x, player->LookatPos.x, 1e-5f);
        EXPECT_NEAR(arrow->Up().y, player->LookatPos.y, 1e-5f);
    }
    EXPECT_FALSE(arrow->ActiveSelf()) << "on the mouse path the arrow is placed but hidden";
}

TEST_F(MovementInputTest, WhilePausedThePlayerWandersAndIgnoresThePointer) {
    ASSERT_TRUE(player);
    arena->Paused = true;
    arena->idleSprintDur = 0;
    arena->idleSprintTick = 0;
    arena->idleSprintRate = 100;  // no new wander this time
    player->LookatPos = {0, 1, 0};
    player->Sprint = false;
    input().InjectMouseMove({50, 50});
    input().InjectMouseButton(MouseButton::Left, true);
    arena->GetMovementInput(player);
    EXPECT_EQ(player->LookatPos, (Vec3{0, 1, 0}));
    EXPECT_FALSE(player->Sprint);
    EXPECT_EQ(arena->idleSprintTick, kSplitFrame);
    input().InjectMouseButton(MouseButton::Left, false);
}

class TouchInputTest : public MovementInputTest {
  protected:
    TouchInputTest() : MovementInputTest(true, true) {}
};

TEST_F(TouchInputTest, TheJoystickPointsThreeHeadLengthsAheadAlongItsOutput) {
    ASSERT_TRUE(player);
    VirtualJoystick* joy = arena->JoystickControl.get();
    joy->CurrentOutput = {3, 4};
    // A rival keeps the look point as a point, so the distance ahead shows.
    Worm* rival = arena->Worms[1].get();
    arena->GetMovementInput(rival);
    const Vec3 head = rival->Head()->Position();
    const float reach = rival->Head()->LocalScale().Length() * 3;
    EXPECT_NEAR(rival->LookatPos.x, head.x + 0.6f * reach, 1e-4f);
    EXPECT_NEAR(rival->LookatPos.y, head.y + 0.8f * reach, 1e-4f);
    // The player keeps it as a direction.
    arena->GetMovementInput(player);
    EXPECT_NEAR(player->LookatPos.x, 0.6f, 1e-5f);
    EXPECT_NEAR(player->LookatPos.y, 0.8f, 1e-5f);
    // A released joystick leaves the heading alone.
    joy->CurrentOutput = {0, 0};
    player->LookatPos = {-1, 0, 0};
    arena->GetMovementInput(player);
    EXPECT_EQ(player->LookatPos, (Vec3{-1, 0, 0}));
}

TEST_F(TouchInputTest, TheSprintFingerCountsFromALengthOfThree) {
    ASSERT_TRUE(player);
    arena->JoystickControl->CurrentOutput = {0, 0};
    struct Case {
        int length;
        bool wish, before, after;
    };
    const Case cases[] = {{3, true, false, true},
                          {2, true, false, false},
                          {2, false, true, true},
                          {5, false, true, false},
                          {0, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        player->Length = c.length;
        arena->PlayerSprint = c.wish;
        player->Sprint = c.before;
        arena->GetMovementInput(player);
        EXPECT_EQ(player->Sprint, c.after);
    }
}

// Without --touch the path follows the pointer last used, through the real frame: input taken
// in the frame's hook phase, where the program's own events land.
class LastPointerTest : public MovementInputTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MovementInputTest::SetUp());
        g.app->AddFrameHook([this] {
            if (pending_) std::exchange(pending_, nullptr)();
        });
    }
    void InFrame(std::function<void()> action) {
        pending_ = std::move(action);
        g.Frames(1);
    }
    // The heading the pointer at `px` asks for, as the mouse path computes it.
    Vec3 TowardsPointer(Vec2 px) {
        Vec3 world = ScreenToWorld(px, camera->object()->Position(), camera->OrthographicSize());
        return (world - player->Head()->Position()).Normalized();
    }
    std::function<void()> pending_;
};

TEST_F(LastPointerTest, ATouchTakesTheJoystickAndTheSprintFingerAMouseMoveGivesThePointerBack) {
    ASSERT_TRUE(player);
    player->Length = 500;  // long enough to sprint
    VirtualJoystick* joy = arena->JoystickControl.get();
    ASSERT_TRUE(joy);
    const Vec2 pointer{100, 360};
    InFrame([&] { input().InjectMouseMove(pointer); });
    arena->GetMovementInput(player);
    EXPECT_NEAR(player->LookatPos.x, TowardsPointer(pointer).x, 1e-5f);
    EXPECT_FALSE(joy->object()->ActiveSelf());

    // A finger goes down and slides up and to the right: the joystick shows under it and
    // steers that way, whatever the resting pointer asks.
    InFrame([&] { input().InjectTouch(0, TouchPhase::Began, {800, 300}); });
    EXPECT_TRUE(joy->object()->ActiveSelf());
    InFrame([&] { input().InjectTouch(0, TouchPhase::Moved, {830, 340}); });
    g.Frames(1);
    EXPECT_NEAR(player->LookatPos.x, 0.6f, 1e-5f);
    EXPECT_NEAR(player->LookatPos.y, 0.8f, 1e-5f);
    arena->GetMovementInput(player);
    EXPECT_NEAR(player->LookatPos.x, 0.6f, 1e-5f);
    EXPECT_NEAR(player->LookatPos.y, 0.8f, 1e-5f);

    // A second finger sprints.
    InFrame([&] { input().InjectTouch(1, TouchPhase::Began, {200, 200}); });
    g.Frames(1);
    EXPECT_TRUE(arena->PlayerSprint);
    EXPECT_TRUE(player->Sprint);

    // The mouse moved: the pointer steers again and the left button, not held, sprints not.
    const Vec2 back{300, 600};
    InFrame([&] { input().InjectMouseMove(back); });
    arena->GetMovementInput(player);
    EXPECT_NEAR(player->LookatPos.x, TowardsPointer(back).x, 1e-5f);
    EXPECT_NEAR(player->LookatPos.y, TowardsPointer(back).y, 1e-5f);
    EXPECT_FALSE(player->Sprint);
}

class IdleWanderTest : public MovementInputTest {
  protected:
    IdleWanderTest() : MovementInputTest(false) {}
    void SetUp() override {
        MovementInputTest::SetUp();
        ASSERT_TRUE(arena->IdleWorm);
        idle = arena->IdleWorm->GetComponentInChildren<Worm>();
        ASSERT_TRUE(idle);
    }
    Worm* idle = nullptr;
};

TEST_F(IdleWanderTest, EachSprintDrawsItsLengthTheNextPauseAndANearbyLookPoint) {
    for (uint64_t seed : {3u, 30u, 300u, 3000u}) {
        SCOPED_TRACE(seed);
        arena->idleSprintDur = 0;
        arena->idleSprintTick = arena->idleSprintRate - kSplitFrame;  // due with this frame
        idle->Sprint = false;
        scene().random().Seed(seed);
        arena->GetMovementInput(idle);

        Random replay(seed);
        const float dur = replay.Range(0.5f, 2.0f);
        const float rate = replay.Range(3.0f, 7.0f);
        const Vec2 p = replay.InsideUnitCircle();
        EXPECT_EQ(arena->idleSprintDur, dur);
        EXPECT_EQ(arena->idleSprintRate, rate);
        EXPECT_EQ(idle->LookatPos, (Vec3{0.3f * p.x, 0.3f * p.y, 0}));
        EXPECT_EQ(arena->idleSprintTick, 0.0f);
        EXPECT_TRUE(idle->Sprint);
        EXPECT_EQ(scene().random().NextU32(), replay.NextU32());
    }
}

TEST_F(IdleWanderTest, ThePausesAndSprintsCountFrameTime) {
    // One frame short of the pause: nothing drawn, the pause goes on.
    arena->idleSprintDur = 0;
    arena->idleSprintRate = 4;
    arena->idleSprintTick = 4 - 2 * kSplitFrame;
    idle->Sprint = false;
    scene().random().Seed(9);
    arena->GetMovementInput(idle);
    EXPECT_EQ(arena->idleSprintTick, 4 - kSplitFrame);
    EXPECT_FALSE(idle->Sprint);
    EXPECT_EQ(scene().random().NextU32(), Random(9).NextU32());

    // A sprint of two frames ends on the second; the pause clock waits meanwhile.
    arena->idleSprintDur = 2 * kSplitFrame;
    arena->idleSprintTick = 1;
    idle->Sprint = true;
    arena->GetMovementInput(idle);
    EXPECT_EQ(arena->idleSprintDur, kSplitFrame);
    EXPECT_TRUE(idle->Sprint);
    arena->GetMovementInput(idle);
    EXPECT_EQ(arena->idleSprintDur, 0.0f);
    EXPECT_FALSE(idle->Sprint);
    EXPECT_EQ(arena->idleSprintTick, 1.0f);
    arena->GetMovementInput(idle);
    EXPECT_EQ(arena->idleSprintTick, 1 + kSplitFrame);
}

}  // namespace
}  // namespace wm
