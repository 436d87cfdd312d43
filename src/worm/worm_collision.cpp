// The head's trigger: food it touches is eaten; the fatal half (bodies, border) arrives with
// the collision work.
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
    // Deaths by bodies and the border are decided here once collisions are built.
}

// Until deaths exist a worm that would die simply lives on.
void Worm::SpawnDeathFood() {}
void Worm::DeathWithoutFood() {}
void Worm::AddKill() {}

}  // namespace wm
