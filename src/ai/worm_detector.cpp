// The surroundings detector: it rides on its worm's head.
#include "ai/worm_detector.hpp"

#include "platform/scene/scene_object.hpp"
#include "worm/worm.hpp"

namespace wm {

void WormDetector::OnStart() {}

void WormDetector::OnUpdate() {
    Worm* w = worm.get();
    if (!w) return;
    object()->SetPosition(w->Head()->Position());
    object()->SetLocalScale(w->WormScale);
}

void WormDetector::UpdateNearby() {}
void WormDetector::TriggerUpdate() {}
void WormDetector::UpdateNearbyWorm() {}
SceneObject* WormDetector::GetNearestFood() { return nullptr; }

}  // namespace wm
