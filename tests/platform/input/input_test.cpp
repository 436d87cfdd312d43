#include "platform/input/input.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace wm {
namespace {

// Raw events as SDL's drivers deliver them, so that the conversions are checked against
// SDL's conventions rather than against our own injection helpers.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float nx, float ny, SDL_TouchID device = 3) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = nx;
    e.tfinger.y = ny;
    return e;
}

SDL_Event Motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event Button(bool down, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event KeyEvent(bool down, SDL_Scancode sc, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = sc;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

struct Seen {
    int id;
    TouchPhase phase;
    bool operator==(const Seen&) const = default;
};

std::vector<Seen> Snapshot(const Input& in) {
    std::vector<Seen> out;
    for (int i = 0; i < in.TouchCount(); ++i)
        out.push_back({in.GetTouch(i).fingerId, in.GetTouch(i).phase});
    return out;
}

class InputTouch : public ::testing::Test {
  protected:
    void SetUp() override { in.SetScreenSize(101, 51); }  // normalised 0.5 lands on a pixel
    void Frame(std::initializer_list<SDL_Event> events) {
        in.BeginFrame();
        for (const SDL_Event& e : events) in.HandleEvent(e);
    }
    Input in;
};

TEST_F(InputTouch, PhasesAcrossFrames) {
    using P = TouchPhase;
    Frame({Finger(SDL_FINGERDOWN, 9000, 0.5f, 0.0f)});
    ASSERT_EQ(Snapshot(in), (std::vector<Seen>{{0, P::Began}}));
    EXPECT_FLOAT_EQ(in.GetTouch(0).position.x, 50);
    EXPECT_FLOAT_EQ(in.GetTouch(0).position.y, 50);  // top edge of a 51-pixel screen

    Frame({});
    ASSERT_EQ(Snapshot(in), (std::vector<Seen>{{0, P::Stationary}}));
    Frame({Finger(SDL_FINGERMOTION, 9000, 0.0f, 1.0f)});
    ASSERT_EQ(Snapshot(in), (std::vector<Seen>{{0, P::Moved}}));
    EXPECT_EQ(in.GetTouch(0).position, Vec2(0, 0));
    Frame({});
    ASSERT_EQ(Snapshot(in), (std::vector<Seen>{{0, P::Stationary}}));
    Frame({Finger(SDL_FINGERUP, 9000, 1.0f, 0.5f)});
    ASSERT_EQ(Snapshot(in), (std::vector<Seen>{{0, P::Ended}}));
    EXPECT_EQ(in.GetTouch(0).position, Vec2(100, 25));
    Frame({});
    EXPECT_EQ(in.TouchCount(), 0);
}

TEST_F(InputTouch, TapWithinOneFrameIsBeganThenEnded) {
    using P = TouchPhase;
    Frame({Finger(SDL_FINGERDOWN, 7, 0.0f, 1.0f), Finger(SDL_FINGERMOTION, 7, 0.5f, 1.0f),
           Finger(SDL_FINGERUP, 7, 1.0f, 1.0f)});
    ASSERT_EQ(Snapshot(in), (std::vector<Seen>{{0, P::Began}}));
    EXPECT_EQ(in.GetTouch(0).position, Vec2(50, 0));  // latest position while down
    Frame({});
    ASSERT_EQ(Snapshot(in), (std::vector<Seen>{{0, P::Ended}}));
    EXPECT_EQ(in.GetTouch(0).position, Vec2(100, 0));
    Frame({});
    EXPECT_EQ(in.TouchCount(), 0);
}

TEST_F(InputTouch, FingersKeepContactOrderAndTakeLowestFreeId) {
    using P = TouchPhase;
    // Platform ids are large and arbitrary; ours are small.
    Frame({Finger(SDL_FINGERDOWN, 5000, 0.1f, 0.1f), Finger(SDL_FINGERDOWN, 12, 0.9f, 0.9f)});
    ASSERT_EQ(Snapshot(in), (std::vector<Seen>{{0, P::Began}, {1, P::Began}}));

    // The first finger lifts: it keeps id 0 during its Ended frame, so a newcomer gets 2.
    Frame({Finger(SDL_FINGERUP, 5000, 0.1f, 0.1f), Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f)});
    ASSERT_EQ(Snapshot(in), (std::vector<Seen>{{0, P::Ended}, {1, P::Stationary}, {2, P::Began}}));

    // Once it is gone id 0 is free again, and the new contact goes to the end of the list.
    Frame({});
    Frame({Finger(SDL_FINGERDOWN, 5000, 0.2f, 0.2f)});
    ASSERT_EQ(Snapshot(in),
              (std::vector<Seen>{{1, P::Stationary}, {2, P::Stationary}, {0, P::Began}}));
    ASSERT_NE(in.FindTouch(2), nullptr);
    EXPECT_EQ(in.FindTouch(2)->position, Vec2(50, 25));
}

TEST_F(InputTouch, SameFingerIdOnTwoDevicesAreTwoTouches) {
    Frame({Finger(SDL_FINGERDOWN, 1, 0.0f, 0.0f, 3), Finger(SDL_FINGERDOWN, 1, 1.0f, 0.0f, 4),
           Finger(SDL_FINGERUP, 1, 1.0f, 0.0f, 4)});
    Frame({});
    ASSERT_EQ(Snapshot(in),
              (std::vector<Seen>{{0, TouchPhase::Stationary}, {1, TouchPhase::Ended}}));
}

TEST_F(InputTouch, RepeatedDownCancelsTheLostContact) {
    Frame({Finger(SDL_FINGERDOWN, 4, 0.0f, 0.0f)});
    Frame({Finger(SDL_FINGERDOWN, 4, 1.0f, 1.0f)});
    ASSERT_EQ(Snapshot(in),
              (std::vector<Seen>{{0, TouchPhase::Cancelled}, {1, TouchPhase::Began}}));
}

TEST_F(InputTouch, GoingToBackgroundCancelsFingersStillDown) {
    Frame({Finger(SDL_FINGERDOWN, 1, 0, 0), Finger(SDL_FINGERDOWN, 2, 0, 0)});
    SDL_Event bg{};
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    Frame({Finger(SDL_FINGERMOTION, 1, 1, 1), bg});
    ASSERT_EQ(Snapshot(in),
              (std::vector<Seen>{{0, TouchPhase::Cancelled}, {1, TouchPhase::Cancelled}}));
    Frame({Finger(SDL_FINGERUP, 1, 1, 1)});  // a late up for a cancelled finger changes nothing
    EXPECT_EQ(in.TouchCount(), 0);
}

TEST_F(InputTouch, InjectedTouchesFollowTheSameRules) {
    using P = TouchPhase;
    in.BeginFrame();
    in.InjectTouch(0, P::Began, {10, 40});
    in.InjectTouch(1, P::Began, {90, 5});
    in.InjectTouch(1, P::Ended, {80, 5});
    ASSERT_EQ(Snapshot(in), (std::vector<Seen>{{0, P::Began}, {1, P::Began}}));
    EXPECT_NEAR(in.GetTouch(0).position.x, 10, 1e-3);
    EXPECT_NEAR(in.GetTouch(0).position.y, 40, 1e-3);

    in.BeginFrame();
    in.InjectTouch(0, P::Stationary, {10, 40});
    ASSERT_EQ(Snapshot(in), (std::vector<Seen>{{0, P::Stationary}, {1, P::Ended}}));
    EXPECT_NEAR(in.GetTouch(1).position.x, 80, 1e-3);

    in.BeginFrame();
    in.InjectTouch(0, P::Moved, {20, 30});
    ASSERT_EQ(Snapshot(in), (std::vector<Seen>{{0, P::Moved}}));
    in.BeginFrame();
    in.InjectTouch(0, P::Cancelled, {20, 30});
    ASSERT_EQ(Snapshot(in), (std::vector<Seen>{{0, P::Cancelled}}));
    in.BeginFrame();
    EXPECT_EQ(in.TouchCount(), 0);
}

TEST(InputCoordinates, WindowAndNormalisedPositionsBecomeBottomLeftPixels) {
    struct Case {
        int pixelW, pixelH, windowW, windowH;
        int mx, my;    // mouse, window coordinates
        Vec2 mouse;    // expected
        float nx, ny;  // finger, normalised
        Vec2 finger;   // expected
    };
    const Case cases[] = {
        {1280, 720, 0, 0, 0, 0, {0, 719}, 0, 0, {0, 719}},
        {1280, 720, 0, 0, 1279, 719, {1279, 0}, 1, 1, {1279, 0}},
        {1280, 720, 0, 0, 100, 20, {100, 699}, 0.25f, 0.75f, {319.75f, 179.75f}},
        // High-density screen: window coordinates are half the drawable's.
        {2560, 1440, 1280, 720, 640, 0, {1280, 1439}, 0.5f, 0.5f, {1279.5f, 719.5f}},
    };
    for (const Case& c : cases) {
        Input in;
        in.SetScreenSize(c.pixelW, c.pixelH, c.windowW, c.windowH);
        in.BeginFrame();
        in.HandleEvent(Motion(c.mx, c.my));
        in.HandleEvent(Finger(SDL_FINGERDOWN, 1, c.nx, c.ny));
        ASSERT_EQ(in.TouchCount(), 1);
        EXPECT_EQ(in.MousePosition(), c.mouse) << c.pixelW << " " << c.mx << "," << c.my;
        EXPECT_EQ(in.GetTouch(0).position, c.finger) << c.pixelW << " " << c.nx << "," << c.ny;
    }
}

TEST(InputCoordinates, InjectedMouseLandsWhereAsked) {
    Input in;
    in.SetScreenSize(2560, 1440, 1280, 720);
    in.InjectMouseMove({200, 1001});
    EXPECT_EQ(in.MousePosition(), Vec2(200, 1001));
    in.InjectMouseButton(MouseButton::Left, true);  // a click does not move the pointer
    EXPECT_EQ(in.MousePosition(), Vec2(200, 1001));
}

TEST(InputKeys, DownAndUpLastOneFrameHeldLastsUntilRelease) {
    Input in;
    const SDL_Scancode sc = SDL_SCANCODE_G;
    const Key k = Key::G;
    in.BeginFrame();
    in.HandleEvent(KeyEvent(true, sc));
    EXPECT_TRUE(in.KeyDown(k));
    EXPECT_TRUE(in.KeyHeld(k));
    EXPECT_FALSE(in.KeyUp(k));

    in.BeginFrame();
    in.HandleEvent(KeyEvent(true, sc, true));  // auto-repeat is not a new press
    EXPECT_FALSE(in.KeyDown(k));
    EXPECT_TRUE(in.KeyRepeated(k));
    EXPECT_TRUE(in.KeyHeld(k));

    in.BeginFrame();
    EXPECT_FALSE(in.KeyRepeated(k));
    EXPECT_TRUE(in.KeyHeld(k));
    in.HandleEvent(KeyEvent(false, sc));
    EXPECT_TRUE(in.KeyUp(k));
    EXPECT_FALSE(in.KeyHeld(k));

    in.BeginFrame();
    EXPECT_FALSE(in.KeyUp(k));
    EXPECT_FALSE(in.KeyDown(Key::H));
}

TEST(InputKeys, TapWithinOneFrameShowsDownAndUp) {
    Input in;
    in.BeginFrame();
    in.InjectKey(Key::Return, true);
    in.InjectKey(Key::Return, false);
    EXPECT_TRUE(in.KeyDown(Key::Return));
    EXPECT_TRUE(in.KeyUp(Key::Return));
    EXPECT_FALSE(in.KeyHeld(Key::Return));
}

// The keys the game and the shell read, from the scancodes SDL's drivers send: each press
// shows on its own key and no other.
TEST(InputKeys, ScancodesArriveAsTheKeysOnTheirPlace) {
    const std::pair<SDL_Scancode, Key> cases[] = {
        {SDL_SCANCODE_A, Key::A},
        {SDL_SCANCODE_P, Key::P},
        {SDL_SCANCODE_Z, Key::Z},
        {SDL_SCANCODE_1, Key::Num1},
        {SDL_SCANCODE_9, Key::Num9},
        {SDL_SCANCODE_0, Key::Num0},
        {SDL_SCANCODE_RETURN, Key::Return},
        {SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_BACKSPACE, Key::Backspace},
        {SDL_SCANCODE_F1, Key::F1},
        {SDL_SCANCODE_F3, Key::F3},
        {SDL_SCANCODE_F11, Key::F11},
        {SDL_SCANCODE_F12, Key::F12},
        {SDL_SCANCODE_LEFT, Key::Left},
        {SDL_SCANCODE_UP, Key::Up},
        {SDL_SCANCODE_LSHIFT, Key::LeftShift},
        {SDL_SCANCODE_RALT, Key::RightAlt},
    };
    for (const auto& [sc, key] : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(sc));
        Input in;
        in.BeginFrame();
        in.HandleEvent(KeyEvent(true, sc));
        for (int k = 1; k < static_cast<int>(Key::Count); ++k)
            EXPECT_EQ(in.KeyDown(static_cast<Key>(k)), static_cast<Key>(k) == key) << k;
    }
    // A key of ours is none of these; a key we do not list is not reported at all.
    Input in;
    in.BeginFrame();
    in.HandleEvent(KeyEvent(true, SDL_SCANCODE_KP_5));
    in.HandleEvent(KeyEvent(true, SDL_SCANCODE_UNKNOWN));
    for (int k = 0; k <= static_cast<int>(Key::Count); ++k)
        EXPECT_FALSE(in.KeyHeld(static_cast<Key>(k))) << k;
}

