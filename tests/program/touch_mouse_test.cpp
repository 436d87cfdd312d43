// `--touch` on a desktop: the mouse plays the fingers, and the real game scene steers and
// sprints the player through the on-screen joystick.
#include <SDL.h>
#include <gtest/gtest.h>

#include "arena/virtual_joystick.hpp"
#include "arena/worm_manager.hpp"
#include "support/headless_game.hpp"
#include "worm/worm.hpp"

namespace wm {
namespace {

// Through SDL's own queue, as a mouse would send them; the window is 1280x720 points.
void PushMotion(int x, int y) {
    // Value-initialising the event zeroes the fields not set here. SDL_PushEvent copies it into
    // the queue, so a local is enough, and nothing reacts until a later Frames call pumps the
    // queue.
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

// The type and the state field say the same thing, as in a real SDL event, so a reader of either
// one sees the same press or release.
void PushButton(Uint8 button, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

class TouchWithMouse : public ::testing::Test {
  protected:
    // The fatal asserts keep a test body from running with a null arena, joystick or player.
    void SetUp() override {
        ASSERT_TRUE(game.ok);
        game.Frames(30);
        arena = game.game().arena.get();
        ASSERT_TRUE(arena && arena->playing);
        joy = arena->JoystickControl.get();
        ASSERT_TRUE(joy);
        ASSERT_TRUE(arena->PlayerWorm());
    }
    Vec3 JoyPos() { return joy->object()->Position(); }

    // The last argument turns touch on. The game owns what the two pointers below refer to, so
    // they hold only while it lives.
    test::HeadlessGame game{7, true, true};
    WormManager* arena = nullptr;
    VirtualJoystick* joy = nullptr;
};

TEST_F(TouchWithMouse, LeftDragSteersRightSprintsReleasesEndTheRoles) {
    EXPECT_FALSE(joy->object()->ActiveSelf());
    EXPECT_EQ(arena->JoystickTouchId, -1);

    PushMotion(400, 300);
    PushButton(SDL_BUTTON_LEFT, true, 400, 300);
    game.Frames(1);
    EXPECT_EQ(arena->JoystickTouchId, 0);
    EXPECT_TRUE(joy->object()->ActiveSelf());
    // The joystick appears where the finger lands. Its y is counted from the bottom row: 719 - 300
    // = 419.
    EXPECT_EQ(JoyPos().x, 400);
    EXPECT_EQ(JoyPos().y, 419) << "y up from the bottom row, as a finger reports it";
    EXPECT_EQ(joy->CurrentOutput, Vec2(0, 0));
    EXPECT_FALSE(arena->PlayerSprint) << "one finger never sprints";

    // One and a half base widths to the right, then one straight up the screen.
    PushMotion(625, 300);
    // The base is 150 wide, so 625 - 400 = 225 gives 1.5: the output is not clamped to 1.
    game.Frames(1);
    EXPECT_EQ(joy->CurrentOutput, Vec2(1.5f, 0));
    PushMotion(400, 150);
    game.Frames(1);
    EXPECT_EQ(joy->CurrentOutput, Vec2(0, 1));
    Worm* player = arena->PlayerWorm();
    EXPECT_NEAR(player->LookatPos.x, 0, 1e-5);
    EXPECT_NEAR(player->LookatPos.y, 1, 1e-5);
    EXPECT_TRUE(arena->PlayerArrow->ActiveSelf());

    // The left button is still held as finger 0, so the right one becomes finger 1, at the
    // pointer: 719 - 150 = 569.
    PushButton(SDL_BUTTON_RIGHT, true, 400, 150);
    game.Frames(1);
    EXPECT_EQ(arena->SprintTouchId, 1);
    EXPECT_TRUE(arena->PlayerSprint);
    ASSERT_TRUE(arena->SprintIcon);
    EXPECT_TRUE(arena->SprintIcon->ActiveSelf());
    EXPECT_EQ(arena->SprintIcon->Position().y, 569);
    EXPECT_EQ(arena->JoystickTouchId, 0) << "the joystick keeps its finger";

    // Steering goes on while sprinting: the pointer drags the joystick finger only.
    PushMotion(250, 150);
    game.Frames(1);
    // From the start at (400, 419) the pointer is now 150 left and 150 up, hence (-1, 1). The
    // sprint icon stays at x 400, where its finger went down.
    EXPECT_EQ(joy->CurrentOutput, Vec2(-1, 1));
    EXPECT_EQ(arena->SprintIcon->Position().x, 400);

    PushButton(SDL_BUTTON_RIGHT, false, 250, 150);
    game.Frames(1);
    EXPECT_FALSE(arena->PlayerSprint);
    EXPECT_EQ(arena->SprintTouchId, -1);
    EXPECT_FALSE(arena->SprintIcon->ActiveSelf());
    EXPECT_TRUE(joy->object()->ActiveSelf());

    PushButton(SDL_BUTTON_LEFT, false, 250, 150);
    game.Frames(1);
    EXPECT_EQ(arena->JoystickTouchId, -1);
    EXPECT_FALSE(joy->object()->ActiveSelf());
    EXPECT_EQ(joy->CurrentOutput, Vec2(0, 0));
    // The finger count is checked one frame after the release, once the joystick has let go.
    game.Frames(1);
    EXPECT_EQ(game.app->input().TouchCount(), 0);
}

TEST(TouchWithMouseOff, WithoutTouchTheMouseStaysAMouse) {
    test::HeadlessGame game(7, true, false);
    ASSERT_TRUE(game.ok);
    game.Frames(30);
    // The same press that opened the joystick above must here reach the game as a held mouse
    // button, with no finger made of it.
    PushButton(SDL_BUTTON_LEFT, true, 400, 300);
    game.Frames(1);
    EXPECT_EQ(game.app->input().TouchCount(), 0);
    EXPECT_TRUE(game.app->input().MouseHeld(MouseButton::Left));
    EXPECT_EQ(game.game().arena->JoystickTouchId, -1);
    EXPECT_FALSE(game.game().arena->JoystickControl->object()->ActiveSelf());
}

}  // namespace
}  // namespace wm
