/*
 * Turns SDL events into the state that a frame's code asks for: key and mouse button flags, wheel
 * travel, typed text, the pointer, and the touches and pads kept by touches_ and pads_. BeginFrame
 * clears what belongs to one frame, so it must run before that frame's events reach HandleEvent.
 * Positions are converted with the sizes SetScreenSize last gave. While recording_ is set, input
 * is also copied there as InputEvents, and Replay sends such events back through the same paths.
 * The mouse can also play two fingers in touches_.
 */
#include "platform/input/input.hpp"

#include <SDL.h>

#include <cmath>
#include <utility>

#include "platform/input/key_codes.hpp"

namespace wm {

namespace {
// The fingers the mouse plays; any id that no SDL touch device uses will do.
constexpr int64_t kMouseFingerDevice = 0x574d'0000'0000'0002;
// These equal ButtonIndex's results for the left and right buttons: MouseFingers compares the two
// directly, and mouseFinger_ is indexed by them.
constexpr int kLeftFinger = 0, kRightFinger = 1;

// The result is an index into buttons_; -1 marks a button that is not tracked.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}
}  // namespace

void Input::SetScreenSize(int pixelWidth, int pixelHeight, int windowWidth, int windowHeight) {
    // Recorded as given, before the limits below, so that a replay passes through the same limits.
    if (recording_) {
        InputEvent e;
        e.kind = InputEvent::Kind::ScreenSize;
        e.x = pixelWidth;
        e.y = pixelHeight;
        e.value = windowWidth;
        e.code = windowHeight;
        recording_->events.push_back(std::move(e));
    }
    // At least 2 so that the last pixel index (size - 1) is never 0.
    pixelW_ = pixelWidth > 1 ? pixelWidth : 2;
    pixelH_ = pixelHeight > 1 ? pixelHeight : 2;
    // Without a window size, one window unit counts as one pixel. FromWindow divides by these, so
    // they must not be 0.
    windowW_ = windowWidth > 0 ? windowWidth : pixelW_;
    windowH_ = windowHeight > 0 ? windowHeight : pixelH_;
}

void Input::BeginFrame() {
    // kHeld is left out: a key held for three frames reads as held in each, but as down only in
    // the first.
    constexpr uint8_t kFrameBits = kDown | kUp | kRepeat;
    for (uint8_t& k : keys_) k &= static_cast<uint8_t>(~kFrameBits);
    for (uint8_t& b : buttons_) b &= static_cast<uint8_t>(~kFrameBits);
    wheel_ = {};
    text_.clear();
    focusLost_ = false;
    touches_.BeginFrame();
    pads_.BeginFrame();
}

std::string Input::ClipboardText() const {
    std::string out;
    // An injected text comes before the system's clipboard, so a replay does not depend on the
    // machine it runs on.
    if (injectedClipboard_) {
        out = *injectedClipboard_;
    } else if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_HasClipboardText()) {
        // SDL hands over memory that the caller must release with SDL_free.
        char* text = SDL_GetClipboardText();
        out = text ? text : "";
        SDL_free(text);
    }
    // Recorded even when empty, so that a replay gives the reader the same empty text.
    if (recording_) {
        InputEvent e;
        e.kind = InputEvent::Kind::Clipboard;
        e.text = out;
        recording_->events.push_back(std::move(e));
    }
    return out;
}

// Takes the instance id, which the later button, axis and removal events carry too. A pad already
// known is left as it is.
void Input::PadConnected(int instanceId) {
    if (recording_) {
        InputEvent e;
        e.kind = InputEvent::Kind::PadAdded;
        e.device = instanceId;
        recording_->events.push_back(std::move(e));
    }
    pads_.Added(instanceId);
}

void Input::Replay(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::ScreenSize:
            SetScreenSize(event.x, event.y, event.value, event.code);
            break;
        case InputEvent::Kind::PadAdded:
            PadConnected(static_cast<int>(event.device));
            break;
        // The text the clipboard held is what the next read of this frame gets.
        case InputEvent::Kind::Clipboard:
            injectedClipboard_ = event.text;
            break;
        default:
            // The other kinds go back to SDL events and take the live path; one with no SDL form
            // is dropped.
            if (std::optional<SDL_Event> e = SdlEventFromInput(event)) HandleEvent(*e);
            break;
    }
}

namespace {
// 0 inside the dead zone, then from 0 at its edge up to 1 at full travel.
float BeyondDeadZone(float amount, float deadZone) {
    if (amount <= deadZone) return 0;
    // With a dead zone of 0.2, an amount of 0.6 gives 0.4 / 0.8 = 0.5. Without the rescaling the
    // value would jump from 0 to 0.2 at the edge.
    return std::fmin(1.0f, (amount - deadZone) / (1.0f - deadZone));
}

Vec2 StickBeyondDeadZone(Vec2 raw) {
    // The length is tested, not each axis, so the direction is kept. With a dead zone of 0.2,
    // (0.36, 0.48) has length 0.6 and becomes (0.3, 0.4), length 0.5. The early return also keeps
    // a length of 0 away from the division.
    float len = raw.Length();
    if (len <= Input::kStickDeadZone) return {};
    return raw * (BeyondDeadZone(len, Input::kStickDeadZone) / len);
}

PadButton FromSdlButton(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DpadRight;
        default:
            // Gamepads::Button ignores Count, so buttons without a place in PadButton have no
            // effect.
            return PadButton::Count;
    }
}

