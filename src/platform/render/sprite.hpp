#pragma once
// A sprite: a region of a texture with the size it has in the world at scale 1.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/math/vec.hpp"

namespace wm {

using TextureId = uint32_t;  // 0 = no texture

struct Sprite {
    std::string name;
    TextureId texture = 0;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // texture coordinates, v down from the top row
    Vec2 size{1, 1};                       // world units at scale 1
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace wm
