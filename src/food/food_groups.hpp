#pragma once
// The corpse pieces one dead worm left behind. The arena ages each group and removes its
// pieces one by one between 30 and 40 seconds after the death.
#include <vector>

#include "platform/scene/ref.hpp"
#include "platform/scene/scene_object.hpp"

namespace wm {

class Random;

struct FoodGroups {
    std::vector<Ref<SceneObject>> Foods;
    float Tick = 0;         // age in seconds, counted up to DestroyStart
    float DestroyTime = 0;  // seconds since the last removal
    float DestroyDelay = 0;
    float DestroyStart = 30;
    float DestroyEnd = 40;

    FoodGroups() = default;
    explicit FoodGroups(std::vector<Ref<SceneObject>> f);
    // Drops destroyed entries, then takes out a random remaining one (the last entry twice
    // as likely); none when nothing is left.
    SceneObject* RemoveRandom(Random& rng);
};

}  // namespace wm
