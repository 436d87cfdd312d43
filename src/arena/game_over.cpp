// The results screen and the coin credit arrive with the results menu and saved coins.
#include "arena/worm_manager.hpp"

namespace wm {

void WormManager::GameOver(Worm*) {}
void WormManager::PlayerAddCoin(Worm*) {}

}  // namespace wm
