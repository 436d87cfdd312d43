#include "content/food_content.hpp"

#include <memory>

#include "content/animations.hpp"
#include "content/tuning.hpp"
#include "food/food_manager.hpp"
#include "meta/game_manager.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collider_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_text.hpp"

namespace wm {

namespace {
// The largest item scale; the smallest is two thirds of it (measured by the field).
constexpr float kFoodScale = 0.36f;

// Every part of an item carries the item's name, the tag "Food" and the food layer.
SceneObject* FoodPart(Scene& scene, SceneObject* parent, const char* name, int layer) {
    SceneObject* o = scene.CreateObject(name, parent);
    o->SetTag("Food");
    o->SetLayer(layer);
    return o;
}

SceneObject* ItemRoot(Scene& scene, SceneObject* holder, const char* name, int layer) {
    SceneObject* root = FoodPart(scene, holder, name, layer);
    root->AddComponent<Animator>()->SetController(FoodPulseController());
    return root;
}

void AddBody(SceneObject* o, SpritePtr sprite, const MaterialPtr& mat) {
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SetSprite(std::move(sprite));
    r->SetSortingLayer(tuning::kLayerFood);
    r->SetMaterial(mat);
}

SceneObject* FoodTemplate(Scene& scene, SceneObject* holder, const FoodArt& art, int layer,
                          const MaterialPtr& mat) {
    SceneObject* root = ItemRoot(scene, holder, "Food", layer);
    SceneObject* body = FoodPart(scene, root, "Food", layer);
    body->SetLocalScale(kFoodScale);
    AddBody(body, art.orbs.front(), mat);
    // Half the drawn orb's body: a head eats what it visibly touches.
    body->AddComponent<CircleCollider>()->SetRadius(0.3f);
    return root;
}

// Corpse pieces glow a little larger than food; their picture sits on a grandchild.
SceneObject* CorpseTemplate(Scene& scene, SceneObject* holder, SpritePtr sprite, int layer,
                            const MaterialPtr& mat) {
    SceneObject* root = ItemRoot(scene, holder, "Corpse", layer);
    SceneObject* body = FoodPart(scene, root, "Corpse", layer);
    body->SetLocalScale(kFoodScale);
    body->AddComponent<CircleCollider>()->SetRadius(0.35f);
    SceneObject* glow = FoodPart(scene, body, "Corpse", layer);
    glow->SetLocalScale(1.5f);
    AddBody(glow, std::move(sprite), mat);
    return root;
}

SceneObject* MarkerTemplate(Scene& scene, SceneObject* holder) {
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
}  // namespace

FoodArt SetUpFoodContent(Scene& scene, RenderBackend& backend, SceneObject* templates,
                         FoodManager& food, Game_Manager& game) {
    FoodArt art = MakeFoodArt(backend);
    int layer = scene.physics().layers().NameToLayer("Food");
    auto glow = std::make_shared<Material>();
    glow->name = "FoodGlow";

    food.FoodPref = FoodTemplate(scene, templates, art, layer, glow);
    food.CoinImage = art.coin;
    food.Potions = {{"MagnetFood", art.magnet},
                    {"SpeedBoost", art.speed},
                    {"ZoomOut", art.zoom},
                    {"MultiplyPoint", art.multiply}};
    food.FoodConsumePointPref = MarkerTemplate(scene, templates);
    food.FoodConsumePointGradient = Gradient({{0.0f, Color::Rgb(0xfff27a)},
                                              {0.35f, Color::Rgb(0xffb347)},
                                              {0.7f, Color::Rgb(0xff6fd8)},
                                              {1.0f, Color::Rgb(0x7ae7ff)}});

    auto orbs = std::make_shared<FoodTheme>();
    orbs->Sprites = art.orbs;
    orbs->Corpse = CorpseTemplate(scene, templates, art.orbs.back(), layer, glow);
    orbs->Thumbnail = art.orbThumbnail;
    orbs->Material = glow;
    auto stars = std::make_shared<FoodTheme>();
    stars->Sprites = art.stars;
    stars->Corpse = CorpseTemplate(scene, templates, art.stars.back(), layer, glow);
    stars->Thumbnail = art.starThumbnail;
    stars->Material = glow;
    game.FoodThemes = {orbs, stars};
    game.CurrentFoodType = 0;
    return art;
}

}  // namespace wm
