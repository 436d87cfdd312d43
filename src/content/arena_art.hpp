#pragma once
// Pictures of the arena and its overlay, made by code: the floor, a vignette over it, the
// glowing walls, and the joystick, sprint marker, direction arrow and notice banner.
#include "platform/render/backend.hpp"
#include "platform/render/image.hpp"
#include "platform/render/sprite.hpp"

namespace wm {

struct ArenaArt {
    SpritePtr floorTile;  // repeated over the arena
    SpritePtr vignette;   // soft darkening towards the arena's edge
    SpritePtr wall;       // a band whose bright inner edge marks the border
    SpritePtr joystickBase, joystickKnob, sprintIcon, arrow;
    SpritePtr panel;  // rounded dark panel, drawn nine-sliced
    SpritePtr white;  // a plain white square
};

ArenaArt MakeArenaArt(RenderBackend& backend);

// World width of one floor tile, and its shape (width over height): every floor picture is
// made in this shape, so that the shop can show them side by side.
inline constexpr float kFloorTileSize = 10.0f;
inline constexpr float kFloorPictureAspect = 1.1547f;  // 2 / sqrt 3

// A floor picture from a seamless tile: 4 by 2 tiles of a honeycomb or a dot lattice. Their
// tiles are sqrt 3 : 3 and 1 : sqrt 3, so both come out 2 : sqrt 3.
SpritePtr MakeFloorSprite(RenderBackend& backend, const Image& tile, const char* name);

}  // namespace wm
