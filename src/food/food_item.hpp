#pragma once
// One food item as the food field builds it, and the one place that reads or changes its
// layout. Every user (the field, the pools, a swallowing worm) goes through these.
//
//   item        the root: placed, pooled, named after its kind, tagged "Food"
//     body      child 0: the item's size as its local scale, its sprite and its collider
//       inner   only for a corpse piece: a child of the body with the piece's picture and
//               collider
//
// The name on the root, the body and the inner object says the kind. A worm that swallows an
// item marks it by tagging the object its head touched (the inner one, else the body)
// "Untagged"; the field clears the mark when the item goes back to its pool.
#include <string_view>

#include "platform/scene/scene_object.hpp"

namespace wm::food_item {

inline constexpr std::string_view kFood = "Food", kCorpse = "Corpse", kCoin = "Coin";
inline constexpr std::string_view kTag = "Food", kSwallowedTag = "Untagged";

enum class Kind { Food, Corpse, Coin, ZoomOut, MagnetFood, SpeedBoost, MultiplyPoint, Other };

// The item's kind by its name; a name none of the game's potions carry is Other.
Kind KindOf(const SceneObject* item);

SceneObject* Body(const SceneObject* item);
// A corpse piece is the only kind whose body has a child of its own.
bool IsCorpsePiece(const SceneObject* item);
// The object whose collider heads touch: a corpse piece's inner object, else the body.
SceneObject* Innermost(const SceneObject* item);

// Sets the tag (name) of the item, its body and, when the body has a child, its first child.
void ApplyTag(SceneObject* item, std::string_view tag);
void ApplyName(SceneObject* item, std::string_view name);

void MarkSwallowed(SceneObject* item);
// Still marked by the worm that swallows it: the field has not taken it back meanwhile.
bool IsSwallowed(const SceneObject* item);
// Named for the pool it goes to ("Corpse" for a corpse piece, else "Food") and tagged
// "Food", which also clears the swallow mark.
void ResetForPool(SceneObject* item);

}  // namespace wm::food_item
