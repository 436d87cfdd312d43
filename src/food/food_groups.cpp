/*
 * Spaces out the removal of a dead worm's pieces and picks which goes next.
 */
#include "food/food_groups.hpp"

#include <algorithm>

#include "platform/math/scalar.hpp"
#include "platform/random/random.hpp"

namespace wm {

FoodGroups::FoodGroups(std::vector<Ref<SceneObject>> f) : Foods(std::move(f)) {
    // Twenty pieces over 10 seconds give 0.5 s each; an empty group must not divide by zero.
    DestroyDelay =
        Foods.empty() ? 0 : (DestroyEnd - DestroyStart) / static_cast<float>(Foods.size());
}

SceneObject* FoodGroups::RemoveRandom(Random& rng) {
    Foods.erase(
        std::remove_if(Foods.begin(), Foods.end(), [](const Ref<SceneObject>& r) { return !r; }),
        Foods.end());
    if (Foods.empty()) return nullptr;
    int n = static_cast<int>(Foods.size());
    // With n = 4, draws 3 and 4 both give index 3.
    int i = Clamp(rng.Range(0, n + 1), 0, n - 1);
    SceneObject* picked = Foods[static_cast<size_t>(i)].get();
    Foods.erase(Foods.begin() + i);
    return picked;
}

}  // namespace wm
