#pragma once
// One finger on the screen as the game sees it in the current frame.
#include "platform/math/vec.hpp"

namespace wm {

// The numeric values are part of the contract: game code stores and compares them as ints.
enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Cancelled = 4 };

struct Touch {
    // Small and stable while the finger is down: the lowest integer (from 0) that no other
    // reported touch holds. It is freed only once the touch has left the list.
    int fingerId = -1;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;  // screen pixels, origin bottom-left, y up
};

}  // namespace wm
