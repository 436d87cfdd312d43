/*
 * Checks how SortFood orders the two item lists and the cell list by distance from a given point.
 * Each test fills the lists, sorts, and reads the resulting order back as x values, pointers or
 * cells. Order among equals and the removal of destroyed objects are covered too.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/food_fixture.hpp"

namespace wm {
namespace {

class FoodSortTest : public test::FoodFixture {
  protected:
    std::vector<float> Xs(const std::vector<Ref<SceneObject>>& list) const {
        std::vector<float> out;
        for (const auto& r : list) out.push_back(r->Position().x);
        return out;
    }
};

TEST_F(FoodSortTest, EveryListIsOrderedFarthestFirst) {
    // The player's z counts: distances are 3D.
    const Vec3 player{0, 0, -2};
    // Added as 5, 1, 3, so neither the order of adding nor its reverse passes; the cells land at
    // 45, 9 and 27.
    for (float x : {5.0f, 1.0f, 3.0f}) {
        fm->SpawnFood({x, 0, 0}, FoodType::Default);
        fm->SpawnFood({x, 0, 0}, FoodType::Misc);
        fm->FoodGroups.push_back({x * 9, 0});
    }
    fm->SortFood(player);
    EXPECT_EQ(Xs(fm->Foods), (std::vector<float>{5, 3, 1}));
    EXPECT_EQ(Xs(fm->MiscFood), (std::vector<float>{5, 3, 1}));
    EXPECT_EQ(fm->FoodGroups, (std::vector<Vec2>{{45, 0}, {27, 0}, {9, 0}}));
}

TEST_F(FoodSortTest, EqualDistancesSwapOrderAtEveryOrdering) {
    // Both a and b lie 2 units from the origin, a true tie; nearest, at 1, must stay last.
    SceneObject* a = fm->SpawnFood({2, 0, 0}, FoodType::Default);
    SceneObject* b = fm->SpawnFood({0, 2, 0}, FoodType::Default);
    SceneObject* nearest = fm->SpawnFood({1, 0, 0}, FoodType::Default);
    fm->FoodGroups = {{9, 0}, {0, 9}};
    fm->SortFood({});
    EXPECT_EQ(fm->Foods[0], b);
    EXPECT_EQ(fm->Foods[1], a);
    EXPECT_EQ(fm->Foods[2], nearest);
    EXPECT_EQ(fm->FoodGroups, (std::vector<Vec2>{{0, 9}, {9, 0}}));
    fm->SortFood({});
    EXPECT_EQ(fm->Foods[0], a);
    EXPECT_EQ(fm->Foods[1], b);
    EXPECT_EQ(fm->FoodGroups, (std::vector<Vec2>{{9, 0}, {0, 9}}));
}

TEST_F(FoodSortTest, DestroyedItemsAreDropped) {
    SceneObject* gone = fm->SpawnFood({4, 0, 0}, FoodType::Default);
    // The doomed pair sits at x = 4, so a survivor would head its list.
    SceneObject* goneMisc = fm->SpawnCorpse({4, 0, 0});
    fm->SpawnFood({1, 0, 0}, FoodType::Default);
    fm->SpawnFood({1, 0, 0}, FoodType::Misc);
    ts->Destroy(gone);
    ts->Destroy(goneMisc);
    ts.Frame();
    fm->SortFood({});
    EXPECT_EQ(Xs(fm->Foods), std::vector<float>{1});
    EXPECT_EQ(Xs(fm->MiscFood), std::vector<float>{1});
}

}  // namespace
}  // namespace wm
