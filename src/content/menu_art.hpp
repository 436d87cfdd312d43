#pragma once
// Pictures of the menus and the match's panels, made by code: a plain rounded shape that
// buttons and banners tint, and the inset box of a results cell.
#include "platform/render/backend.hpp"
#include "platform/render/sprite.hpp"

namespace wm {

struct MenuArt {
    SpritePtr rounded;  // white rounded rectangle with a soft lower shade; tinted by its user
    SpritePtr cell;     // dark inset box with a faint rim
    SpritePtr white;    // a plain white square: backdrops
};

MenuArt MakeMenuArt(RenderBackend& backend);

// Nine-slice borders of the two rounded pictures, in picture pixels.
inline constexpr float kRoundedBorderPixels = 18;
inline constexpr float kCellBorderPixels = 14;

}  // namespace wm