PadAxis FromSdlAxis(Uint8 a) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return PadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return PadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return PadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return PadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return PadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return PadAxis::RightTrigger;
        default:
            // Ignored by Gamepads::Axis in the same way.
            return PadAxis::Count;
    }
}

// SDL's axes run -32768..32767 (triggers 0..32767).
float AxisFraction(Sint16 v) { return static_cast<float>(v) / 32767.0f; }
}  // namespace

Vec2 Input::LeftStick() const {
    // The dead zone comes after the choice of pad, so both axes belong to one stick when its
    // length is measured.
    return StickBeyondDeadZone(pads_.Stick(PadAxis::LeftX, PadAxis::LeftY));
}

Vec2 Input::RightStick() const {
    return StickBeyondDeadZone(pads_.Stick(PadAxis::RightX, PadAxis::RightY));
}

float Input::LeftTrigger() const {
    return BeyondDeadZone(pads_.AxisValue(PadAxis::LeftTrigger), kTriggerDeadZone);
}

float Input::RightTrigger() const {
    return BeyondDeadZone(pads_.AxisValue(PadAxis::RightTrigger), kTriggerDeadZone);
}

uint8_t Input::KeyFlags(Key k) const {
    auto i = static_cast<size_t>(k);
    // Unknown and out-of-range keys read as no flags at all.
    return k != Key::Unknown && i < keys_.size() ? keys_[i] : 0;
}

void Input::Press(uint8_t& flags, bool down) {
    if (down) {
        // Down is set only on the change from up to held, while each press sets kRepeat, the first
        // one included. A press and release in one frame leave Down and Up both set, with Held
        // clear.
        if (!Has(flags, kHeld)) flags |= kDown;
        flags |= kHeld | kRepeat;
    } else {
        if (Has(flags, kHeld)) flags |= kUp;
        flags &= static_cast<uint8_t>(~kHeld);
    }
}

