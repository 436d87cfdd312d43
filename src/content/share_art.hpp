#pragma once
// The picture the menu's share sends with its invitation: a worm curled on the arena's floor,
// painted by code.
#include "platform/render/image.hpp"

namespace wm {

Image PaintShareImage();

}  // namespace wm
