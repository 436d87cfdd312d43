/*
 * Answers two questions about the platform, one at run time through SDL, the other at compile
 * time.
 */
#include "platform/core/host.hpp"

#include <SDL.h>

#include <cstring>

namespace wm {

bool IsAndroid() { return std::strcmp(SDL_GetPlatform(), "Android") == 0; }

bool ProgramCanQuit() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return true;
#endif
}

}  // namespace wm
