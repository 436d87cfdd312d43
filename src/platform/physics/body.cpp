/*
 * Has the colliders at and below the object look up their body again when this one comes or goes.
 */
#include "platform/physics/body.hpp"

#include <vector>

#include "platform/physics/collider.hpp"
#include "platform/physics/collider_system.hpp"
#include "platform/scene/scene.hpp"

namespace wm {

void KinematicBody::OnAttach() {
    id_ = scene().physics().NewBodyId();
    RefreshColliders();
}

void KinematicBody::OnDetach() {
    // Set before the refresh, so that AttachedBody skips this body.
    detaching_ = true;
    RefreshColliders();
}

void KinematicBody::RefreshColliders() {
    std::vector<Collider*> cs;
    object()->GetComponentsInChildren(cs, true);
    for (Collider* c : cs) c->RefreshBody();
}

}  // namespace wm
