#pragma once
// A developer's stop: the game asks for one (a key in a debug build, a suspicious state), and
// the engine decides whether to take it.

namespace wm {

// Stops in the debugger when the WM_DEBUG_BREAK hint is on (an environment variable of that
// name set to 1 turns it on); does nothing otherwise, so a player who presses the key without
// a debugger attached is not thrown out. Returns only when it did not stop, or once the
// debugger goes on.
void DebugBreakRequest();

}  // namespace wm
