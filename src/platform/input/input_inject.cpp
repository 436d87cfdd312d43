// Injected input goes through HandleEvent as the SDL event a device would have sent, so tests
// and demos exercise the same code as real play.
#include <SDL_events.h>
#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>
#include <SDL_timer.h>

#include <cmath>
#include <cstring>
#include <iterator>

#include "platform/input/input.hpp"
#include "platform/input/key_codes.hpp"

namespace wm {

namespace {
// Far from the small ids that SDL's drivers give real touch devices, and not SDL_MOUSE_TOUCHID.
constexpr SDL_TouchID kInjectedTouchDevice = 0x574d'0000'0000'0001;

// A cast would not do, because SDL counts left, middle, right from 1: Right is 1 here but 3 there.
Uint8 SdlButton(MouseButton b) {
    switch (b) {
        case MouseButton::Left:
            return SDL_BUTTON_LEFT;
        case MouseButton::Right:
            return SDL_BUTTON_RIGHT;
        default:
            return SDL_BUTTON_MIDDLE;
    }
}

// Built from the held flags, so it reflects the presses handled so far; left and right together
// give 1 | 4 = 5.
Uint32 ButtonMask(const Input& in) {
    Uint32 m = 0;
    if (in.MouseHeld(MouseButton::Left)) m |= SDL_BUTTON_LMASK;
    if (in.MouseHeld(MouseButton::Right)) m |= SDL_BUTTON_RMASK;
    if (in.MouseHeld(MouseButton::Middle)) m |= SDL_BUTTON_MMASK;
    return m;
}

// Length of the longest prefix of at most max bytes that does not split a UTF-8 sequence.
size_t Utf8Prefix(std::string_view s, size_t max) {
    // Text that fits is taken whole, which also keeps s[n] below within bounds.
    if (s.size() <= max) return s.size();
    // s[n] is the first byte left out. While it is a continuation byte (10xxxxxx) the cut lies
    // inside a character, so it moves back to that character's first byte. With "aé" (3 bytes) and
    // max 2, s[2] is a continuation byte, n drops to 1 and only "a" is taken.
    size_t n = max;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    // Reaching 0 means that no character starts at bytes 1 to max, as in malformed text. Returning
    // max instead keeps the loop in InjectText moving; a length of 0 would repeat forever.
    return n > 0 ? n : max;
}
}  // namespace

void Input::InjectMouseMove(Vec2 pos) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.timestamp = SDL_GetTicks();
    e.motion.state = ButtonMask(*this);
    int oldX = 0, oldY = 0;
    // The old position has to be read before HandleEvent takes the new one. Both go through
    // ToWindow, so the relative motion is in window coordinates too.
    ToWindow(mouse_, oldX, oldY);
    ToWindow(pos, e.motion.x, e.motion.y);
    e.motion.xrel = e.motion.x - oldX;
    e.motion.yrel = e.motion.y - oldY;
    HandleEvent(e);
}

// The click happens at the current mouse position; to click elsewhere, inject the move first.
void Input::InjectMouseButton(MouseButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.timestamp = SDL_GetTicks();
    e.button.button = SdlButton(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    ToWindow(mouse_, e.button.x, e.button.y);
    HandleEvent(e);
}

void Input::InjectMouseWheel(Vec2 delta) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.timestamp = SDL_GetTicks();
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    e.wheel.preciseX = delta.x;
    e.wheel.preciseY = delta.y;
    // The cast cuts toward zero, so 0.5 becomes 0 and -1.7 becomes -1; the precise fields above
    // keep the full amount.
    e.wheel.x = static_cast<Sint32>(delta.x);
    e.wheel.y = static_cast<Sint32>(delta.y);
    HandleEvent(e);
}

void Input::InjectKey(Key key, bool down) {
    auto code = static_cast<SDL_Scancode>(ScancodeOfKey(key));
    // A key without a scancode cannot be expressed as an SDL event, so the call does nothing.
    if (code == SDL_SCANCODE_UNKNOWN) return;
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.timestamp = SDL_GetTicks();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    HandleEvent(e);
}

// Sends only the repeated key-down, no first press and no release; a test that wants the whole
// sequence adds those with InjectKey.
void Input::InjectKeyRepeat(Key key) {
    auto code = static_cast<SDL_Scancode>(ScancodeOfKey(key));
    if (code == SDL_SCANCODE_UNKNOWN) return;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.timestamp = SDL_GetTicks();
    e.key.state = SDL_PRESSED;
    e.key.repeat = 1;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    HandleEvent(e);
}

// Keeps its own copy, so the caller's buffer may go away. An empty text still sets the optional,
// which differs from never having injected one.
void Input::InjectClipboardText(std::string_view utf8) { injectedClipboard_ = std::string(utf8); }

