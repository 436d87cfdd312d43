/*
 * Paints the food pictures, builds the templates that show them and hands both to the food manager
 * and the controller. One FoodArt supplies the plain food template, the coin, the potions and both
 * themes, and a single glow material is shared by the food template, the two corpse templates and
 * the themes. The art is also returned, so the caller can reuse the same sprites.
 */
#include "content/food_content.hpp"

#include <memory>

#include "content/food_templates.hpp"
#include "food/food_manager.hpp"
#include "meta/game_manager.hpp"

namespace wm {

FoodArt SetUpFoodContent(Scene& scene, RenderBackend& backend, SceneObject* templates,
                         FoodManager& food, Game_Manager& game) {
    FoodArt art = MakeFoodArt(backend);
    MaterialPtr glow = MakeFoodMaterial();

    food.FoodPref = BuildFoodTemplate(scene, templates, art.orbs.front(), glow);
    food.CoinImage = art.coin;
    food.Potions = {{"MagnetFood", art.magnet},
                    {"SpeedBoost", art.speed},
                    {"ZoomOut", art.zoom},
                    {"MultiplyPoint", art.multiply}};
    food.FoodConsumePointPref = BuildPointsMarkerTemplate(scene, templates);
    food.FoodConsumePointGradient = Gradient({{0.0f, Color::Rgb(0xfff27a)},
                                              {0.35f, Color::Rgb(0xffb347)},
                                              {0.7f, Color::Rgb(0xff6fd8)},
                                              {1.0f, Color::Rgb(0x7ae7ff)}});

    auto orbs = std::make_shared<FoodTheme>();
    orbs->Sprites = art.orbs;
    orbs->Corpse = BuildCorpseTemplate(scene, templates, art.corpseBead, glow);
    orbs->Thumbnail = art.orbThumbnail;
    orbs->Material = glow;
    orbs->Name = "Glow Orbs";
    auto stars = std::make_shared<FoodTheme>();
    stars->Sprites = art.stars;
    stars->Corpse = BuildCorpseTemplate(scene, templates, art.corpseBead, glow);
    stars->Thumbnail = art.starThumbnail;
    stars->Material = glow;
    stars->Name = "Star Candy";
    game.FoodThemes = {orbs, stars};
    // Theme 0 is the orbs, which matches the picture the food template was built with above.
    game.gameData.CurrentFoodType = 0;
    return art;
}

}  // namespace wm
