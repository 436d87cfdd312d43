#pragma once
// One food item being swallowed by a worm: pulled into the mouth and shrunk over a quarter
// of a second.
#include "platform/scene/ref.hpp"
#include "platform/scene/scene_object.hpp"

namespace wm {

struct FoodConsume {
    Ref<SceneObject> Food;  // the item's root object
    float Tick = 0;         // 0 .. 1
    float DSize = 0;        // x of the item's first child's scale when it was eaten
};

}  // namespace wm
