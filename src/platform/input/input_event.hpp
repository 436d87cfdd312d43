#pragma once
// One thing that reached the game's input in a frame, in the engine's own terms: what a
// replay keeps of the platform's events, and what it feeds back in their place. Only what
// Input reads is kept, so a replayed event leaves Input exactly as the original did.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

union SDL_Event;

namespace wm {

struct InputEvent {
    enum class Kind : uint8_t {
        MouseMove,    // x, y: window coordinates
        MouseButton,  // code: the SDL button, down; x, y
        MouseWheel,   // fx, fy: precise amounts; flipped
        Key,          // code: scancode; down, repeat
        Text,         // text: UTF-8
        PadAdded,     // device: the pad's instance id (the application opened it)
        PadRemoved,   // device
        PadButton,    // device, code: the SDL button, down
        PadAxis,      // device, code: the SDL axis, value
        Finger,       // code: 0 down, 1 motion, 2 up; device: touch id; finger; fx, fy
        Background,   // the application was put away
        Focus,        // down: the window gained the focus
        ScreenSize,   // x, y: drawable pixels; value, code: window size
        Clipboard,    // text: what the clipboard held when it was read
        Count
    };
    Kind kind = Kind::MouseMove;
    bool down = false;
    bool repeat = false;
    bool flipped = false;
    int32_t x = 0, y = 0;
    int32_t code = 0;
    int32_t value = 0;
    int64_t device = 0;
    int64_t finger = 0;
    float fx = 0, fy = 0;
    std::string text;

    bool operator==(const InputEvent&) const = default;
};

// What a replay keeps of one frame: the frame time and smoothed frame time the simulation
// used, and the input it read, in the order it came.
struct FrameInput {
    float delta = 0;
    float smoothDelta = 0;
    std::vector<InputEvent> events;

    bool operator==(const FrameInput&) const = default;
};

// The platform's event as Input would take it; none for events that Input ignores (and
// for the copies of touches and mouse that Input drops).
std::optional<InputEvent> InputEventFromSdl(const SDL_Event& e);
// The platform event that brings `event` to Input::HandleEvent again; none for the kinds
// that are no platform event (PadAdded, ScreenSize, Clipboard).
std::optional<SDL_Event> SdlEventFromInput(const InputEvent& event);

}  // namespace wm
