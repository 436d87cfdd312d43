// Orders the food lists farthest first from the player, so that trimming meets far entries
// first and can stop at the first near one.
#include <algorithm>
#include <utility>
#include <vector>

#include "food/food_manager.hpp"

namespace wm {

namespace {

// A stable ascending sort followed by a reversal: entries at equal distance swap their
// relative order at every call, as the trimming has always seen them.
template <class T, class DistanceOf>
void FarthestFirst(std::vector<T>& list, DistanceOf distanceOf) {
    std::vector<std::pair<float, T>> keyed;
    keyed.reserve(list.size());
    for (const T& e : list) keyed.emplace_back(distanceOf(e), e);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::reverse(keyed.begin(), keyed.end());
    for (size_t i = 0; i < list.size(); ++i) list[i] = keyed[i].second;
}

}  // namespace

void FoodManager::SortFood(Vec3 CurPos) {
    auto gone = [](const Ref<SceneObject>& r) { return !r; };
    Foods.erase(std::remove_if(Foods.begin(), Foods.end(), gone), Foods.end());
    MiscFood.erase(std::remove_if(MiscFood.begin(), MiscFood.end(), gone), MiscFood.end());

    auto itemDistance = [&](const Ref<SceneObject>& r) { return Distance(r->Position(), CurPos); };
    FarthestFirst(Foods, itemDistance);
    FarthestFirst(MiscFood, itemDistance);
    FarthestFirst(FoodGroups, [&](Vec2 c) { return Distance(Vec3(c.x, c.y, 0), CurPos); });
}

}  // namespace wm
