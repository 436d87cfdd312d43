#pragma once
// Per-frame input built from SDL events: mouse, keys, typed text, touches and game
// controllers. Positions are
// screen pixels of the drawable, origin bottom-left, y up.
//
// The application owns one Input (there is no global one) and, once per frame, calls
// BeginFrame, then HandleEvent for every polled event; the game only reads. "Down"/"Up" mean
// "went down/up during this frame's events"; a press and release within one frame shows both.
//
// SDL turns touches into mouse events and (with a hint) the mouse into touches; those copies
// are dropped so one finger never counts twice.
//
// With mouse-as-touch on, the mouse also plays fingers, so a touch interface can be used on
// any desktop: the left button held is one finger that follows the pointer, and the right
// button held while the left is down is a second finger that stays where it went down. They
// take the same per-frame phases as real fingers, which keep working beside them. The mouse
// itself still reports as usual.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/gamepad.hpp"
#include "platform/input/gamepads.hpp"
#include "platform/input/input_event.hpp"
#include "platform/input/key.hpp"
#include "platform/input/touch.hpp"
#include "platform/input/touch_tracker.hpp"
#include "platform/math/vec.hpp"

union SDL_Event;

namespace wm {

enum class MouseButton { Left, Right, Middle };

// What the player last pointed with.
enum class Pointer { Mouse, Touch };

class Input {
  public:
    // Drawable size in pixels and window size in SDL's window coordinates (mouse events use
    // the latter; they differ on high-density screens). A window size of 0 means "same as
    // the drawable". Until told otherwise the screen is 1280x720.
    void SetScreenSize(int pixelWidth, int pixelHeight, int windowWidth = 0, int windowHeight = 0);
    int ScreenWidth() const { return pixelW_; }
    int ScreenHeight() const { return pixelH_; }

    void BeginFrame();
    void HandleEvent(const SDL_Event& event);

    // While a frame is given, everything that reaches this input from outside (the platform's
    // events, injected ones, screen sizes, pads announced, clipboard reads) is also added to
    // it, in order; nullptr stops. Replay brings each such event back, with the same effect.
    void RecordInto(FrameInput* frame) { recording_ = frame; }
    void Replay(const InputEvent& event);
    // Whether the window has the keyboard focus (as the platform last said; true until then).
    bool WindowFocused() const { return focused_; }

    // Switching it off cancels the fingers the mouse holds.
    void SetMouseAsTouch(bool on);
    bool MouseAsTouch() const { return mouseAsTouch_; }

    Vec2 MousePosition() const { return mouse_; }
    bool MouseHeld(MouseButton b) const { return Has(buttons_[Index(b)], kHeld); }
    bool MouseDown(MouseButton b) const { return Has(buttons_[Index(b)], kDown); }
    bool MouseUp(MouseButton b) const { return Has(buttons_[Index(b)], kUp); }
    // Scrolled this frame: y > 0 away from the user, x > 0 to the right.
    Vec2 MouseWheel() const { return wheel_; }

    bool KeyHeld(Key k) const { return Has(KeyFlags(k), kHeld); }
    bool KeyDown(Key k) const { return Has(KeyFlags(k), kDown); }
    bool KeyUp(Key k) const { return Has(KeyFlags(k), kUp); }
    // Went down or auto-repeated this frame: what a text field wants for backspace.
    bool KeyRepeated(Key k) const { return Has(KeyFlags(k), kRepeat); }
    bool ShiftHeld() const { return KeyHeld(Key::LeftShift) || KeyHeld(Key::RightShift); }
    bool CtrlHeld() const { return KeyHeld(Key::LeftCtrl) || KeyHeld(Key::RightCtrl); }
    // UTF-8 typed this frame; only while text input is on (see SetTextInputWanted).
    const std::string& Text() const { return text_; }
    // A text field asks for text input while it has the focus and gives it back when it loses
    // it (each asker balances its own calls); the application keeps the platform's text input
    // (and a phone's on-screen keyboard) on while anyone wants it, and off otherwise.
    void RequestTextInput() { ++textRequests_; }
    void ReleaseTextInput() {
        if (textRequests_ > 0) --textRequests_;
    }
    bool TextInputWanted() const { return textRequests_ > 0; }
    // The clipboard's text (empty when there is none or no video); an injected text replaces
    // the system's clipboard for tests.
    std::string ClipboardText() const;

