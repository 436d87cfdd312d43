#pragma once
// The worm's pictures, made by code: the body segment and the head (white, so that the skin
// colour tints them), and the faces: eyes, mouths and whole faces drawn over the head.
#include <vector>

#include "platform/render/backend.hpp"
#include "platform/render/image.hpp"
#include "platform/render/procedural.hpp"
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

// The pieces the program's icon is drawn with too: the head's lit ball (white, tinted by the
// skin) and one round eye with its pupil looking along `look` (image y runs down).
CircleStyle WormHeadStyle();
void PaintEye(Image& img, Vec2 centre, float radius, Vec2 look, float pupil = 0.5f);

}  // namespace wm
