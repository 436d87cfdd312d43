#pragma once
// The look of a worm: a colour sequence and a segment-size sequence that repeat along the
// body, and the face sprites. Shop skins, the saved player skin, arena worms and the menu
// previews all use this one record.
#include <vector>

#include "platform/math/color.hpp"
#include "platform/render/sprite.hpp"

namespace wm {

struct WormSkin {
    std::vector<Color> Colors;  // at least one colour
    std::vector<float> Sizes;   // may be empty: every segment then has size 1
    SpritePtr EyeImage;         // the eyes, or the whole face when MouthImage is none
    SpritePtr MouthImage;

    WormSkin();
    // A copy always carries at least one size ([1] when Old has none).
    WormSkin(const WormSkin& Old);
    WormSkin& operator=(const WormSkin& Old);
    // Moves keep the record exactly as it is (a loaded skin may have no sizes).
    WormSkin(WormSkin&&) noexcept = default;
    WormSkin& operator=(WormSkin&&) noexcept = default;

    // Indices wrap around their lists.
    Color GetColorByIndex(int Idx) const;
    float GetSizeByIndex(int Idx) const;

    // Same sprite objects and the same values in the same order.
    bool IsEqual(const WormSkin& Other) const;
};

}  // namespace wm
