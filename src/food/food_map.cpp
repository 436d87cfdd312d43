// The in-game food map: food dots, the player and death marks.
#include "food/food_manager.hpp"

namespace wm {

void FoodManager::UpdateFoodMap() {}
void FoodManager::ShowDeathMark(Vec3) {}

}  // namespace wm
