#pragma once
// A sprite: a region of a texture with the size it has in the world at scale 1.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/math/vec.hpp"

namespace wm {

using TextureId = uint32_t;  // 0 = no texture

struct Sprite {
    std::string name;
    // A picture made by code may wait for its first draw (a start paints only what its first
    // frames show): until then `texture` is 0 and `makeTexture` makes it, once.
    mutable TextureId texture = 0;
    mutable std::function<TextureId()> makeTexture = nullptr;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // texture coordinates, v down from the top row
    Vec2 size{1, 1};                       // world units at scale 1

    // Whether drawing the sprite shows a picture (now or once it is made).
    bool HasPicture() const { return texture != 0 || makeTexture != nullptr; }
    // The texture, made now if it was waiting for its first use.
    TextureId Texture() const {
        if (makeTexture) {
            texture = makeTexture();
            makeTexture = nullptr;
        }
        return texture;
    }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace wm
