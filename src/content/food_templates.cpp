#include "content/food_templates.hpp"

#include <memory>
#include <utility>

#include "content/animations.hpp"
#include "content/food_art.hpp"
#include "content/sprite_part.hpp"
#include "content/tuning.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collider_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_text.hpp"

namespace wm {

namespace {

// The theme's picture at a corpse piece's heart, as a share of a food item's picture.
constexpr float kCorpseHeart = 0.55f;

// Every part of an item carries the item's name, the tag "Food" and the food layer.
SceneObject* FoodPart(Scene& scene, SceneObject* parent, const char* name) {
    SceneObject* o = scene.CreateObject(name, parent);
    o->SetTag("Food");
    o->SetLayer(scene.physics().layers().NameToLayer("Food"));
    return o;
}

SceneObject* ItemRoot(Scene& scene, SceneObject* holder, const char* name) {
    SceneObject* root = FoodPart(scene, holder, name);
    root->AddComponent<Animator>()->SetController(FoodPulseController());
    return root;
}

}  // namespace

MaterialPtr MakeFoodMaterial() {
    auto glow = std::make_shared<Material>();
    glow->name = "FoodGlow";
    return glow;
}

SceneObject* BuildFoodTemplate(Scene& scene, SceneObject* holder, SpritePtr sprite,
                               const MaterialPtr& material) {
    SceneObject* root = ItemRoot(scene, holder, "Food");
    SceneObject* body = FoodPart(scene, root, "Food");
    body->SetLocalScale(tuning::kFoodScale);
    // Above corpse pieces: a dead worm's coin lies on its body.
    AddSprite(body, std::move(sprite), tuning::kLayerFood, 2, material);
    // Half the drawn orb's body: a head eats what it visibly touches.
    body->AddComponent<CircleCollider>()->SetRadius(0.3f);
    return root;
}

// A corpse piece is a bead in the dead worm's colour (the grandchild, tinted when the piece
// is laid down) with the theme's picture small at its heart (the body, which the field
// dresses with the theme like any food).
SceneObject* BuildCorpseTemplate(Scene& scene, SceneObject* holder, SpritePtr bead,
                                 const MaterialPtr& material) {
    SceneObject* root = ItemRoot(scene, holder, "Corpse");
    SceneObject* body = FoodPart(scene, root, "Corpse");
    body->SetLocalScale(tuning::kFoodScale);
    body->AddComponent<CircleCollider>()->SetRadius(0.35f);
    SpriteRenderer* heart = AddSprite(body, nullptr, tuning::kLayerFood, 1, material);
    heart->SetSize(Vec2{1, 1} * (kFoodSpriteSize * kCorpseHeart));
    SceneObject* glow = FoodPart(scene, body, "Corpse");
    glow->SetLocalScale(1.5f);
    AddSprite(glow, std::move(bead), tuning::kLayerFood, 0, material);
    return root;
}

SceneObject* BuildPointsMarkerTemplate(Scene& scene, SceneObject* holder) {
    SceneObject* m = scene.CreateObject("Points", holder);
    auto* r = m->AddComponent<UIRect>();
    r->SetAnchor({0, 0});
    r->SetSizeDelta({140, 40});
    auto* t = m->AddComponent<UIText>();
    t->SetFontSize(24);
    t->SetBold(true);
    t->SetShadow(true);
    return m;
}

}  // namespace wm