// The platform names a new pad by its device index and the application opens it; a test has
// nothing to open, so the pad is named by its instance id at once.
void Input::InjectPadAdded(int pad) { PadConnected(pad); }

void Input::InjectPadRemoved(int pad) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.timestamp = SDL_GetTicks();
    e.cdevice.which = pad;
    HandleEvent(e);
}

void Input::InjectPadButton(int pad, PadButton button, bool down) {
    // Indexed by PadButton, so the entries must stand in that enum's order. SDL's own order
    // differs, with a guide button between back and start and the sticks before the shoulders,
    // which rules out a plain cast.
    static constexpr SDL_GameControllerButton kSdl[] = {
        SDL_CONTROLLER_BUTTON_A,
        SDL_CONTROLLER_BUTTON_B,
        SDL_CONTROLLER_BUTTON_X,
        SDL_CONTROLLER_BUTTON_Y,
        SDL_CONTROLLER_BUTTON_BACK,
        SDL_CONTROLLER_BUTTON_START,
        SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
        SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
        SDL_CONTROLLER_BUTTON_LEFTSTICK,
        SDL_CONTROLLER_BUTTON_RIGHTSTICK,
        SDL_CONTROLLER_BUTTON_DPAD_UP,
        SDL_CONTROLLER_BUTTON_DPAD_DOWN,
        SDL_CONTROLLER_BUTTON_DPAD_LEFT,
        SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
    };
    // Catches a button added to the enum without an entry here, but not two entries in the wrong
    // order.
    static_assert(std::size(kSdl) == static_cast<size_t>(PadButton::Count));
    // Count itself, or a larger value cast to the enum, would read past the table.
    if (button >= PadButton::Count) return;
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.timestamp = SDL_GetTicks();
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(kSdl[static_cast<size_t>(button)]);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    HandleEvent(e);
}

void Input::InjectPadAxis(int pad, PadAxis axis, float value) {
    static constexpr SDL_GameControllerAxis kSdl[] = {
        SDL_CONTROLLER_AXIS_LEFTX,       SDL_CONTROLLER_AXIS_LEFTY,
        SDL_CONTROLLER_AXIS_RIGHTX,      SDL_CONTROLLER_AXIS_RIGHTY,
        SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
    };
    static_assert(std::size(kSdl) == static_cast<size_t>(PadAxis::Count));
    if (axis >= PadAxis::Count) return;
    // Limits the value so that the scaled result fits 16 bits: 1.5 is sent as 32767, -1 as -32767,
    // and 0.5 gives 16383.5, which rounds to 16384. Triggers get the same limits, so a negative
    // one is not raised to 0. NaN comes out as -1, since fmax returns its other argument.
    float v = std::fmin(1.0f, std::fmax(-1.0f, value));
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.timestamp = SDL_GetTicks();
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(kSdl[static_cast<size_t>(axis)]);
    e.caxis.value = static_cast<Sint16>(std::lround(v * 32767.0f));
    HandleEvent(e);
}

void Input::InjectText(std::string_view utf8) {
    // SDL delivers long input in several events, each at most one buffer minus the terminator.
    constexpr size_t kMax = sizeof(SDL_TextInputEvent::text) - 1;
    // Each pass sends one piece and drops it from the view, so 70 ASCII bytes go out as 31, 31 and
    // 8 with SDL's 32-byte buffer. Empty text sends no event.
    while (!utf8.empty()) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.timestamp = SDL_GetTicks();
        size_t n = Utf8Prefix(utf8, kMax);
        std::memcpy(e.text.text, utf8.data(), n);
        utf8.remove_prefix(n);
        HandleEvent(e);
    }
}

void Input::InjectTouch(int fingerId, TouchPhase phase, Vec2 pos) {
    if (phase == TouchPhase::Stationary) return;
    if (phase == TouchPhase::Cancelled) {
        // Goes straight to the tracker, so the position stays in screen pixels instead of being
        // normalized. The device id must be the one the finger events below carry, or the tracker
        // would be told of a different finger.
        touches_.Lift(kInjectedTouchDevice, fingerId, pos, true);
        return;
    }
    SDL_Event e{};
    // Stationary and Cancelled have already returned, so the last branch stands for Ended.
    e.type = phase == TouchPhase::Began   ? SDL_FINGERDOWN
             : phase == TouchPhase::Moved ? SDL_FINGERMOTION
                                          : SDL_FINGERUP;
    e.tfinger.timestamp = SDL_GetTicks();
    e.tfinger.touchId = kInjectedTouchDevice;
    e.tfinger.fingerId = fingerId;
    e.tfinger.pressure = phase == TouchPhase::Ended ? 0.0f : 1.0f;
    // SDL's finger events carry fractions of the window, not pixels.
    ToNormalized(pos, e.tfinger.x, e.tfinger.y);
    HandleEvent(e);
}

}  // namespace wm
