/*
 * Translates between SDL's events and InputEvent, in both directions and without any state of its
 * own. InputEventFromSdl filters what arrives and keeps a few fields of it; SdlEventFromInput
 * builds an SDL event from those fields, so that it can go through the same handling again. What a
 * field such as code or device means depends on the kind, so the two switches are a pair: a field
 * stored in one must be read back the same way in the other. Details that InputEvent has no field
 * for, such as timestamps and window ids, do not survive the round trip.
 */
#include "platform/input/input_event.hpp"

#include <SDL.h>

#include <cstring>

#include "platform/input/key.hpp"
#include "platform/input/key_codes.hpp"

namespace wm {

// Fields that a kind does not use keep their defaults, so two events of one kind compare equal
// whenever the stored input is the same.
std::optional<InputEvent> InputEventFromSdl(const SDL_Event& e) {
    InputEvent out;
    using K = InputEvent::Kind;
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            out.kind = K::MouseMove;
            out.x = e.motion.x;
            out.y = e.motion.y;
            return out;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            out.kind = K::MouseButton;
            out.code = e.button.button;
            out.down = e.type == SDL_MOUSEBUTTONDOWN;
            out.x = e.button.x;
            out.y = e.button.y;
            return out;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            out.kind = K::MouseWheel;
            // Only the fractional amounts are kept; the whole-number wheel.x and wheel.y are not,
            // so a rebuilt event carries its scroll in preciseX and preciseY alone.
            out.fx = e.wheel.preciseX;
            out.fy = e.wheel.preciseY;
            // The amounts stay as delivered and the direction travels beside them; no sign is
            // changed here, so whoever reads the event has to apply the flip.
            out.flipped = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED;
            return out;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The scancode is stored rather than the Key, but only if it maps to a Key, so keys
            // the engine does not know never become an InputEvent.
            if (KeyFromScancode(static_cast<int>(e.key.keysym.scancode)) == Key::Unknown)
                return std::nullopt;
            out.kind = K::Key;
            out.code = static_cast<int32_t>(e.key.keysym.scancode);
            out.down = e.type == SDL_KEYDOWN;
            out.repeat = out.down && e.key.repeat != 0;
            return out;
        case SDL_TEXTINPUT:
            out.kind = K::Text;
            out.text = e.text.text;
            return out;
        // A pad's arrival has no case and ends in default: SDL announces it by device index, while
        // removal, buttons and axes carry the instance id.
        case SDL_CONTROLLERDEVICEREMOVED:
            out.kind = K::PadRemoved;
            out.device = e.cdevice.which;
            return out;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            out.kind = K::PadButton;
            out.device = e.cbutton.which;
            out.code = e.cbutton.button;
            out.down = e.type == SDL_CONTROLLERBUTTONDOWN;
            return out;
        case SDL_CONTROLLERAXISMOTION:
            out.kind = K::PadAxis;
            out.device = e.caxis.which;
            out.code = e.caxis.axis;
            // The raw signed 16-bit reading, with no scaling or dead zone applied yet.
            out.value = e.caxis.value;
            return out;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
            out.kind = K::Finger;
            out.code = e.type == SDL_FINGERDOWN ? 0 : e.type == SDL_FINGERMOTION ? 1 : 2;
            // SDL numbers fingers per touch device, so both ids are needed to tell two fingers
            // apart.
            out.device = e.tfinger.touchId;
            out.finger = e.tfinger.fingerId;
            // Fractions of the window as SDL gives them, so no screen size is needed here.
            out.fx = e.tfinger.x;
            out.fy = e.tfinger.y;
            return out;
        case SDL_APP_WILLENTERBACKGROUND:
            out.kind = K::Background;
            return out;
        case SDL_WINDOWEVENT:
            // Moves, resizes and other window events stop here; only focus changes go on.
            if (e.window.event != SDL_WINDOWEVENT_FOCUS_GAINED &&
                e.window.event != SDL_WINDOWEVENT_FOCUS_LOST)
                return std::nullopt;
            out.kind = K::Focus;
            out.down = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            return out;
        default:
            return std::nullopt;
    }
}

std::optional<SDL_Event> SdlEventFromInput(const InputEvent& in) {
    SDL_Event e{};
    using K = InputEvent::Kind;
    switch (in.kind) {
        case K::MouseMove:
            e.type = SDL_MOUSEMOTION;
            e.motion.x = in.x;
            e.motion.y = in.y;
            return e;
        case K::MouseButton:
            e.type = in.down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.button = static_cast<Uint8>(in.code);
            e.button.state = in.down ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = in.x;
            e.button.y = in.y;
            return e;
        case K::MouseWheel:
            e.type = SDL_MOUSEWHEEL;
            e.wheel.preciseX = in.fx;
            e.wheel.preciseY = in.fy;
            e.wheel.direction = in.flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
            return e;
        case K::Key:
            e.type = in.down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.state = in.down ? SDL_PRESSED : SDL_RELEASED;
            e.key.repeat = in.repeat ? 1 : 0;
            e.key.keysym.scancode = static_cast<SDL_Scancode>(in.code);
            return e;
        case K::Text: {
            e.type = SDL_TEXTINPUT;
            // Leaves the last byte of the buffer for the terminator. Text that came from an SDL
            // event fits by itself; the limit matters for longer text from elsewhere, of which
            // only the start is kept: with SDL's 32-byte buffer, 40 bytes become 31.
            size_t n =
                in.text.size() < sizeof e.text.text - 1 ? in.text.size() : sizeof e.text.text - 1;
            std::memcpy(e.text.text, in.text.data(), n);
            return e;
        }
        case K::PadRemoved:
            e.type = SDL_CONTROLLERDEVICEREMOVED;
            // Ids are held in 64 bits to have room for touch ids; pad ids began as 32-bit values,
            // so narrowing them loses nothing.
            e.cdevice.which = static_cast<Sint32>(in.device);
            return e;
        case K::PadButton:
            e.type = in.down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
            e.cbutton.which = static_cast<SDL_JoystickID>(in.device);
            e.cbutton.button = static_cast<Uint8>(in.code);
            e.cbutton.state = in.down ? SDL_PRESSED : SDL_RELEASED;
            return e;
        case K::PadAxis:
            e.type = SDL_CONTROLLERAXISMOTION;
            e.caxis.which = static_cast<SDL_JoystickID>(in.device);
            e.caxis.axis = static_cast<Uint8>(in.code);
            e.caxis.value = static_cast<Sint16>(in.value);
            return e;
        case K::Finger:
            // Inverse of the numbering in InputEventFromSdl; any code other than 0 or 1 becomes a
            // finger up.
            e.type = in.code == 0 ? SDL_FINGERDOWN : in.code == 1 ? SDL_FINGERMOTION : SDL_FINGERUP;
            e.tfinger.touchId = in.device;
            e.tfinger.fingerId = in.finger;
            e.tfinger.x = in.fx;
            e.tfinger.y = in.fy;
            return e;
        case K::Background:
            e.type = SDL_APP_WILLENTERBACKGROUND;
            return e;
        case K::Focus:
            e.type = SDL_WINDOWEVENT;
            e.window.event = static_cast<Uint8>(in.down ? SDL_WINDOWEVENT_FOCUS_GAINED
                                                        : SDL_WINDOWEVENT_FOCUS_LOST);
            return e;
        default:
            return std::nullopt;
    }
}

}  // namespace wm
