#pragma once
// The worm's pictures, made by code: the body segment and the head (white, so that the skin
// colour tints them), and the faces: eyes, mouths and whole faces drawn over the head.
#include <vector>

#include "platform/render/backend.hpp"
#include "platform/render/sprite.hpp"

namespace wm {

struct WormArt {
    SpritePtr segment;
    SpritePtr head;
    std::vector<SpritePtr> eyes;
    std::vector<SpritePtr> mouths;
    std::vector<SpritePtr> faces;  // a whole face: shown in the eye slot with no mouth
};

WormArt MakeWormArt(RenderBackend& backend);

}  // namespace wm
