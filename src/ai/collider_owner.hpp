#pragma once
// The worm a body collider belongs to: the worm behaviour among the descendants of the
// collider's parent (a tail's parent is its worm's root; a head is a child of it too).
#include "platform/physics/collider.hpp"
#include "platform/scene/scene_object.hpp"
#include "worm/worm.hpp"

namespace wm {

inline Worm* OwnerOf(const SceneObject& colliderObject) {
    const SceneObject* parent = colliderObject.Parent();
    return parent ? parent->GetComponentInChildren<Worm>(true) : nullptr;
}

}  // namespace wm
