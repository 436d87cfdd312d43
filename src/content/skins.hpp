#pragma once
// The 40 base skins of the shop: single colours, stripes, gradients and patterns, each with a
// pair of eyes and a mouth or a whole face. Entry 0 is the default look of a new player.
#include <memory>
#include <vector>

#include "content/worm_art.hpp"
#include "worm/worm_skin.hpp"

namespace wm {

std::vector<std::shared_ptr<WormSkin>> MakeBaseSkins(const WormArt& art);

// The colour editor's palette: two rows of twelve, bright hues over lights and darks.
std::vector<Color> MakeTailPalette();

}  // namespace wm
