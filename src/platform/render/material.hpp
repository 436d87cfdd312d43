#pragma once
// How a sprite's colours are combined. A tinted material reads the renderer's "_TintColor"
// property and draws 2 x colour x tint, the particle-style rule under which a mid-grey tint
// leaves the colour as it is and brighter tints make it glow.
#include <memory>
#include <string>

#include "platform/render/backend.hpp"

namespace wm {

struct Material {
    std::string name = "Sprite";
    BlendMode blend = BlendMode::Alpha;
    bool tinted = false;
    float tintScale = 2.0f;
};

using MaterialPtr = std::shared_ptr<const Material>;

inline constexpr const char* kTintColor = "_TintColor";

}  // namespace wm