// Every key injected comes back as itself, through the scancode a keyboard would send.
TEST(InputKeys, EveryKeyInjectedIsReadBackAsItself) {
    for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
        Input in;
        in.BeginFrame();
        in.InjectKey(static_cast<Key>(k), true);
        for (int other = 1; other < static_cast<int>(Key::Count); ++other)
            EXPECT_EQ(in.KeyHeld(static_cast<Key>(other)), other == k) << k << " " << other;
    }
}

TEST(InputKeys, TextIsCollectedPerFrame) {
    Input in;
    in.BeginFrame();
    // Longer than one SDL text event, with a multi-byte character across the split point.
    std::string name = "Wriggler\xE2\x80\x99s best worm in the moor";
    in.InjectText(name);
    in.InjectText("!");
    EXPECT_EQ(in.Text(), name + "!");
    in.BeginFrame();
    EXPECT_EQ(in.Text(), "");
}

TEST(InputMouse, ButtonsAndWheelPerFrame) {
    Input in;
    in.BeginFrame();
    in.HandleEvent(Button(true, SDL_BUTTON_RIGHT, 5, 5));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.5f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    in.HandleEvent(wheel);
    in.InjectMouseWheel({0, 2});
    EXPECT_TRUE(in.MouseDown(MouseButton::Right));
    EXPECT_TRUE(in.MouseHeld(MouseButton::Right));
    EXPECT_FALSE(in.MouseHeld(MouseButton::Left));
    EXPECT_EQ(in.MouseWheel(), Vec2(0, 0.5f));

    in.BeginFrame();
    EXPECT_FALSE(in.MouseDown(MouseButton::Right));
    EXPECT_TRUE(in.MouseHeld(MouseButton::Right));
    EXPECT_EQ(in.MouseWheel(), Vec2());
    in.InjectMouseButton(MouseButton::Right, false);
    EXPECT_TRUE(in.MouseUp(MouseButton::Right));
    EXPECT_FALSE(in.MouseHeld(MouseButton::Right));
}

