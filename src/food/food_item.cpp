/*
 * Reads and rewrites a food item through its chain of first children. Kind comes from the root's
 * name, but corpse pieces are recognised by their depth, so that test still holds after a rename.
 * The swallow mark is a tag on the innermost object alone.
 */
#include "food/food_item.hpp"

namespace wm::food_item {

// Needs a real item: unlike the helpers below, it does not check for null.
Kind KindOf(const SceneObject* item) {
    const std::string& n = item->Name();
    if (n == kFood) return Kind::Food;
    if (n == kCorpse) return Kind::Corpse;
    if (n == kCoin) return Kind::Coin;
    if (n == "ZoomOut") return Kind::ZoomOut;
    if (n == "MagnetFood") return Kind::MagnetFood;
    if (n == "SpeedBoost") return Kind::SpeedBoost;
    if (n == "MultiplyPoint") return Kind::MultiplyPoint;
    return Kind::Other;
}

SceneObject* Body(const SceneObject* item) {
    return item && item->ChildCount() > 0 ? item->GetChild(0) : nullptr;
}

bool IsCorpsePiece(const SceneObject* item) {
    const SceneObject* body = Body(item);
    return body && body->ChildCount() > 0;
}

SceneObject* Innermost(const SceneObject* item) {
    SceneObject* body = Body(item);
    if (!body) return nullptr;
    return body->ChildCount() > 0 ? body->GetChild(0) : body;
}

void ApplyTag(SceneObject* item, std::string_view tag) {
    if (!item) return;
    item->SetTag(tag);
    if (SceneObject* body = Body(item)) {
        body->SetTag(tag);
        if (body->ChildCount() > 0) body->GetChild(0)->SetTag(tag);
    }
}

void ApplyName(SceneObject* item, std::string_view name) {
    if (!item) return;
    item->SetName(name);
    if (SceneObject* body = Body(item)) {
        body->SetName(name);
        if (body->ChildCount() > 0) body->GetChild(0)->SetName(name);
    }
}

void MarkSwallowed(SceneObject* item) {
    // The root keeps its own tag; an item without a body is left unmarked and never counts as
    // swallowed.
    if (SceneObject* inner = Innermost(item)) inner->SetTag(kSwallowedTag);
}

bool IsSwallowed(const SceneObject* item) {
    const SceneObject* inner = Innermost(item);
    return inner && inner->CompareTag(kSwallowedTag);
}

void ResetForPool(SceneObject* item) {
    // A potion or coin has no inner object, so it goes back as plain "Food".
    ApplyName(item, IsCorpsePiece(item) ? kCorpse : kFood);
    ApplyTag(item, kTag);
}

}  // namespace wm::food_item
