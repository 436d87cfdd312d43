// What a recording keeps of a frame's input brings a fresh Input to exactly the same state
// when it is replayed, frame by frame; and what Input drops is not kept.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input/input.hpp"

namespace wm {
namespace {

// Everything the game can read of an Input, as text, so that a difference names itself.
std::string Snapshot(const Input& in) {
    // Floats go through std::to_string, which prints six decimals, so smaller differences do not
    // show.
    std::string s = "screen " + std::to_string(in.ScreenWidth()) + "x" +
                    std::to_string(in.ScreenHeight()) + (in.WindowFocused() ? " focused" : " away");
    s += " mouse " + std::to_string(in.MousePosition().x) + "," +
         std::to_string(in.MousePosition().y);
    for (MouseButton b : {MouseButton::Left, MouseButton::Right, MouseButton::Middle})
        s += std::string(" b") + (in.MouseHeld(b) ? "H" : "-") + (in.MouseDown(b) ? "D" : "-") +
             (in.MouseUp(b) ? "U" : "-");
    s += " wheel " + std::to_string(in.MouseWheel().x) + "," + std::to_string(in.MouseWheel().y);
    // Starts at 1, leaving out the key with value 0. Keys with nothing to report are skipped, so a
    // mismatch prints a short text.
    for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
        auto key = static_cast<Key>(k);
        if (in.KeyHeld(key) || in.KeyDown(key) || in.KeyUp(key) || in.KeyRepeated(key))
            s += " k" + std::to_string(k) + (in.KeyHeld(key) ? "H" : "-") +
                 (in.KeyDown(key) ? "D" : "-") + (in.KeyUp(key) ? "U" : "-") +
                 (in.KeyRepeated(key) ? "R" : "-");
    }
    s += " text '" + in.Text() + "'";
    // Touches are listed in Input's own order, so the same fingers in a different order count as a
    // difference.
    for (int i = 0; i < in.TouchCount(); ++i) {
        const Touch& t = in.GetTouch(i);
        s += " t" + std::to_string(t.fingerId) + ":" + std::to_string(static_cast<int>(t.phase)) +
             "@" + std::to_string(t.position.x) + "," + std::to_string(t.position.y);
    }
    s += " pads " + std::to_string(in.PadCount());
    for (int b = 0; b < static_cast<int>(PadButton::Count); ++b) {
        auto pb = static_cast<PadButton>(b);
        if (in.PadHeld(pb) || in.PadDown(pb) || in.PadUp(pb))
            s += " p" + std::to_string(b) + (in.PadHeld(pb) ? "H" : "-") +
                 (in.PadDown(pb) ? "D" : "-") + (in.PadUp(pb) ? "U" : "-");
    }
    s += " stick " + std::to_string(in.LeftStick().x) + "," + std::to_string(in.LeftStick().y) +
         " trigger " + std::to_string(in.RightTrigger());
    return s;
}

// The zeroed event leaves all other window fields at 0, so Input is told nothing but the kind of
// change.
SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

using Frame = std::function<void(Input&)>;

// One scripted session. Each entry in frames runs after BeginFrame and supplies all the input of
// that frame.
struct Case {
    const char* name;
    bool mouseAsTouch;
    std::vector<Frame> frames;
};

// Runs the frames on a recorded Input and replays what was kept on a fresh one; both must
// read the same after every frame.
void RecordAndReplay(const Case& c) {
    SCOPED_TRACE(c.name);
    Input live, replayed;
    // The mode is set by hand on both sides, before recording starts, so it is not something the
    // replay has to bring over.
    live.SetMouseAsTouch(c.mouseAsTouch);
    replayed.SetMouseAsTouch(c.mouseAsTouch);
    for (size_t f = 0; f < c.frames.size(); ++f) {
        FrameInput kept;
        // Recording starts before BeginFrame and stops before the snapshots, so the snapshots' own
        // reads cannot end up in kept.
        live.RecordInto(&kept);
        live.BeginFrame();
        c.frames[f](live);
        // kept dies at the end of this pass, so live must let go of the pointer first.
        live.RecordInto(nullptr);
        // The replayed Input runs its own BeginFrame, which ends the one-frame states such as down
        // and up; the kept events then go in, in their recorded order.
        replayed.BeginFrame();
        for (const InputEvent& e : kept.events) replayed.Replay(e);
        EXPECT_EQ(Snapshot(replayed), Snapshot(live)) << "frame " << f;
    }
}

TEST(InputRecording, ReplayedFramesLeaveInputAsTheLiveOnesDid) {
    // Where a case ends in an empty frame, that frame checks that down, up, wheel and text fade on
    // the replayed side just as they do live.
    const std::vector<Case> cases = {
        {"pointer, buttons and wheel",
         false,
         {[](Input& in) {
              in.InjectMouseMove({100, 200});
          },
          [](Input& in) {
              in.InjectMouseButton(MouseButton::Left, true);
              in.InjectMouseMove({140, 180});
              in.InjectMouseWheel({0.5f, -1.25f});
          },
          [](Input& in) {
              in.InjectMouseButton(MouseButton::Left, false);
              // Press and release fall in the same frame, so order matters: replayed the other way
              // round, the button would stay held.
              in.InjectMouseButton(MouseButton::Right, true);
              in.InjectMouseButton(MouseButton::Right, false);
          },
          [](Input&) {}}},
        {"keys, auto-repeat and text",
         false,
         {[](Input& in) {
              in.InjectKey(Key::A, true);
              // SDL's text event holds 32 bytes, fewer than this text has, and the é takes two
              // bytes in UTF-8. The replayed text must match without a cut or a broken character.
              in.InjectText("héllo, a text longer than one platform event can carry");
          },
          [](Input& in) { in.InjectKeyRepeat(Key::A); },
          [](Input& in) {
              in.InjectKey(Key::A, false);
              in.InjectKey(Key::Escape, true);
              in.InjectKey(Key::Escape, false);
          },
          [](Input&) {}}},
        {"fingers in every phase",
         false,
         {[](Input& in) {
              in.InjectTouch(1, TouchPhase::Began, {10, 20});
              in.InjectTouch(2, TouchPhase::Began, {300, 400});
          },
          [](Input& in) {
              in.InjectTouch(1, TouchPhase::Moved, {15, 30});
          },
          [](Input& in) {
              // Finger 1 lifts while finger 2 is still down as the app goes to the background, so
              // the replay must bring over what that event does to the remaining finger.
              in.InjectTouch(1, TouchPhase::Ended, {15, 30});
              SDL_Event away{};
              away.type = SDL_APP_WILLENTERBACKGROUND;
              in.HandleEvent(away);
          },
          [](Input&) {}}},
        {"the mouse playing fingers",
         true,
         {[](Input& in) {
              in.InjectMouseMove({50, 60});
              in.InjectMouseButton(MouseButton::Left, true);
          },
          [](Input& in) {
              // The right button goes down while the left one is still playing a finger, so the
              // two must not be confused in the replay.
              in.InjectMouseButton(MouseButton::Right, true);
              in.InjectMouseMove({80, 90});
          },
          [](Input& in) { in.InjectMouseButton(MouseButton::Left, false); }, [](Input&) {}}},
        {"controllers come, press, push and go",
         false,
         {[](Input& in) {
              in.PadConnected(7);
              in.InjectPadButton(7, PadButton::A, true);
              in.InjectPadAxis(7, PadAxis::LeftX, 0.8f);
              in.InjectPadAxis(7, PadAxis::RightTrigger, 0.6f);
          },
          [](Input& in) { in.InjectPadButton(7, PadButton::A, false); },
          [](Input& in) { in.InjectPadRemoved(7); }, [](Input&) {}}},
        {"screen size and focus",
         false,
         {[](Input& in) {
              // The size is set inside a recorded frame. The replayed Input gets no SetScreenSize
              // call of its own, so the size can reach it only through the kept events.
              in.SetScreenSize(1600, 900, 800, 450);
              in.InjectMouseMove({400, 300});
          },
          [](Input& in) { in.HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST)); },
          [](Input& in) {
              in.HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
              in.SetScreenSize(640, 480);
          }}},
    };
    for (const Case& c : cases) RecordAndReplay(c);
}

