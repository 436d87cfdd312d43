#pragma once
// The food of a match: laid out lazily in group cells around the player's view and recycled
// as the player moves; food items, corpse pieces, coins and potions with their two pools; the
// floating points markers; the ordering of the lists; the food map.
#include <functional>
#include <string_view>
#include <vector>

#include "food/food_grid.hpp"
#include "food/food_records.hpp"
#include "platform/math/curve.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/scene_object.hpp"

namespace wm {

class Random;

// One floating "+" marker of eaten points.
struct FoodConsumePoint {
    Ref<SceneObject> Origin;  // the head of the worm whose points these are
    float Tick = 0;
    float Speed = 1;
    Ref<SceneObject> Render;
    Vec3 Dir;
    FoodConsumePoint(SceneObject* origin, SceneObject* render, Random& rng);
};

class FoodManager final : public Cloneable<FoodManager> {
  public:
    int FoodCount = 0;
    int GroupCount = 0;
    Ref<Camera> Cam;
    // The food theme the player has chosen, looked up whenever an item is made (the
    // application controller provides it; none: items keep the template's look).
    std::function<const FoodTheme*()> SelectedTheme;
    // The layout for no player, as for a worm of length 0 (the scene sets it from the growth
    // tables).
    FoodGrid NoPlayerGrid{4, 10};
    // The layout for the player (its head object) at its current length, asked whenever an
    // area is filled; the scene provides it from the growth tables.
    std::function<FoodGrid(const SceneObject& player)> GridForPlayer;
    Ref<SceneObject> FoodPref;
    Ref<SceneObject> FoodMarkerPref;
    Ref<SceneObject> FoodConsumePointPref;
    Ref<SceneObject> WormDeathMarkPref;
    Ref<SceneObject> ActiveFoodParent;
    Ref<SceneObject> InactiveFoodParent;
    Ref<SceneObject> InactiveCorpseParent;
    Ref<SceneObject> FoodConsumePointParent;
    Ref<SceneObject> FoodMap;
    SpritePtr CoinImage;
    Ref<BoxCollider> ViewportCol;
    std::vector<Potion> Potions;
    Gradient FoodConsumePointGradient;
    float AreaSize = 300;
    float FoodMinSize = 0;
    Ref<SceneObject> Player;
    float SpawnPadding = 0.2f;
    float DefaultFoodSize = 0;
    float MapUpdateTick = 0;
    Vec3 LatestPos;
    std::vector<Ref<SceneObject>> Foods;
    std::vector<Ref<SceneObject>> MiscFood;
    std::vector<Vec2> FoodGroups;
    std::vector<FoodConsumePoint> ConsumePoints;
    int SortCount = 0;

    // --- the field (food_field.cpp) ---
    void Play();
    void Exit();
    Vec2 GetCameraViewport(float x, float y) const;
    void SpawnFoodArea(Vec2 Start, Vec2 End);
    void UpdateFoods(Vec3 newPos);
    void DestroyFoodArea();
    void OnUpdate() override;

    // --- items (food_items.cpp) ---
    SceneObject* SpawnFood(Vec3 SpawnPos, FoodType type);
    SceneObject* SpawnCorpse(Vec3 SpawnPos);
    void SpawnCoin(Vec3 SpawnPos);
    void UnuseFood(SceneObject* Food);
    int GetFoodValue(SceneObject* Food) const;
    static void ApplyFoodTag(SceneObject* food, std::string_view tag);
    static void ApplyFoodName(SceneObject* food, std::string_view name);
    const Potion* GetRandomPotion();

    // --- eaten food and markers (eaten_food.cpp) ---
    void ConsumeFood(SceneObject* Food);
    void AddConsumePoint(SceneObject* origin, int Count);
    void MoveConsumePoints();

    // --- ordering (food_sort.cpp) ---
    void SortFood(Vec3 CurPos);

    // --- food map (food_map.cpp) ---
    void UpdateFoodMap();
    void ShowDeathMark(Vec3 WorldPos);
    // Where a world point shows on a map `w` units wide, from the map's centre.
    Vec2 MapPoint(Vec3 world, float w) const;
    int MapDotCount() const;     // the dots made so far
    int DeathMarkCount() const;  // the death marks on show

    // --- helpers ---
    // How finely to lay out the view: for the player's length, or for none.
    FoodGrid PlayerGrid() const {
        const SceneObject* p = Player.get();
        return p && GridForPlayer ? GridForPlayer(*p) : NoPlayerGrid;
    }
    const FoodTheme* CurrentTheme() const { return SelectedTheme ? SelectedTheme() : nullptr; }
};

}  // namespace wm
