#pragma once
// The input layer's own table between SDL's scancodes and the engine's keys.
#include "platform/input/key.hpp"

namespace wm {

// Key::Unknown for a scancode that names no key of ours.
Key KeyFromScancode(int scancode);
// SDL_SCANCODE_UNKNOWN (0) for Key::Unknown and Key::Count.
int ScancodeOfKey(Key key);

}  // namespace wm
