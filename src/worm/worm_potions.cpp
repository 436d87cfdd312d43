// Timed potion powers of a worm.
#include "worm/worm.hpp"

namespace wm {

void Worm::SetPotion_MagnetFood() {}
void Worm::SetPotion_SpeedBoost() {}
void Worm::SetPotion_ZoomOut() {}
void Worm::SetPotion_MultiplyPoint() {}
void Worm::ControlPotions() {}

}  // namespace wm
