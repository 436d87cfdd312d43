// The head's trigger: food it touches is eaten; bodies and the border are what kills.
#include "platform/physics/collider.hpp"
#include "platform/scene/scene_object.hpp"
#include "worm/worm.hpp"

namespace wm {

void Worm::OnTriggerStay(Collider& Col) {
    if (!Initialized || !Visible) return;
    SceneObject* o = Col.object();
    SceneObject* parent = o->Parent();
    if (o->CompareTag("Food") || (parent && parent->CompareTag("Food"))) {
        if (parent) ConsumeFood(parent);
    }
    if (SpawnTime < 3) return;
    if (!o->CompareTag("Border") && !o->CompareTag("Tail")) return;
}

void Worm::SpawnDeathFood() {}
void Worm::DeathWithoutFood() {}
void Worm::AddKill() {}

}  // namespace wm
