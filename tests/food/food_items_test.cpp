/*
 * Checks single food items: their size, value, name, look and pooling. The Spawn calls take an
 * idle object from the matching pool or make a new one, and list it in Foods or, for misc items,
 * coins and corpses, in MiscFood. UnuseFood reverses this, taking the item off its list and
 * parking it under its pool, or destroying it when the pool is full. The first new object also
 * sets the size range that GetFoodValue later turns into points, so sizes and values depend on
 * what was spawned first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "content/tuning.hpp"
#include "support/food_fixture.hpp"

namespace wm {
namespace {

class FoodItemsTest : public test::FoodFixture {};

TEST_F(FoodItemsTest, TheFirstNewObjectMeasuresTheSizeRangeOnce) {
    struct Case {
        const char* first;
        float minSize;
    };
    const Case cases[] = {{"food", tuning::kFoodScale / 1.5f},
                          {"corpse", tuning::kFoodScale * 0.5f},
                          {"coin", tuning::kFoodScale * 0.5f}};
    std::map<std::string, std::function<void()>> spawn = {
        {"food", [&] { fm->SpawnFood({}, FoodType::Default); }},
        {"corpse", [&] { fm->SpawnCorpse({}); }},
        {"coin", [&] { fm->SpawnCoin({}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        // Zero sizes mean the range is not measured yet. Exit and the frame then clear away the
        // old items, so the spawn below has to make a new object instead of reusing one. Plain
        // food sets the minimum to two thirds of the scale, the other two kinds to half of it.
        fm->DefaultFoodSize = 0;
        fm->FoodMinSize = 0;
        fm->Exit();
        ts.Frame();
        spawn[c.first]();
        EXPECT_FLOAT_EQ(fm->DefaultFoodSize, tuning::kFoodScale);
        EXPECT_FLOAT_EQ(fm->FoodMinSize, c.minSize);
        // Later new objects of any kind leave the range alone.
        for (auto& [name, fn] : spawn) fn();
        EXPECT_FLOAT_EQ(fm->FoodMinSize, c.minSize);
    }
}

TEST_F(FoodItemsTest, KindsGetTheirNamesTagsListsAndLooks) {
    SceneObject* food = fm->SpawnFood({1, 2, 0}, FoodType::Default);
    SceneObject* misc = fm->SpawnFood({3, 4, 0}, FoodType::Misc);
    SceneObject* corpse = fm->SpawnCorpse({5, 6, 0});
    fm->SpawnCoin({7, 8, 0});
    SceneObject* coin = fm->MiscFood.back().get();

    struct Case {
        SceneObject* item;
        const char* name;
        bool inFoods;
    };
    // The misc item has a null name here, so its name goes unchecked while its tag, list and
    // animation values are still tested.
    for (const Case& c : {Case{food, "Food", true}, Case{corpse, "Corpse", false},
                          Case{coin, "Coin", false}, Case{misc, nullptr, false}}) {
        SCOPED_TRACE(c.item->Name());
        EXPECT_EQ(c.item->Parent(), active);
        EXPECT_EQ(Holds(fm->Foods, c.item), c.inFoods);
        EXPECT_EQ(Holds(fm->MiscFood, c.item), !c.inFoods);
        EXPECT_EQ(c.item->LocalScale(), Vec3::One());
        // Follows the first child down to the deepest object, since the tag and the name have to
        // match at each level and not just on the root.
        for (SceneObject* o = c.item; o; o = o->ChildCount() ? o->GetChild(0) : nullptr) {
            EXPECT_EQ(o->Tag(), "Food");
            if (c.name) {
                EXPECT_EQ(o->Name(), c.name);
            }
        }
        auto* anim = c.item->GetComponent<Animator>();
        EXPECT_GE(anim->GetFloat("StartSpeed"), 1);
        EXPECT_LE(anim->GetFloat("StartSpeed"), 4);
        EXPECT_GE(anim->GetFloat("LoopOffset"), 0);
        EXPECT_LE(anim->GetFloat("LoopOffset"), 1);
    }
    EXPECT_EQ(corpse->GetChild(0)->GetChild(0)->Name(), "Corpse");
    EXPECT_EQ(food->Position(), Vec3(1, 2, 0));
    EXPECT_EQ(SpriteOf(coin), coinSprite);
    EXPECT_FLOAT_EQ(Size(coin), fm->DefaultFoodSize);
    for (SceneObject* themed : {food, misc, corpse}) {
        SpritePtr s = SpriteOf(themed);
        EXPECT_TRUE(s == theme->Sprites[0] || s == theme->Sprites[1]);
    }
}

TEST_F(FoodItemsTest, ValuesGrowFromSixteenToFortyWithSize) {
    SceneObject* food = fm->SpawnFood({}, FoodType::Default);
    const float lo = fm->FoodMinSize, hi = fm->DefaultFoodSize;
    struct Case {
        float size;
        int value;
    };
    // The value is 16 + 24 * t, with t the position within the range, and the fraction is cut off.
    // 0.55 gives 29.2, so 29; 0.99 gives 39.76, so 39, where rounding would give 40.
    for (const Case& c : {Case{lo, 16}, Case{hi, 40}, Case{lo + (hi - lo) * 0.55f, 29},
                          Case{lo + (hi - lo) * 0.99f, 39}}) {
        Body(food)->SetLocalScale(c.size);
        EXPECT_EQ(fm->GetFoodValue(food), c.value) << c.size;
    }
    // A corpse piece's body is worth the minimum whatever its size.
    Body(food)->SetName("Corpse");
    EXPECT_EQ(fm->GetFoodValue(food), 16);

    for (int i = 0; i < 300; ++i) {
        SceneObject* f = fm->SpawnFood({}, FoodType::Default);
        EXPECT_GE(Size(f), lo);
        EXPECT_LE(Size(f), hi);
        int v = fm->GetFoodValue(f);
        EXPECT_GE(v, 16);
        EXPECT_LE(v, 40);
    }
    // An unmeasured range values everything at the minimum instead of dividing by zero.
    fm->DefaultFoodSize = fm->FoodMinSize = 0;
    EXPECT_EQ(fm->GetFoodValue(fm->Foods.back().get()), 16);
}

TEST_F(FoodItemsTest, ItemsLeavingPlayReturnToTheirPoolAndComeBack) {
    SceneObject* food = fm->SpawnFood({1, 1, 0}, FoodType::Default);
    SceneObject* potion = fm->SpawnFood({2, 2, 0}, FoodType::Misc);
    // The name is changed by hand to show that the pool resets it. Without that reset, a reused
    // object would start out with the name of its former kind.
    FoodManager::ApplyFoodName(potion, "SpeedBoost");
    SceneObject* corpse = fm->SpawnCorpse({3, 3, 0});
    struct Case {
        SceneObject* item;
        SceneObject* pool;
        const char* name;
    };
    for (const Case& c : {Case{food, idleFood, "Food"}, Case{potion, idleFood, "Food"},
                          Case{corpse, idleCorpse, "Corpse"}}) {
        Vec3 at = c.item->Position();
        fm->UnuseFood(c.item);
        EXPECT_EQ(c.item->Parent(), c.pool);
        EXPECT_EQ(c.item->Name(), c.name);
        EXPECT_EQ(Body(c.item)->Name(), c.name);
        EXPECT_EQ(c.item->Tag(), "Food");
        EXPECT_EQ(c.item->Position(), at);
        EXPECT_FALSE(Holds(fm->Foods, c.item));
        EXPECT_FALSE(Holds(fm->MiscFood, c.item));
    }
    EXPECT_FALSE(food->ActiveInHierarchy());

    // Reuse takes the first idle object of the right pool.
    EXPECT_EQ(fm->SpawnFood({9, 9, 0}, FoodType::Default), food);
    EXPECT_EQ(food->Position(), Vec3(9, 9, 0));
    EXPECT_EQ(food->Parent(), active);
    fm->SpawnCoin({});
    EXPECT_EQ(fm->MiscFood.back(), potion);
    EXPECT_EQ(potion->Name(), "Coin");
    EXPECT_EQ(fm->SpawnCorpse({}), corpse);
}

TEST_F(FoodItemsTest, FullPoolsDestroyInsteadOfGrowing) {
    struct Case {
        std::function<SceneObject*()> spawn;
        SceneObject* pool;
    };
    const Case cases[] = {
        {[&] { return fm->SpawnFood({}, FoodType::Default); }, idleFood},
        {[&] { return fm->SpawnCorpse({}); }, idleCorpse},
    };
    for (const Case& c : cases) {
        std::vector<SceneObject*> items;
        // All 301 items must be out at once. Releasing each before the next spawn would reuse a
        // single object and never fill the pool, which holds 300; the last one released finds it
        // full and is destroyed.
        for (int i = 0; i < 301; ++i) items.push_back(c.spawn());
        for (SceneObject* it : items) fm->UnuseFood(it);
        EXPECT_EQ(c.pool->ChildCount(), 300);
        EXPECT_TRUE(fm->Foods.empty());
        EXPECT_TRUE(fm->MiscFood.empty());
        Ref<SceneObject> last = items.back();
        ts.Frame();
        EXPECT_FALSE(last);
        EXPECT_EQ(c.pool->ChildCount(), 300);
    }
}

TEST_F(FoodItemsTest, TakingOutANoneItemDropsDestroyedEntries) {
    SceneObject* a = fm->SpawnFood({}, FoodType::Default);
    SceneObject* b = fm->SpawnFood({}, FoodType::Misc);
    SceneObject* keep = fm->SpawnFood({}, FoodType::Default);
    ts->Destroy(a);
    ts->Destroy(b);
    // The destroyed objects disappear only when the frame runs, which leaves dead entries in both
    // lists. The call with null then sweeps them out and keeps the living one.
    ts.Frame();
    fm->UnuseFood(nullptr);
    ASSERT_EQ(fm->Foods.size(), 1u);
    EXPECT_EQ(fm->Foods[0], keep);
    EXPECT_TRUE(fm->MiscFood.empty());
}

TEST_F(FoodItemsTest, PotionsComeOneCallInTwentyWithTheLastKindDoubled) {
    std::map<std::string, int> seen;
    const int calls = 40000;
    for (int i = 0; i < calls; ++i)
        if (const Potion* p = fm->GetRandomPotion()) ++seen[p->Name];
    // 2000 potions expected: 400 for each of the first three kinds and 800 for the last.
    EXPECT_NEAR(seen["MagnetFood"], 400, 100);
    EXPECT_NEAR(seen["SpeedBoost"], 400, 100);
    EXPECT_NEAR(seen["ZoomOut"], 400, 100);
    EXPECT_NEAR(seen["MultiplyPoint"], 800, 150);

    fm->Potions.clear();
    // With the potion chance at one in twenty, 200 calls would almost surely reach the pick from
    // the empty list, which must give null.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(fm->GetRandomPotion(), nullptr);
}

TEST_F(FoodItemsTest, TheLastThemeSpriteComesTwiceAsOften) {
    std::map<SpritePtr, int> seen;
    for (int i = 0; i < 3000; ++i) {
        SceneObject* f = fm->SpawnFood({}, FoodType::Default);
        ++seen[SpriteOf(f)];
        // Returning the item each time keeps a single object in use, so the counts also show that
        // a reused object draws its sprite anew.
        fm->UnuseFood(f);
    }
    // Two sprites with the last counted twice make three shares of 1000.
    EXPECT_NEAR(seen[theme->Sprites[0]], 1000, 120);
    EXPECT_NEAR(seen[theme->Sprites[1]], 2000, 120);
}

TEST_F(FoodItemsTest, MissingThemesLeaveTheSpriteAlone) {
    theme->Sprites.clear();
    SceneObject* f = fm->SpawnFood({}, FoodType::Default);
    EXPECT_EQ(SpriteOf(f), nullptr);
    // An index past the last theme still lets plain food spawn, unlike corpses.
    gm->gameData.CurrentFoodType = 3;
    EXPECT_NE(fm->SpawnFood({}, FoodType::Default), nullptr);
    // No theme means no corpse template: nothing can be made while the corpse pool is empty.
    EXPECT_EQ(fm->SpawnCorpse({}), nullptr);
}

}  // namespace
}  // namespace wm
