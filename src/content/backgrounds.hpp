#pragma once
// The floors a player can buy for the arena (and so for the menus, which lie over it): the
// standard slate honeycomb first, then honeycombs and dot lattices in other colours. Each is a
// tile the floor repeats, of the same world size as the standard one.
#include <vector>

#include "meta/game_manager.hpp"
#include "platform/render/backend.hpp"

namespace wm {

// `standard` is the floor every player starts on.
std::vector<Background> MakeBackgrounds(RenderBackend& backend, const SpritePtr& standard);

}  // namespace wm