void Input::HandleEvent(const SDL_Event& e) {
    // Recorded before the filters below, so a replayed event meets the same filters.
    if (recording_)
        if (std::optional<InputEvent> kept = InputEventFromSdl(e))
            recording_->events.push_back(std::move(*kept));
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // SDL makes mouse events out of touches under this id; the finger events already cover
            // them.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            lastPointer_ = Pointer::Mouse;
            mouse_ = FromWindow(e.motion.x, e.motion.y);
            MouseFingersMove();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            lastPointer_ = Pointer::Mouse;
            // Set before MouseFingers runs, so that a mouse finger lands or lifts where the click
            // happened.
            mouse_ = FromWindow(e.button.x, e.button.y);
            int i = ButtonIndex(e.button.button);
            if (i < 0) break;
            Press(buttons_[static_cast<size_t>(i)], e.type == SDL_MOUSEBUTTONDOWN);
            MouseFingers(i, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            // A flipped wheel reports reversed signs, so they are turned back.
            float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            // Adds up over the frame: steps of 1 and 0.5 read as 1.5.
            wheel_ += Vec2(e.wheel.preciseX, e.wheel.preciseY) * sign;
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Scancodes name the key's place on the keyboard, not the letter that the layout puts
            // there.
            Key key = KeyFromScancode(static_cast<int>(e.key.keysym.scancode));
            if (key == Key::Unknown) return;
            uint8_t& flags = keys_[static_cast<size_t>(key)];
            // The system's own repeats set only kRepeat, so holding a key gives no second Down.
            if (e.type == SDL_KEYDOWN && e.key.repeat)
                flags |= kRepeat;
            else
                Press(flags, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_TEXTINPUT:
            // Appended, because one frame can bring several text events.
            text_ += e.text.text;
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For this event `which` is the device index; the application opens the pad and
            // its instance id comes with its first button or axis event.
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Here `which` is the instance id, unlike in the added event.
            pads_.Removed(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            pads_.Button(e.cbutton.which, FromSdlButton(e.cbutton.button),
                         e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            pads_.Axis(e.caxis.which, FromSdlAxis(e.caxis.axis), AxisFraction(e.caxis.value));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = e.tfinger;
            // The reverse case: touches that SDL makes from the mouse. The mouse events and
            // MouseFingers already handle those.
            if (f.touchId == SDL_MOUSE_TOUCHID) return;
            Vec2 pos = FromNormalized(f.x, f.y);
            // A lift does not count as use: if the mouse moved while a finger rested, lifting the
            // finger leaves the mouse as the last pointer.
            if (e.type != SDL_FINGERUP) lastPointer_ = Pointer::Touch;
            if (e.type == SDL_FINGERDOWN)
                touches_.Down(f.touchId, f.fingerId, pos);
            else if (e.type == SDL_FINGERMOTION)
                touches_.Move(f.touchId, f.fingerId, pos);
            else
                touches_.Lift(f.touchId, f.fingerId, pos, false);
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                focused_ = false;
                // Stays set until the next BeginFrame, so a loss is seen even when focus returns
                // within the same frame.
                focusLost_ = true;
            }
            break;
        // A phone sends no finger-up for fingers on the screen while the app is put away.
        case SDL_APP_WILLENTERBACKGROUND:
            touches_.CancelAll();
            break;
        default:
            break;
    }
}

void Input::SetMouseAsTouch(bool on) {
    if (!on) {
        // Fingers still down are lifted before the mode ends, since MouseFingers ignores button
        // releases once it is off. The last argument is true here and false for an ordinary lift.
        for (int f : {kLeftFinger, kRightFinger}) {
            if (!mouseFinger_[static_cast<size_t>(f)]) continue;
            touches_.Lift(kMouseFingerDevice, f, mouse_, true);
            mouseFinger_[static_cast<size_t>(f)] = false;
        }
    }
    mouseAsTouch_ = on;
}

// The left button is the first finger. The right one is a second finger only while the left
// is down, as a lone second finger would be a first one; pressed before the left, it comes
// down just after it.
void Input::MouseFingers(int button, bool down) {
    if (!mouseAsTouch_ || (button != kLeftFinger && button != kRightFinger)) return;
    auto put = [this](int f) {
        touches_.Down(kMouseFingerDevice, f, mouse_);
        mouseFinger_[static_cast<size_t>(f)] = true;
    };
    auto lift = [this](int f) {
        // The right button may be released without its finger ever having come down, when it was
        // pressed alone.
        if (!mouseFinger_[static_cast<size_t>(f)]) return;
        touches_.Lift(kMouseFingerDevice, f, mouse_, false);
        mouseFinger_[static_cast<size_t>(f)] = false;
    };
    // Right then left: the first press puts nothing down, the second puts down the left finger and
    // then the right. If the left is released and pressed again while the right finger stays down,
    // rightDown stops a second Down for it.
    bool leftDown = mouseFinger_[kLeftFinger], rightDown = mouseFinger_[kRightFinger];
    if (button == kLeftFinger) {
        if (!down) {
            lift(kLeftFinger);
            return;
        }
        put(kLeftFinger);
        if (MouseHeld(MouseButton::Right) && !rightDown) put(kRightFinger);
    } else if (!down) {
        lift(kRightFinger);
    } else if (leftDown) {
        put(kRightFinger);
    }
}

// The pointer drags the first finger; the second stays put, as a resting thumb would. Once
// the first is up the pointer drags the second.
void Input::MouseFingersMove() {
    if (!mouseAsTouch_) return;
    if (mouseFinger_[kLeftFinger])
        touches_.Move(kMouseFingerDevice, kLeftFinger, mouse_);
    else if (mouseFinger_[kRightFinger])
        touches_.Move(kMouseFingerDevice, kRightFinger, mouse_);
}

// Window coordinates count pixel rows from the top; screen rows count from the bottom, so
// the top row (0) is row height - 1.
Vec2 Input::FromWindow(int x, int y) const {
    // With 1600x1200 pixels in an 800x600 window both scales are 2: window (100, 0) becomes (200,
    // 1199), and row 599 becomes 1199 - 1198 = 1.
    float sx = static_cast<float>(pixelW_) / static_cast<float>(windowW_);
    float sy = static_cast<float>(pixelH_) / static_cast<float>(windowH_);
    return {static_cast<float>(x) * sx,
            static_cast<float>(pixelH_ - 1) - static_cast<float>(y) * sy};
}

void Input::ToWindow(Vec2 pos, int& x, int& y) const {
    float sx = static_cast<float>(windowW_) / static_cast<float>(pixelW_);
    float sy = static_cast<float>(windowH_) / static_cast<float>(pixelH_);
    // Undoes FromWindow, rounded to the nearest whole unit: with the same sizes (200, 1199) goes
    // back to (100, 0).
    x = static_cast<int>(std::lround(pos.x * sx));
    y = static_cast<int>(std::lround((static_cast<float>(pixelH_ - 1) - pos.y) * sy));
}

// SDL normalises finger positions so that 1 is the last pixel (x / (width - 1)).
Vec2 Input::FromNormalized(float x, float y) const {
    // y is turned over as well: at 1200 rows, 0 gives row 1199 and 1 gives row 0.
    return {x * static_cast<float>(pixelW_ - 1), (1.0f - y) * static_cast<float>(pixelH_ - 1)};
}

void Input::ToNormalized(Vec2 pos, float& x, float& y) const {
    // SetScreenSize keeps both sizes at 2 or more, so neither divisor is 0.
    x = pos.x / static_cast<float>(pixelW_ - 1);
    y = 1.0f - pos.y / static_cast<float>(pixelH_ - 1);
}

void Input::InjectFocusLost() {
    // Sent through HandleEvent like a real event, so it meets the same recording step and sets the
    // same flags.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    HandleEvent(e);
}

}  // namespace wm
