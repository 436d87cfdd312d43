/*
 * Switches worms between visible and invisible as their tail colliders enter and leave a trigger
 * box. Each path maps the collider to its worm through WormOfTail and tests Visible first, so
 * SetVisible and SetInvisible are called only for a worm in the other state. The overlap query in
 * OnUpdate only shows worms; hiding happens on exit alone.
 */
#include "arena/viewport_worm_checker.hpp"

#include "platform/physics/collider.hpp"
#include "platform/physics/collider_system.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"
#include "worm/worm.hpp"

namespace wm {

Worm* ViewportWormChecker::WormOfTail(Collider& tail) {
    SceneObject* parent = tail.object()->Parent();
    return parent ? parent->GetComponentInChildren<Worm>(true) : nullptr;
}

void ViewportWormChecker::OnTriggerEnter(Collider& other) {
    if (other.object()->CompareTag("Tail")) {
        Worm* w = WormOfTail(other);
        if (w && !w->Visible) w->SetVisible();
    }
    CallTick = 0;
}

void ViewportWormChecker::OnTriggerExit(Collider& other) {
    if (!other.object()->CompareTag("Tail")) return;
    Worm* w = WormOfTail(other);
    if (w && w->Visible) w->SetInvisible();
}

void ViewportWormChecker::OnUpdate() {
    CallTick += scene().time().DeltaTime();
    if (CallTick < 1) return;
    // The trigger can miss a tail that was already inside when the box grew or moved.
    Vec3 p = object()->Position();
    Vec3 s = object()->LocalScale();
    auto hits = scene().physics().OverlapBoxAll(
        p.xy(), {s.x, s.y}, 0, scene().physics().layers().GetMask({"TailCollider"}));
    for (const auto& h : hits) {
        // WormOfTail takes a reference, so a hit without a collider has to be dropped before it is
        // dereferenced.
        if (!h.collider) continue;
        Worm* w = WormOfTail(*h.collider);
        if (w && !w->Visible) w->SetVisible();
    }
}

}  // namespace wm