TEST(InputSynthesized, CopiesOfTouchesAndOfTheMouseAreIgnored) {
    Input in;
    in.BeginFrame();
    in.HandleEvent(Motion(10, 10));
    const Vec2 before = in.MousePosition();

    // What SDL sends for one finger when it also emulates the mouse, and for a mouse click
    // when it also emulates touches.
    in.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    in.HandleEvent(Motion(600, 300, SDL_TOUCH_MOUSEID));
    in.HandleEvent(Button(true, SDL_BUTTON_LEFT, 600, 300, SDL_TOUCH_MOUSEID));
    in.HandleEvent(Finger(SDL_FINGERDOWN, 0, 0.1f, 0.1f, SDL_MOUSE_TOUCHID));

    EXPECT_EQ(in.MousePosition(), before);
    EXPECT_FALSE(in.MouseDown(MouseButton::Left));
    EXPECT_FALSE(in.MouseHeld(MouseButton::Left));
    EXPECT_EQ(in.TouchCount(), 1);
}

// The pointer last used, after each sequence of raw events (one frame each, so that lifts and
// new frames in between change nothing by themselves).
TEST(InputLastPointer, FollowsTheLastFingerOrMouseUseAndNothingElse) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    const SDL_Event down = Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    const SDL_Event slide = Finger(SDL_FINGERMOTION, 1, 0.6f, 0.5f);
    const SDL_Event lift = Finger(SDL_FINGERUP, 1, 0.6f, 0.5f);
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        Pointer last;
    };
    const Case cases[] = {
        {"nothing yet", {}, Pointer::Mouse},
        {"a finger down", {down}, Pointer::Touch},
        {"a finger that lifted", {down, lift}, Pointer::Touch},
        {"a mouse move after a touch", {down, lift, Motion(5, 5)}, Pointer::Mouse},
        {"a click after a touch",
         {down, lift, Button(true, SDL_BUTTON_LEFT, 5, 5)},
         Pointer::Mouse},
        {"a finger sliding after the mouse", {down, Motion(5, 5), slide}, Pointer::Touch},
        {"SDL's mouse copies of the touch",
         {down, Motion(600, 300, SDL_TOUCH_MOUSEID),
          Button(true, SDL_BUTTON_LEFT, 600, 300, SDL_TOUCH_MOUSEID)},
         Pointer::Touch},
        {"SDL's touch copy of the mouse",
         {Motion(5, 5), Finger(SDL_FINGERDOWN, 0, 0.1f, 0.1f, SDL_MOUSE_TOUCHID)},
         Pointer::Mouse},
        {"the wheel and keys after a touch",
         {down, wheel, KeyEvent(true, SDL_SCANCODE_A)},
         Pointer::Touch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Input in;
        for (const SDL_Event& e : c.events) {
            in.BeginFrame();
            in.HandleEvent(e);
        }
        EXPECT_EQ(in.LastPointer(), c.last);
    }
}

