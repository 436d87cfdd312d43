#pragma once
// SDL surfaces into Images: the one place where a picture SDL made (a decoded file, rendered
// text) becomes the engine's own RGBA picture.
#include <optional>

#include "platform/render/image.hpp"

struct SDL_Surface;

namespace wm {

// Converts any surface format to RGBA, top row first, and frees the surface. None (logged)
// when SDL cannot convert it; a null surface is none as well, for the caller to explain.
std::optional<Image> TakeSurfaceImage(SDL_Surface* surface);

}  // namespace wm