    // The window lost the keyboard focus during this frame's events (the player switched to
    // another program).
    bool FocusLost() const { return focusLost_; }

    // Game controllers (hot-plugged; all pads act as one). The application opens a pad when
    // the platform announces it and names it here by its instance id; a pad's removal comes
    // through HandleEvent.
    void PadConnected(int instanceId);
    int PadCount() const { return pads_.Count(); }
    bool PadHeld(PadButton b) const { return pads_.Held(b); }
    bool PadDown(PadButton b) const { return pads_.Down(b); }
    bool PadUp(PadButton b) const { return pads_.Up(b); }
    // The left stick, y up, length at most 1, with a dead zone around the centre: 0 there,
    // then rising from 0 at its edge to 1 at the rim so that small moves still steer finely.
    Vec2 LeftStick() const;
    Vec2 RightStick() const;
    // 0..1, with a small dead zone at rest.
    float LeftTrigger() const;
    float RightTrigger() const;
    static constexpr float kStickDeadZone = 0.2f;
    static constexpr float kTriggerDeadZone = 0.1f;

    // The player's last pointing: a finger going down or moving on the screen makes it Touch,
    // the mouse moved or clicked makes it Mouse again. SDL's copies of one as the other, and
    // the fingers the mouse plays, change nothing. Mouse until either is used.
    Pointer LastPointer() const { return lastPointer_; }

    // Touches of this frame in order of first contact.
    int TouchCount() const { return touches_.Count(); }
    const Touch& GetTouch(int index) const { return touches_.At(index); }
    const Touch* FindTouch(int fingerId) const { return touches_.Find(fingerId); }

    // Injection for tests and demos. Each builds the SDL event a real device would send and
    // feeds it to HandleEvent; positions are screen pixels like everything else here. A
    // touch's fingerId names the injected finger; the reported id follows the usual rule.
    // Stationary needs no event; Cancelled has no SDL event and takes the same path a lost
    // finger does.
    void InjectMouseMove(Vec2 pos);
    void InjectMouseButton(MouseButton button, bool down);
    void InjectMouseWheel(Vec2 delta);
    void InjectKey(Key key, bool down);
    // The key's auto-repeat, as the platform sends it while a key stays down.
    void InjectKeyRepeat(Key key);
    void InjectText(std::string_view utf8);
    void InjectClipboardText(std::string_view utf8);
    // A controller plugged in or pulled out; `pad` names it as the platform's instance id.
    void InjectPadAdded(int pad);
    void InjectPadRemoved(int pad);
    void InjectPadButton(int pad, PadButton button, bool down);
    // value as the device reports it: -1..1 with y down for sticks, 0..1 for triggers.
    void InjectPadAxis(int pad, PadAxis axis, float value);
    void InjectTouch(int fingerId, TouchPhase phase, Vec2 pos);
    void InjectFocusLost();

  private:
    static constexpr uint8_t kHeld = 1, kDown = 2, kUp = 4, kRepeat = 8;
    static bool Has(uint8_t flags, uint8_t bit) { return (flags & bit) != 0; }
    static size_t Index(MouseButton b) { return static_cast<size_t>(b); }
    uint8_t KeyFlags(Key k) const;
    static void Press(uint8_t& flags, bool down);

    void MouseFingers(int button, bool down);
    void MouseFingersMove();

    Vec2 FromWindow(int x, int y) const;
    void ToWindow(Vec2 pos, int& x, int& y) const;
    Vec2 FromNormalized(float x, float y) const;
    void ToNormalized(Vec2 pos, float& x, float& y) const;

    int pixelW_ = 1280, pixelH_ = 720;
    int windowW_ = 1280, windowH_ = 720;

    Vec2 mouse_;
    Vec2 wheel_;
    std::array<uint8_t, 3> buttons_{};
    std::array<uint8_t, static_cast<size_t>(Key::Count)> keys_{};
    std::string text_;
    int textRequests_ = 0;
    std::optional<std::string> injectedClipboard_;
    Gamepads pads_;
    TouchTracker touches_;
    bool mouseAsTouch_ = false;
    Pointer lastPointer_ = Pointer::Mouse;
    bool focusLost_ = false;
    bool focused_ = true;
    FrameInput* recording_ = nullptr;
    std::array<bool, 2> mouseFinger_{};  // left, right: a finger of the mouse is down
};

}  // namespace wm
