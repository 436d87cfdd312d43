#pragma once
// A kinematic 2D body. It moves only where the game puts its object; colliders on its object
// and below it belong to it, which is what lets triggers fire against static colliders.
#include "platform/scene/component.hpp"

namespace wm {

class KinematicBody final : public Cloneable<KinematicBody, Component> {
  public:
    KinematicBody() = default;
    KinematicBody(const KinematicBody& o)
        : Cloneable(o), sleeping_(o.sleeping_), continuous_(o.continuous_) {}

    // Sleep and continuous detection are kept for the game to set and read; overlaps are
    // tested exactly every step whatever they say.
    void Sleep() { sleeping_ = true; }
    void WakeUp() { sleeping_ = false; }
    bool IsSleeping() const { return sleeping_; }
    void SetContinuous(bool on) { continuous_ = on; }
    bool IsContinuous() const { return continuous_; }
    uint32_t Id() const { return id_; }

  protected:
    void OnAttach() override;
    void OnDetach() override;

  private:
    friend class Collider;
    void RefreshColliders();
    bool sleeping_ = false;
    bool continuous_ = false;
    bool detaching_ = false;
    uint32_t id_ = 0;
};

}  // namespace wm
