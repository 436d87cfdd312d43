#pragma once
// Turns pictures made by code into sprites: uploads the pixels through the backend and gives
// the sprite the world size it should have at scale 1.
#include <functional>
#include <string>

#include "platform/render/backend.hpp"
#include "platform/render/image.hpp"
#include "platform/render/sprite.hpp"

namespace wm {

SpritePtr MakeSprite(RenderBackend& backend, const Image& image, Vec2 worldSize, std::string name,
                     bool smooth = true);

// The same sprite with its picture painted and uploaded when it is first drawn. The backend
// must outlive the sprite's first draw.
SpritePtr MakeSpriteWhenDrawn(RenderBackend& backend, std::function<Image()> paint, Vec2 worldSize,
                              std::string name, bool smooth = true);

}  // namespace wm
