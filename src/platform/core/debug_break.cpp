/*
 * Triggers a debugger breakpoint, but only when an SDL hint allows it.
 */
#include "platform/core/debug_break.hpp"

#include <SDL.h>

namespace wm {

void DebugBreakRequest() {
    if (SDL_GetHintBoolean("WM_DEBUG_BREAK", SDL_FALSE)) SDL_TriggerBreakpoint();
}

}  // namespace wm
