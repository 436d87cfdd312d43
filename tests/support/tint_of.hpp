#pragma once
// The tint a sprite wears through its renderer's property set ("_TintColor"), if any.
#include <optional>

#include "platform/math/color.hpp"
#include "platform/render/property_set.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/scene_object.hpp"

namespace wm::test {

inline std::optional<Color> TintOf(const SceneObject* o) {
    PropertySet p;
    o->GetComponent<SpriteRenderer>()->GetPropertyBlock(p);
    return p.GetColor("_TintColor");
}

}  // namespace wm::test
