#pragma once
// The game controller's buttons and axes as the engine reports them, by their place on an
// Xbox-style pad (SDL's game controller layout): A is the bottom face button, B the right one.
#include <cstdint>

namespace wm {

enum class PadButton : uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    LeftStick,
    RightStick,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

// Sticks run -1..1 with y up (pushed away from the player); triggers 0..1.
enum class PadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

}  // namespace wm