TEST(InputRecording, TheClipboardReadIsKeptAndGivenBackToTheSameRead) {
    Input live, replayed;
    // Injected before recording starts, so the single event expected below comes from the read and
    // not from this call.
    live.InjectClipboardText("pasted name");
    FrameInput kept;
    live.RecordInto(&kept);
    EXPECT_EQ(live.ClipboardText(), "pasted name");
    live.RecordInto(nullptr);
    ASSERT_EQ(kept.events.size(), 1u);
    EXPECT_EQ(kept.events[0].kind, InputEvent::Kind::Clipboard);
    // Nothing is injected into the replayed Input; the pasted text reaches it through the kept
    // event alone.
    for (const InputEvent& e : kept.events) replayed.Replay(e);
    EXPECT_EQ(replayed.ClipboardText(), "pasted name");
}

TEST(InputRecording, WhatInputDropsIsNotKept) {
    Input in;
    FrameInput kept;
    in.RecordInto(&kept);
    SDL_Event copy{};
    copy.type = SDL_MOUSEMOTION;
    copy.motion.which = SDL_TOUCH_MOUSEID;  // a finger's copy as a mouse
    in.HandleEvent(copy);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.touchId = SDL_MOUSE_TOUCHID;  // the mouse's copy as a finger
    in.HandleEvent(finger);
    // A change of the window's position, which alters nothing that Input reports.
    SDL_Event resize = Window(SDL_WINDOWEVENT_MOVED);
    in.HandleEvent(resize);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_AUDIOMUTE;  // no key of the engine's
    in.HandleEvent(key);
    // One check covers all four events above.
    EXPECT_TRUE(kept.events.empty());
    // A key that Input does know shows that recording was on all along, so the empty list above
    // was not empty for lack of a recorder.
    in.InjectKey(Key::Space, true);
    ASSERT_EQ(kept.events.size(), 1u);
    EXPECT_EQ(kept.events[0].kind, InputEvent::Kind::Key);
    EXPECT_TRUE(kept.events[0].down);
    // down and repeat together tell a first press from an auto-repeat of the same key.
    EXPECT_FALSE(kept.events[0].repeat);
}

}  // namespace
}  // namespace wm
