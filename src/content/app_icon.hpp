#pragma once
// The program's icon for desktops: the worm's head in a skin's colour with its round eyes,
// drawn at any size by the same code that draws the head and eyes in play.
#include "platform/math/color.hpp"
#include "platform/render/image.hpp"

namespace wm {

// size x size pixels, transparent around the head's glow.
Image DrawAppIcon(int size, Color skin);

}  // namespace wm