TEST(InputLastPointer, TheMousePlayingFingersStaysTheMouse) {
    Input in;
    in.SetMouseAsTouch(true);
    in.BeginFrame();
    in.InjectTouch(4, TouchPhase::Began, {100, 100});
    ASSERT_EQ(in.LastPointer(), Pointer::Touch);
    in.InjectMouseMove({300, 200});
    in.InjectMouseButton(MouseButton::Left, true);
    in.InjectMouseMove({320, 200});
    EXPECT_EQ(in.TouchCount(), 2) << "the mouse's own finger is down";
    EXPECT_EQ(in.LastPointer(), Pointer::Mouse);
}

// Mouse as touch: the sequence a person makes to steer with the left button and sprint with
// the right, as the touch list reports it frame by frame.
class InputMouseAsTouch : public ::testing::Test {
  protected:
    void SetUp() override {
        in.SetScreenSize(2560, 1440, 1280, 720);  // high density: pixels are twice the points
        in.SetMouseAsTouch(true);
    }
    void Frame(std::initializer_list<SDL_Event> events) {
        in.BeginFrame();
        for (const SDL_Event& e : events) in.HandleEvent(e);
    }
    Vec2 At(int id) {
        const Touch* t = in.FindTouch(id);
        return t ? t->position : Vec2(-1, -1);
    }
    Input in;
};

