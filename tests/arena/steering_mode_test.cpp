// The two ways the mouse path steers, on the real scene: a pointer held between the screen's
// centre and the head (the camera trails the head, so the head is off centre while the worm
// runs) turns the worm back when it follows the pointer, and keeps it going the pointer's way
// from the centre in the other mode, three head lengths ahead as the joystick reaches.
#include <gtest/gtest.h>

#include "arena/steering_mode.hpp"
#include "arena/worm_manager.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "support/match_test.hpp"
#include "worm/worm.hpp"

namespace wm {
namespace {

constexpr float kScreenW = 1280, kScreenH = 720;
constexpr Vec2 kCentre{kScreenW / 2, kScreenH / 2};

// The orthographic camera at `cam` with half-height `o` on the 1280x720 test screen.
Vec3 ScreenToWorld(Vec2 px, Vec3 cam, float o) {
    const float halfW = o * kScreenW / kScreenH;
    return {cam.x + (px.x / kScreenW - 0.5f) * 2 * halfW, cam.y + (px.y / kScreenH - 0.5f) * 2 * o,
            0};
}

float Dot(Vec2 a, Vec3 b) { return a.x * b.x + a.y * b.y; }

class SteeringModeTest : public test::MatchTest {
  protected:
    SteeringModeTest() : MatchTest({.seed = 61}) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MatchTest::SetUp());
        ASSERT_TRUE(player);
        // Run to the right for two seconds: the camera lags, so the head leads the centre.
        input().InjectMouseMove({kScreenW - 40, kScreenH / 2});
        g.Frames(120);
        ASSERT_EQ(arena->PlayerWorm(), player);
        Vec3 head = camera->WorldToScreenPoint(player->Head()->Position());
        headOnScreen = {head.x, head.y};
        lead = headOnScreen - kCentre;
        ASSERT_GT(lead.Length(), 20.0f) << "the head runs ahead of the camera";
        pointer = kCentre + lead * 0.5f;  // between the centre and the head
        input().InjectMouseMove(pointer);
    }
    Input& input() { return g.app->input(); }

    Vec2 headOnScreen, lead, pointer;
};

TEST_F(SteeringModeTest, FollowingThePointerHeadsForThePointUnderItAndTurnsBack) {
    EXPECT_EQ(arena->Steering(), SteeringMode::FollowPointer) << "the default";
    arena->GetMovementInput(player);
    const Vec3 under = ScreenToWorld(input().MousePosition(), camera->object()->Position(),
                                     camera->OrthographicSize());
    const Vec3 want = (under - player->Head()->Position()).Normalized();
    EXPECT_NEAR(player->LookatPos.x, want.x, 1e-5f);
    EXPECT_NEAR(player->LookatPos.y, want.y, 1e-5f);
    EXPECT_LT(Dot(lead, player->LookatPos), -0.99f * lead.Length()) << "straight back";
}

TEST_F(SteeringModeTest, PointerDirectionHeadsTheWayThePointerLiesFromTheCentre) {
    arena->SetSteering(SteeringMode::PointerDirection);
    const Vec2 m = input().MousePosition();
    const Vec3 want = Vec3(m - kCentre, 0).Normalized();
    arena->GetMovementInput(player);
    EXPECT_NEAR(player->LookatPos.x, want.x, 1e-6f);
    EXPECT_NEAR(player->LookatPos.y, want.y, 1e-6f);
    EXPECT_EQ(player->LookatPos.z, 0.0f);
    EXPECT_GT(Dot(lead, player->LookatPos), 0.99f * lead.Length()) << "on, not back";

    // A rival keeps the look point as a point: three head lengths ahead, as the joystick.
    Worm* rival = arena->Worms[1].get();
    ASSERT_TRUE(rival);
    arena->GetMovementInput(rival);
    const Vec3 head = rival->Head()->Position();
    const float reach = rival->Head()->LocalScale().Length() * 3;
    EXPECT_NEAR(rival->LookatPos.x, head.x + want.x * reach, 1e-4f);
    EXPECT_NEAR(rival->LookatPos.y, head.y + want.y * reach, 1e-4f);

    // The pointer on the centre says no direction: the heading stays.
    input().InjectMouseMove(kCentre);
    player->LookatPos = {0, -1, 0};
    arena->GetMovementInput(player);
    EXPECT_EQ(player->LookatPos, (Vec3{0, -1, 0}));
}

TEST_F(SteeringModeTest, ThePointerDirectionKeepsTheWormRunningOverManyFrames) {
    // Held between the centre and the head, the pointer turns a following worm round at once;
    // steering by direction it runs on the way it went, every frame of a second. (A following
    // worm then runs to and fro through the point on the line it came along, each turn a half
    // turn whose side a last bit decides: where it heads at a given later frame is no rule.)
    arena->SetSteering(SteeringMode::FollowPointer);
    g.Frames(1);
    EXPECT_LT(Dot(lead, player->LookatPos) / lead.Length(), -0.99f) << "follow";
    arena->SetSteering(SteeringMode::PointerDirection);
    for (int frame = 0; frame < 60; ++frame) {
        g.Frames(1);
        EXPECT_GT(Dot(lead, player->LookatPos) / lead.Length(), 0.99f) << "direction, " << frame;
    }
}

TEST(SteeringModeNames, AreTheWordsOfTheCommandLineAndTheFile) {
    EXPECT_STREQ(SteeringModeName(SteeringMode::FollowPointer), "follow");
    EXPECT_STREQ(SteeringModeName(SteeringMode::PointerDirection), "direction");
    EXPECT_EQ(SteeringModeFromName("follow"), SteeringMode::FollowPointer);
    EXPECT_EQ(SteeringModeFromName("direction"), SteeringMode::PointerDirection);
    for (const char* bad : {"", "Follow", "directions", " follow"})
        EXPECT_EQ(SteeringModeFromName(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace wm
