#pragma once
// The match's notice banner (a kill, the top ten, a coin, a mission): a tinted pill near the
// top of the screen that pops open, holds and closes again.
#include <memory>

#include "content/menu_art.hpp"
#include "platform/ui/animator.hpp"

namespace wm {

class Scene;
class SceneObject;
class InGameNotification;

// Trigger "Open": pops the banner open, holds it, closes it and raises "Hide".
std::shared_ptr<const AnimatorController> NotificationController();

InGameNotification* BuildNotificationBanner(Scene& scene, SceneObject* parent, const MenuArt& art);

}  // namespace wm