TEST_F(InputMouseAsTouch, LeftButtonIsTheFirstFingerRightTheSecond) {
    using P = TouchPhase;
    Frame({Motion(100, 20), Button(true, SDL_BUTTON_LEFT, 100, 20)});
    ASSERT_EQ(Snapshot(in), (std::vector<Seen>{{0, P::Began}}));
    EXPECT_EQ(At(0), Vec2(200, 1399)) << "screen pixels, y up, like a real finger";
    EXPECT_TRUE(in.MouseDown(MouseButton::Left)) << "the mouse still reports as a mouse";

    Frame({Motion(300, 120)});
    ASSERT_EQ(Snapshot(in), (std::vector<Seen>{{0, P::Moved}}));
    EXPECT_EQ(At(0), Vec2(600, 1199));
    Frame({});
    ASSERT_EQ(Snapshot(in), (std::vector<Seen>{{0, P::Stationary}}));

    Frame({Button(true, SDL_BUTTON_RIGHT, 300, 120)});
    ASSERT_EQ(Snapshot(in), (std::vector<Seen>{{0, P::Stationary}, {1, P::Began}}));
    EXPECT_EQ(At(1), Vec2(600, 1199));

    // The pointer drags the first finger; the second rests where it went down.
    Frame({Motion(400, 320)});
    ASSERT_EQ(Snapshot(in), (std::vector<Seen>{{0, P::Moved}, {1, P::Stationary}}));
    EXPECT_EQ(At(0), Vec2(800, 799));
    EXPECT_EQ(At(1), Vec2(600, 1199));

    Frame({Button(false, SDL_BUTTON_RIGHT, 400, 320)});
    ASSERT_EQ(Snapshot(in), (std::vector<Seen>{{0, P::Stationary}, {1, P::Ended}}));
    Frame({Motion(410, 320), Button(false, SDL_BUTTON_LEFT, 410, 320)});
    ASSERT_EQ(Snapshot(in), (std::vector<Seen>{{0, P::Ended}}));
    EXPECT_EQ(At(0), Vec2(820, 799)) << "lifted where the button came up";
    Frame({});
    EXPECT_EQ(in.TouchCount(), 0);
}

