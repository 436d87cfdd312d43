// Food items: made from the templates or taken from the two idle pools, sized, animated,
// named and tagged by kind, valued, and returned to their pool when they leave play.
#include <algorithm>

#include "food/food_item.hpp"
#include "food/food_manager.hpp"
#include "platform/math/scalar.hpp"
#include "platform/random/random.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/animator.hpp"

namespace wm {

namespace {

constexpr int kPoolCap = 300;

using food_item::Body;

void EraseRef(std::vector<Ref<SceneObject>>& list, const SceneObject* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

void DropDestroyed(std::vector<Ref<SceneObject>>& list) {
    list.erase(
        std::remove_if(list.begin(), list.end(), [](const Ref<SceneObject>& r) { return !r; }),
        list.end());
}

void SetLook(SceneObject* item, const SpritePtr& sprite) {
    if (auto* sr = item->GetComponentInChildren<SpriteRenderer>(true)) sr->SetSprite(sprite);
}

enum class Measure { Food, Other };

// Takes the pool's first idle object or makes a new copy of the template; the first copy
// ever made decides the size range for the rest of the run.
SceneObject* TakeOrMake(FoodManager& fm, SceneObject* pool, const SceneObject* tmpl, Vec3 pos,
                        Measure measure) {
    SceneObject* active = fm.ActiveFoodParent.get();
    if (!active) return nullptr;
    // Pool children queued for destruction (the pool is emptied by Exit) are not reusable.
    if (SceneObject* idle = pool ? pool->FirstLiveChild() : nullptr) {
        idle->SetParent(active);
        idle->SetPosition(pos);
        return idle;
    }
    if (!tmpl) return nullptr;
    SceneObject* item = fm.scene().Instantiate(*tmpl, active, pos, 0.0f);
    if (fm.DefaultFoodSize == 0) {
        if (const SceneObject* body = Body(item)) {
            fm.DefaultFoodSize = body->LocalScale().x;
            fm.FoodMinSize =
                measure == Measure::Food ? fm.DefaultFoodSize / 1.5f : fm.DefaultFoodSize * 0.5f;
        }
    }
    return item;
}

void Animate(SceneObject* item, Random& rng) {
    // Both values are drawn even without an animator so that the draw sequence is the same.
    float startSpeed = rng.Range(1.0f, 4.0f);
    float loopOffset = rng.Range(0.0f, 1.0f);
    if (auto* anim = item->GetComponent<Animator>()) {
        anim->SetFloat("StartSpeed", startSpeed);
        anim->SetFloat("LoopOffset", loopOffset);
    }
}

// Sizes, animates and skins an item taken for plain food, a potion or a corpse piece.
void Dress(SceneObject* item, const FoodManager& fm, Random& rng) {
    float s = rng.Range(fm.FoodMinSize, fm.DefaultFoodSize);
    if (SceneObject* body = Body(item)) body->SetLocalScale(s);
    Animate(item, rng);
    item->SetLocalScale(1);
    const FoodTheme* theme = fm.CurrentTheme();
    if (!theme || theme->Sprites.empty()) return;
    int n = static_cast<int>(theme->Sprites.size());
    int i = Clamp(rng.Range(0, n + 1), 0, n - 1);
    SetLook(item, theme->Sprites[static_cast<size_t>(i)]);
}

}  // namespace

SceneObject* FoodManager::SpawnFood(Vec3 SpawnPos, FoodType type) {
    SceneObject* item =
        TakeOrMake(*this, InactiveFoodParent.get(), FoodPref.get(), SpawnPos, Measure::Food);
    if (!item) return nullptr;
    Dress(item, *this, scene().random());
    if (type == FoodType::Misc) {
        MiscFood.emplace_back(item);
    } else {
        food_item::ApplyName(item, food_item::kFood);
        Foods.emplace_back(item);
    }
    food_item::ApplyTag(item, food_item::kTag);
    return item;
}

SceneObject* FoodManager::SpawnCorpse(Vec3 SpawnPos) {
    const FoodTheme* theme = CurrentTheme();
    const SceneObject* tmpl = theme ? theme->Corpse.get() : nullptr;
    SceneObject* item =
        TakeOrMake(*this, InactiveCorpseParent.get(), tmpl, SpawnPos, Measure::Other);
    if (!item) return nullptr;
    Dress(item, *this, scene().random());
    MiscFood.emplace_back(item);
    food_item::ApplyName(item, food_item::kCorpse);
    food_item::ApplyTag(item, food_item::kTag);
    return item;
}

void FoodManager::SpawnCoin(Vec3 SpawnPos) {
    SceneObject* item =
        TakeOrMake(*this, InactiveFoodParent.get(), FoodPref.get(), SpawnPos, Measure::Other);
    if (!item) return;
    if (SceneObject* body = Body(item)) body->SetLocalScale(DefaultFoodSize);
    Animate(item, scene().random());
    item->SetLocalScale(1);
    SetLook(item, CoinImage);
    food_item::ApplyTag(item, food_item::kTag);
    food_item::ApplyName(item, food_item::kCoin);
    MiscFood.emplace_back(item);
}

void FoodManager::UnuseFood(SceneObject* Food) {
    if (!Food || Food->DestroyQueued()) {
        // An item already on its way out only needs forgetting.
        if (Food) {
            EraseRef(Foods, Food);
            EraseRef(MiscFood, Food);
        }
        DropDestroyed(Foods);
        DropDestroyed(MiscFood);
        return;
    }
    const bool corpse = food_item::IsCorpsePiece(Food);
    SceneObject* pool = corpse ? InactiveCorpseParent.get() : InactiveFoodParent.get();
    if (std::find(Foods.begin(), Foods.end(), Food) != Foods.end())
        EraseRef(Foods, Food);
    else
        EraseRef(MiscFood, Food);
    if (!pool || pool->ChildCount() >= kPoolCap) {
        scene().Destroy(Food);
        return;
    }
    Food->SetParent(pool);
    food_item::ResetForPool(Food);
}

int FoodManager::GetFoodValue(SceneObject* Food) const {
    const SceneObject* body = Body(Food);
    if (!body) return 16;
    if (body->Name() == food_item::kCorpse) return 16;
    float range = DefaultFoodSize - FoodMinSize;
    // An unmeasured or empty size range gives every item the smallest value.
    if (!(range > 0)) return 16;
    float s = body->LocalScale().x;
    return static_cast<int>((s - FoodMinSize) / range * 24) + 16;
}

void FoodManager::ApplyFoodTag(SceneObject* food, std::string_view tag) {
    food_item::ApplyTag(food, tag);
}

void FoodManager::ApplyFoodName(SceneObject* food, std::string_view name) {
    food_item::ApplyName(food, name);
}

const Potion* FoodManager::GetRandomPotion() {
    Random& rng = scene().random();
    if (rng.Range(0, 20) != 3) return nullptr;
    int n = static_cast<int>(Potions.size());
    if (n == 0) return nullptr;
    return &Potions[static_cast<size_t>(Clamp(rng.Range(0, n + 1), 0, n - 1))];
}

}  // namespace wm
