#pragma once
// The animation controllers of the scene: the short notice that slides in and out, the
// camera's slow drift in the menus, and the gentle pulse of food items.
#include <memory>

#include "platform/ui/animator.hpp"

namespace wm {

// Trigger "Show": slides the notice down from above the top edge, holds it, slides it back.
// Works on a UIRect anchored at the top centre; the notice's texts fade with it.
std::shared_ptr<const AnimatorController> NoticeController();
// Loops a slow figure-eight around the origin (used while the camera has no target).
std::shared_ptr<const AnimatorController> CameraIdleController();
// Loops a soft swell of the item's sprites, paced by the "StartSpeed" and "LoopOffset" floats.
std::shared_ptr<const AnimatorController> FoodPulseController();

}  // namespace wm
