/*
 * Takes over an SDL surface, which is freed on success and failure alike, and hands back a copy of
 * its pixels.
 */
#include "platform/render/surface_image.hpp"

#include <SDL.h>

#include <cstring>

#include "platform/core/log.hpp"

namespace wm {

std::optional<Image> TakeSurfaceImage(SDL_Surface* surface) {
    if (!surface) return std::nullopt;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!s) {
        WM_LOG_SDL_ERROR("SDL_ConvertSurfaceFormat");
        return std::nullopt;
    }
    Image img(s->w, s->h);
    SDL_LockSurface(s);
    // Copied row by row, since the pitch may exceed the width times 4.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&img.At(0, y), static_cast<const uint8_t*>(s->pixels) + y * s->pitch,
                    static_cast<size_t>(s->w) * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return img;
}

}  // namespace wm
