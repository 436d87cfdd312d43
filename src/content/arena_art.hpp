#pragma once
// Pictures of the arena and its overlay, made by code: the floor, a vignette over it, the
// glowing walls, and the joystick, sprint marker, direction arrow and notice banner.
#include "platform/render/backend.hpp"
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

// World size of one floor tile.
inline constexpr float kFloorTileSize = 5.0f;

}  // namespace wm