TEST_F(InputMouseAsTouch, SecondFingerOnlyWhileTheFirstIsDown) {
    using P = TouchPhase;
    Frame({Button(true, SDL_BUTTON_RIGHT, 10, 10), Button(true, SDL_BUTTON_MIDDLE, 10, 10)});
    EXPECT_EQ(in.TouchCount(), 0) << "a right or middle click alone is no finger";
    Frame({Motion(20, 10)});
    EXPECT_EQ(in.TouchCount(), 0);

    // Right held, then left: both come down, the left first.
    Frame({Button(true, SDL_BUTTON_LEFT, 20, 10)});
    ASSERT_EQ(Snapshot(in), (std::vector<Seen>{{0, P::Began}, {1, P::Began}}));

    // Left up while right is held: the second finger stays and now follows the pointer.
    Frame({Button(false, SDL_BUTTON_LEFT, 20, 10)});
    Frame({Motion(30, 10)});
    ASSERT_EQ(Snapshot(in), (std::vector<Seen>{{1, P::Moved}}));
    EXPECT_EQ(At(1), Vec2(60, 1419));
}

TEST_F(InputMouseAsTouch, RealFingersKeepWorkingAndSdlCopiesStayOut) {
    using P = TouchPhase;
    Frame({Finger(SDL_FINGERDOWN, 77, 1.0f, 1.0f), Button(true, SDL_BUTTON_LEFT, 0, 0),
           // What SDL adds when its own mouse-to-touch hint is on, and the mouse copy of the
           // real finger: neither may become another finger.
           Finger(SDL_FINGERDOWN, 0, 0.0f, 0.0f, SDL_MOUSE_TOUCHID),
           Button(true, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID)});
    ASSERT_EQ(Snapshot(in), (std::vector<Seen>{{0, P::Began}, {1, P::Began}}));
    EXPECT_EQ(At(0), Vec2(2559, 0));
    EXPECT_EQ(At(1), Vec2(0, 1439));

    // Switching mouse-as-touch off cancels the mouse's finger and leaves the real one.
    Frame({});
    in.SetMouseAsTouch(false);
    ASSERT_EQ(Snapshot(in), (std::vector<Seen>{{0, P::Stationary}, {1, P::Cancelled}}));
    Frame({Motion(50, 50), Button(false, SDL_BUTTON_LEFT, 50, 50)});
    ASSERT_EQ(Snapshot(in), (std::vector<Seen>{{0, P::Stationary}}));
    Frame({Button(true, SDL_BUTTON_LEFT, 50, 50)});
    EXPECT_EQ(in.TouchCount(), 1) << "off again: clicks are only clicks";
}

TEST_F(InputMouseAsTouch, InjectedMouseTakesTheSamePath) {
    using P = TouchPhase;
    in.BeginFrame();
    in.InjectMouseMove({640, 361});  // on whole points of the window
    in.InjectMouseButton(MouseButton::Left, true);
    in.InjectMouseButton(MouseButton::Right, true);
    ASSERT_EQ(Snapshot(in), (std::vector<Seen>{{0, P::Began}, {1, P::Began}}));
    in.BeginFrame();
    in.InjectMouseMove({700, 301});
    ASSERT_EQ(Snapshot(in), (std::vector<Seen>{{0, P::Moved}, {1, P::Stationary}}));
    EXPECT_EQ(At(0), Vec2(700, 301));
    EXPECT_EQ(At(1), Vec2(640, 361));
}

// The events survive SDL's own queue unchanged (the application polls them from there).
TEST(InputSynthesized, EventsPolledFromSdlQueue) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_Event down = Finger(SDL_FINGERDOWN, 42, 0.0f, 0.0f);
    SDL_Event fake = Motion(1, 1, SDL_TOUCH_MOUSEID);
    SDL_PushEvent(&down);
    SDL_PushEvent(&fake);
    Input in;
    in.BeginFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) in.HandleEvent(e);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).position, Vec2(0, 719));
    EXPECT_EQ(in.MousePosition(), Vec2());
}

}  // namespace
}  // namespace wm
