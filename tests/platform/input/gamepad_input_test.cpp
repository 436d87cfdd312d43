// Game controllers through Input: hot-plugging, buttons by frame, sticks and triggers with
// their dead zones, several pads acting as one; and the other injected inputs the interface
// kit relies on (key repeat, the clipboard, the text input requests).
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/input.hpp"

namespace wm {
namespace {

TEST(GamepadInput, ButtonsGoDownHoldAndUpByFrame) {
    Input in;
    in.InjectPadAdded(4);
    EXPECT_EQ(in.PadCount(), 1);
    in.InjectPadButton(4, PadButton::A, true);
    EXPECT_TRUE(in.PadDown(PadButton::A));
    EXPECT_TRUE(in.PadHeld(PadButton::A));
    EXPECT_FALSE(in.PadDown(PadButton::B));
    in.BeginFrame();
    EXPECT_FALSE(in.PadDown(PadButton::A)) << "down is for one frame";
    EXPECT_TRUE(in.PadHeld(PadButton::A));
    in.InjectPadButton(4, PadButton::A, false);
    EXPECT_TRUE(in.PadUp(PadButton::A));
    EXPECT_FALSE(in.PadHeld(PadButton::A));
    in.BeginFrame();
    EXPECT_FALSE(in.PadUp(PadButton::A));

    // Every button reaches its own name (the table to SDL's numbering and back).
    for (int b = 0; b < static_cast<int>(PadButton::Count); ++b) {
        SCOPED_TRACE(b);
        in.InjectPadButton(4, static_cast<PadButton>(b), true);
        for (int o = 0; o < static_cast<int>(PadButton::Count); ++o)
            EXPECT_EQ(in.PadDown(static_cast<PadButton>(o)), o == b);
        in.InjectPadButton(4, static_cast<PadButton>(b), false);
        in.BeginFrame();
    }
}

TEST(GamepadInput, APadPulledOutLetsGoOfItsButtonsAndSticks) {
    Input in;
    in.InjectPadAdded(1);
    in.InjectPadAdded(2);
    EXPECT_EQ(in.PadCount(), 2);
    in.InjectPadButton(1, PadButton::B, true);
    in.InjectPadAxis(1, PadAxis::LeftX, 1.0f);
    in.InjectPadAxis(1, PadAxis::RightTrigger, 1.0f);
    in.BeginFrame();
    in.InjectPadRemoved(1);
    EXPECT_EQ(in.PadCount(), 1);
    EXPECT_TRUE(in.PadUp(PadButton::B)) << "its held button is released in that frame";
    EXPECT_FALSE(in.PadHeld(PadButton::B));
    EXPECT_EQ(in.LeftStick(), Vec2{});
    EXPECT_EQ(in.RightTrigger(), 0.0f);
    in.BeginFrame();
    EXPECT_FALSE(in.PadUp(PadButton::B));
    // Plugged in again under a new id, it works as before.
    in.InjectPadAdded(3);
    in.InjectPadButton(3, PadButton::B, true);
    EXPECT_TRUE(in.PadDown(PadButton::B));
    EXPECT_EQ(in.PadCount(), 2);
    // A pad whose first event comes before its announcement still counts.
    in.InjectPadButton(9, PadButton::X, true);
    EXPECT_EQ(in.PadCount(), 3);
}

TEST(GamepadInput, SticksHaveADeadZoneAndPointUp) {
    Input in;
    in.InjectPadAdded(0);
    struct Case {
        float x, y;  // as the device reports them (y down)
        Vec2 expect;
    } cases[] = {
        {0.15f, 0.0f, {0, 0}},      // inside the dead zone
        {0.0f, -1.0f, {0, 1}},      // pushed away: up
        {1.0f, 0.0f, {1, 0}},       // full right
        {0.6f, 0.0f, {0.5f, 0}},    // halfway between the dead zone's edge and the rim
        {-0.6f, 0.0f, {-0.5f, 0}},  // the same to the left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        in.InjectPadAxis(0, PadAxis::LeftX, c.x);
        in.InjectPadAxis(0, PadAxis::LeftY, c.y);
        Vec2 s = in.LeftStick();
        EXPECT_NEAR(s.x, c.expect.x, 1e-4f);
        EXPECT_NEAR(s.y, c.expect.y, 1e-4f);
    }
    EXPECT_EQ(in.RightStick(), Vec2{}) << "the other stick is untouched";
    in.InjectPadAxis(0, PadAxis::RightTrigger, 0.05f);
    EXPECT_EQ(in.RightTrigger(), 0.0f);
    in.InjectPadAxis(0, PadAxis::RightTrigger, 0.55f);
    EXPECT_NEAR(in.RightTrigger(), 0.5f, 1e-4f);
    in.InjectPadAxis(0, PadAxis::LeftTrigger, 1.0f);
    EXPECT_NEAR(in.LeftTrigger(), 1.0f, 1e-4f);
    EXPECT_NEAR(in.RightTrigger(), 0.5f, 1e-4f);
}

TEST(GamepadInput, TheStickOfThePadPushedFurthestWinsWhole) {
    Input in;
    in.InjectPadAdded(0);
    in.InjectPadAdded(1);
    in.InjectPadAxis(0, PadAxis::LeftX, 0.5f);
    in.InjectPadAxis(0, PadAxis::LeftY, 0.5f);
    in.InjectPadAxis(1, PadAxis::LeftX, -0.9f);
    Vec2 s = in.LeftStick();
    EXPECT_LT(s.x, -0.8f);
    EXPECT_EQ(s.y, 0.0f) << "not pad 0's y mixed with pad 1's x";
}

TEST(GamepadInput, RawControllerEventsUseSdlsNumbering) {
    Input in;
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.which = 7;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    in.HandleEvent(e);
    EXPECT_TRUE(in.PadDown(PadButton::DpadLeft));
    e = {};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = 7;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    e.caxis.value = -32768;
    in.HandleEvent(e);
    EXPECT_EQ(in.LeftStick(), (Vec2{0, 1}));
}

TEST(InjectedInput, KeyRepeatIsARepeatNotADown) {
    Input in;
    in.InjectKey(Key::Backspace, true);
    in.BeginFrame();
    EXPECT_FALSE(in.KeyRepeated(Key::Backspace));
    in.InjectKeyRepeat(Key::Backspace);
    EXPECT_TRUE(in.KeyRepeated(Key::Backspace));
    EXPECT_FALSE(in.KeyDown(Key::Backspace));
    EXPECT_TRUE(in.KeyHeld(Key::Backspace));
}

TEST(InjectedInput, ClipboardAndTextInputRequests) {
    Input in;
    EXPECT_EQ(in.ClipboardText(), "") << "no video here: no clipboard";
    in.InjectClipboardText("Zoë");
    EXPECT_EQ(in.ClipboardText(), "Zoë");

    EXPECT_FALSE(in.TextInputWanted());
    in.RequestTextInput();
    in.RequestTextInput();
    in.ReleaseTextInput();
    EXPECT_TRUE(in.TextInputWanted()) << "one asker still holds it";
    in.ReleaseTextInput();
    EXPECT_FALSE(in.TextInputWanted());
    in.ReleaseTextInput();
    in.RequestTextInput();
    EXPECT_TRUE(in.TextInputWanted()) << "an unbalanced release does not go below none";
}

}  // namespace
}  // namespace wm
