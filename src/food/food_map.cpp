// The in-game food map arrives with its panel; until then deaths leave no mark on it.
#include "food/food_manager.hpp"

namespace wm {

void FoodManager::UpdateFoodMap() {}
void FoodManager::ShowDeathMark(Vec3) {}

}  // namespace wm
