#pragma once
// Food pictures made by code: two themes (glowing orbs, star candies), the coin and the four
// potions, whose pictures say what they do.
#include <vector>

#include "platform/render/backend.hpp"
#include "platform/render/sprite.hpp"

namespace wm {

struct FoodArt {
    std::vector<SpritePtr> orbs;   // theme 0
    std::vector<SpritePtr> stars;  // theme 1
    SpritePtr orbThumbnail, starThumbnail;
    SpritePtr coin;
    // A white glossy bead that a dead worm's colour tints: the body of a corpse piece.
    SpritePtr corpseBead;
    SpritePtr magnet, speed, zoom, multiply;
};

FoodArt MakeFoodArt(RenderBackend& backend);

// World size of a food sprite at item scale 1 (items are scaled to about 0.24 .. 0.36).
inline constexpr float kFoodSpriteSize = 1.4f;
// Potions are shown at a fixed item scale of 0.4.
inline constexpr float kPotionSpriteSize = 2.6f;

}  // namespace wm
