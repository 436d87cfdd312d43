#pragma once
// Small records of the food field: which list an item joins, potion kinds and food themes.
#include <string>
#include <vector>

#include "platform/render/material.hpp"
#include "platform/render/sprite.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/scene_object.hpp"

namespace wm {

enum class FoodType { Default = 0, Misc = 1 };

struct Potion {
    std::string Name;  // "MagnetFood", "SpeedBoost", "ZoomOut", "MultiplyPoint"
    SpritePtr Image;
    int Ratio = 40;  // kept with the record; the choice of a kind ignores it
};

struct FoodTheme {
    std::vector<SpritePtr> Sprites;  // at least one
    Ref<SceneObject> Corpse;         // template of a corpse piece under this theme
    SpritePtr Thumbnail;
    MaterialPtr Material;
    std::string Name;  // shown on its card in the shop
};

}  // namespace wm
