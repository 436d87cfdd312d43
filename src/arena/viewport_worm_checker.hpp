#pragma once
// On the viewport trigger box: worms whose tails enter the box become fully simulated, those
// that leave it become cheap. A once-a-second sweep catches tails the trigger missed.
#include "platform/scene/component.hpp"

namespace wm {

class Worm;

class ViewportWormChecker final : public Cloneable<ViewportWormChecker> {
  public:
    float CallTick = 0;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnUpdate() override;

    // The worm that owns a tail collider: found among the descendants of its parent.
    static Worm* WormOfTail(Collider& tail);
};

}  // namespace wm
