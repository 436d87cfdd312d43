/*
 * Builds one holder object for the potion bars and the food map and ties its active state to the
 * arena's playing flag. The builder sets that state once, and from then on a component on the
 * canvas compares the two at each update.
 */
#include "content/match_hud.hpp"

#include "arena/worm_manager.hpp"
#include "content/food_map_ui.hpp"
#include "content/potion_ui.hpp"
#include "food/food_manager.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/ui_rect.hpp"

namespace wm {

void MatchHudVisibility::OnUpdate() {
    SceneObject* h = hud.get();
    const WormManager* a = arena.get();
    if (!h || !a) return;
    if (h->ActiveSelf() != a->playing) h->SetActive(a->playing);
}

SceneObject* BuildMatchHud(Scene& scene, SceneObject* canvas, SceneObject* templates,
                           RenderBackend& backend, const FoodArt& foodArt, WormManager& arena,
                           FoodManager& food) {
    SceneObject* hud = scene.CreateObject("MatchHud", canvas);
    auto* r = hud->AddComponent<UIRect>();
    r->SetAnchors({0, 0}, {1, 1});
    r->SetSizeDelta({0, 0});
    r->SetAnchoredPosition({0, 0});
    BuildPotionPanel(scene, hud, backend, foodArt, arena.potionBars);
    BuildFoodMap(scene, hud, templates, backend, food);
    hud->SetActive(arena.playing);

    // On the canvas rather than on the holder, so that hiding the overlay does not touch the
    // object that has to show it again.
    auto* visibility = canvas->AddComponent<MatchHudVisibility>();
    visibility->arena = &arena;
    visibility->hud = hud;
    return hud;
}

}  // namespace wm
