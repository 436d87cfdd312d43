#pragma once
// What a worm knows of its surroundings: the food and the other worms near its head. It rides
// on the head on an object of its own with a circle collider that sets the sweep radius.
#include <vector>

#include "platform/scene/component.hpp"
#include "platform/scene/scene_object.hpp"

namespace wm {

class Worm;

class WormDetector final : public Cloneable<WormDetector> {
  public:
    Ref<Worm> worm;
    std::vector<Ref<SceneObject>> NearbyFoods;
    std::vector<Ref<SceneObject>> NearbyWorms;
    float Radius = 0;
    float UpdateTick = 0;

    void OnStart() override;
    void OnUpdate() override;
    void UpdateNearby();
    void TriggerUpdate();
    void UpdateNearbyWorm();
    SceneObject* GetNearestFood();
};

}  // namespace wm
