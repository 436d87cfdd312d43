#pragma once
// What a worm knows of its surroundings: the food and the other worms near its head. It rides
// on the head on an object of its own with a circle collider that sets the sweep radius.
//
// The sweep is a circle cast from the head along the detector's up direction (the template's,
// as the detector follows the head's position only) with no length limit, so it lists what
// lies around the head and everything in that one direction. A periodic sweep rebuilds both
// lists; the immediate scan, when the worm comes into view or a neighbour dies, only adds.
#include <vector>

#include "platform/physics/collider_system.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/scene_object.hpp"

namespace wm {

class Worm;

class WormDetector final : public Cloneable<WormDetector> {
  public:
    static constexpr float kVisibleCadence = 0.2f;  // seconds between sweeps in view
    static constexpr float kHiddenCadence = 2.0f;   // and out of it
    // The magnet pulls in what the sweep touches within the zoom size over this.
    static constexpr float kMagnetReachDivisor = 1.5f;

    Ref<Worm> worm;
    std::vector<Ref<SceneObject>> NearbyFoods;  // food colliders' objects (item bodies)
    std::vector<Ref<SceneObject>> NearbyWorms;  // heads of the worms found
    float Radius = 0;                           // 0: half the circle collider's radius
    float UpdateTick = 0;

    void OnStart() override;
    void OnUpdate() override;
    // The periodic sweep: both lists rebuilt; corpse tracking and the magnet's pull.
    void UpdateNearby();
    // The immediate scan: adds to the lists; a computer-driven worm re-targets the nearest
    // corpse piece listed.
    void TriggerUpdate();
    // Run on a dying worm's detector: every listed worm still there rescans at once.
    void UpdateNearbyWorm();
    // The food to head for: the nearest corpse piece listed, else the nearest item; entries
    // gone or resting in a pool are dropped first.
    SceneObject* GetNearestFood();

    // World radius of the sweep: the length of the detector's local scale times Radius.
    float SweepRadius() const;

  private:
    // Puts the detector on the worm's head at the worm's scale.
    void FollowWorm(const Worm& w);
    std::vector<CastHit2D> Sweep();
    // The entry of `list` nearest to the detector among those `wanted` accepts; the first
    // found wins a tie.
    template <class Wanted>
    SceneObject* Nearest(const std::vector<Ref<SceneObject>>& list, Wanted wanted) const;
};

}  // namespace wm
