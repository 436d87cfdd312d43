// The end of the player's match: the results screen and the coins collected.
#include "arena/worm_manager.hpp"

namespace wm {

void WormManager::GameOver(Worm*) {}
void WormManager::PlayerAddCoin(Worm*) {}

}  // namespace wm
