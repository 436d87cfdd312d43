/*
 * Checks how the food field is filled, refreshed, trimmed and emptied around the camera. Food
 * grows in clusters on cells 9 units apart, and FoodGroups records the cells already filled, so
 * filling an area again adds no clusters there. Play fills the whole view; after that, a player's
 * movement triggers refreshes that fill only the side moved to, while DestroyFoodArea trims what
 * lies far away. Exit clears the lists at once, but the objects go only when a frame runs, so
 * tests that count objects afterwards call ts.Frame first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "support/food_fixture.hpp"
#include "worm/generation.hpp"

namespace wm {
namespace {

using Cell = std::pair<int, int>;

class FoodFieldTest : public test::FoodFixture {
  protected:
    // A set merges repeated cells, so comparing its size with that of FoodGroups reveals a cell
    // filled twice.
    std::set<Cell> Cells() const {
        std::set<Cell> out;
        for (Vec2 c : fm->FoodGroups) out.insert({static_cast<int>(c.x), static_cast<int>(c.y)});
        return out;
    }
    static std::set<Cell> Grid(std::set<int> xs, std::set<int> ys) {
        std::set<Cell> out;
        for (int x : xs)
            for (int y : ys) out.insert({x, y});
        return out;
    }
};

TEST_F(FoodFieldTest, PlayFillsTheViewCellsOnTheNineUnitGrid) {
    fm->Play();
    // The padded view spans about +-10 by +-5.6 around the camera: cells -9, 0 and 9 each way.
    EXPECT_EQ(Cells(), Grid({-9, 0, 9}, {-9, 0, 9}));
    EXPECT_EQ(fm->FoodGroups.size(), 9u);
    for (Vec2 c : fm->FoodGroups) {
        EXPECT_EQ(std::fmod(c.x, 9.0f), 0.0f);
        EXPECT_EQ(std::fmod(c.y, 9.0f), 0.0f);
    }

    std::map<Cell, int> perCell;
    for (const auto& r : fm->Foods) {
        Vec3 p = r->Position();
        // Items lie at most 3 units from their centre on each axis, less than half a cell, so
        // rounding finds the cell they belong to: x = -11 gives -11 / 9 = -1.22, then -1, then the
        // cell at -9.
        float cx = 9 * std::nearbyint(p.x / 9), cy = 9 * std::nearbyint(p.y / 9);
        EXPECT_LE(std::fabs(p.x - cx), 3.0f);
        EXPECT_LE(std::fabs(p.y - cy), 3.0f);
        EXPECT_EQ(r->Parent(), active);
        ++perCell[{static_cast<int>(cx), static_cast<int>(cy)}];
    }
    // Without a player the field uses the length-0 values: at most 10 items per cell.
    for (const auto& [cell, n] : perCell) {
        EXPECT_TRUE(Cells().count(cell));
        EXPECT_LE(n, 10);
    }
}

TEST_F(FoodFieldTest, ClusterSizesFollowThePlayersLength) {
    struct Case {
        int length;
        int maxPerCell;
        float mean;
    };
    // With a fresh bound before every item the mean is sum over n of prod (G - j) / (G + 1).
    for (const Case& c : {Case{0, 10, 2.85f}, Case{600000, 6, 2.02f}}) {
        SCOPED_TRACE(c.length);
        // Exit also clears Player and FoodGroups, so it must come before the new worm is set;
        // otherwise the second case would find its cells already filled.
        fm->Exit();
        ts.Frame();
        Worm* w = MakeWorm(false);
        w->Length = c.length;
        fm->Player = w->object();
        fm->SpawnFoodArea({-120, -120}, {120, 120});
        std::map<Cell, int> perCell;
        for (const auto& r : fm->Foods) {
            Vec3 p = r->Position();
            ++perCell[{static_cast<int>(9 * std::nearbyint(p.x / 9)),
                       static_cast<int>(9 * std::nearbyint(p.y / 9))}];
        }
        int empty = 0, most = 0;
        for (Vec2 g : fm->FoodGroups) {
            // Indexing the map adds a zero for a cell without items, which is how empty cells get
            // counted.
            int n = perCell[{static_cast<int>(g.x), static_cast<int>(g.y)}];
            empty += n == 0;
            most = std::max(most, n);
        }
        float cells = static_cast<float>(fm->FoodGroups.size());
        // Between -120 and 120 lie 27 multiples of 9, so the square alone holds 27 * 27 = 729
        // cells.
        EXPECT_GT(cells, 700);  // every cell of the square, none twice
        EXPECT_EQ(Cells().size(), fm->FoodGroups.size());
        EXPECT_LE(most, c.maxPerCell);
        EXPECT_NEAR(static_cast<float>(fm->Foods.size()) / cells, c.mean, 0.2f);
        EXPECT_NEAR(empty / cells, 1.0f / (c.maxPerCell + 1), 0.04f);
    }
}

TEST_F(FoodFieldTest, PotionsGetTheirLookNameAndSmallSize) {
    fm->SpawnFoodArea({-120, -120}, {120, 120});
    int potions = 0;
    for (const auto& r : fm->MiscFood) {
        if (r->Name() == "Coin") continue;
        ++potions;
        const Potion* kind = nullptr;
        for (const Potion& p : fm->Potions)
            if (p.Name == r->Name()) kind = &p;
        ASSERT_NE(kind, nullptr) << r->Name();
        EXPECT_EQ(Body(r.get())->Name(), kind->Name);
        EXPECT_EQ(SpriteOf(r.get()), kind->Image);
        EXPECT_FLOAT_EQ(Size(r.get()), 0.4f);
        Vec3 p = r->Position();
        EXPECT_LE(std::fabs(p.x - 9 * std::nearbyint(p.x / 9)), 4.5f);
        EXPECT_LE(std::fabs(p.y - 9 * std::nearbyint(p.y / 9)), 4.5f);
    }
    // One cell in twenty of about 700.
    EXPECT_GT(potions, 15);
    EXPECT_LT(potions, 60);
}

TEST_F(FoodFieldTest, OneAreaInThirtyGetsACoinInsideIt) {
    fm->SpawnFoodArea({0, 0}, {20, 10});
    // The first call may add potions or a coin of its own, so the count starts behind them.
    size_t before = fm->MiscFood.size();
    // The cells are filled now, so each further call only draws for the coin.
    for (int i = 0; i < 3000; ++i) fm->SpawnFoodArea({0, 0}, {20, 10});
    int coins = 0;
    for (size_t i = before; i < fm->MiscFood.size(); ++i) {
        SceneObject* c = fm->MiscFood[i].get();
        ASSERT_EQ(c->Name(), "Coin");
        ++coins;
        Vec3 p = c->Position();
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, 21.4f);  // the corners snap to the 3.56-unit column grid
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y, 10.7f);
    }
    // 3000 calls at one in thirty give 100 coins on average, with a standard deviation of about
    // 10.
    EXPECT_NEAR(coins, 100, 35);
}

TEST_F(FoodFieldTest, RefreshesOnlyWhenTheSnappedPositionMovesAStep) {
    Worm* w = MakeWorm(false);
    fm->Player = w->object();
    fm->Play();
    // The step is a 2.5th of the camera's half-height: 1.6 units.
    struct Move {
        float x;
        Vec3 latest;
        bool refreshed;
    };
    // Positions snap to the nearest multiple of 1.6. 0.7 / 1.6 = 0.44 rounds to 0, so nothing
    // happens; 1.0 / 1.6 = 0.63 rounds to 1 and refreshes; 2.3 / 1.6 = 1.44 still rounds to 1, so
    // the field stays as it is although the camera has moved on.
    const Move moves[] = {{0.0f, {0, 0, 0}, false},
                          {0.7f, {0, 0, 0}, false},
                          {1.0f, {1.6f, 0, 0}, true},
                          {2.3f, {1.6f, 0, 0}, false}};
    for (const Move& m : moves) {
        SCOPED_TRACE(m.x);
        w->object()->SetPosition({m.x, 0, 0});
        fm->Foods.push_back(nullptr);  // a stale entry only a refresh drops
        ts.Frame();
        EXPECT_FLOAT_EQ(cam->object()->Position().x, m.x);
        EXPECT_FLOAT_EQ(cam->object()->Position().z, -10);
        EXPECT_FLOAT_EQ(fm->LatestPos.x, m.latest.x);
        EXPECT_EQ(fm->Foods.back() == nullptr, !m.refreshed);
        if (m.refreshed) {
            EXPECT_EQ(fm->FoodCount, active->ChildCount() + idleFood->ChildCount());
        }
        fm->SortFood(fm->LatestPos);
    }
}

TEST_F(FoodFieldTest, RefreshFillsAStripOnEachSideMovedTo) {
    struct Case {
        Vec3 move;
        std::set<Cell> cells;
    };
    // The diagonal move fills both strips, which share the cells (9, 0) and (9, 9). GroupCount
    // must then be 3 + 6 - 2 = 7, so a shared cell counts once.
    std::set<Cell> right = Grid({9}, {-9, 0, 9}), top = Grid({-9, 0, 9}, {0, 9});
    std::set<Cell> both = right;
    both.insert(top.begin(), top.end());
    const Case cases[] = {
        {{1.6f, 0, 0}, right},   {{-1.6f, 0, 0}, Grid({-9}, {-9, 0, 9})},
        {{0, 1.6f, 0}, top},     {{0, -1.6f, 0}, Grid({-9, 0, 9}, {-9, 0})},
        {{1.6f, 1.6f, 0}, both}, {{0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.move.x << "," << c.move.y);
        // Each case starts with no filled cells and from the origin. Cells left over from the
        // previous case would show up in the comparison, and an old LatestPos would change the
        // direction of the move.
        fm->FoodGroups.clear();
        fm->LatestPos = {};
        fm->UpdateFoods(c.move);
        EXPECT_EQ(Cells(), c.cells);
        EXPECT_EQ(fm->GroupCount, static_cast<int>(c.cells.size()));
    }
}

TEST_F(FoodFieldTest, TrimmingStopsAtTheFirstKeptEntry) {
    // The keep area is the viewport box (about +-7.1 by +-4); the wide one is 1.5 times that.
    auto food = [&](float x, float y, FoodType type) { return fm->SpawnFood({x, y, 0}, type); };
    SceneObject* farFood = food(30, 0, FoodType::Default);
    SceneObject* nearFood = food(1, 0, FoodType::Default);
    SceneObject* lateFood = food(20, 0, FoodType::Default);
    SceneObject* farMisc = food(0, 7, FoodType::Misc);   // outside even the wide area
    SceneObject* wideMisc = food(9, 0, FoodType::Misc);  // outside the keep area only
    SceneObject* lateMisc = food(-40, 0, FoodType::Misc);
    fm->FoodGroups = {{99, 0}, {0, 0}, {99, 9}};

    fm->DestroyFoodArea();
    EXPECT_EQ(farFood->Parent(), idleFood);
    EXPECT_EQ(nearFood->Parent(), active);
    EXPECT_EQ(lateFood->Parent(), active);
    EXPECT_EQ(farMisc->Parent(), idleFood);
    EXPECT_EQ(wideMisc->Parent(), active);
    EXPECT_EQ(lateMisc->Parent(), active);
    ASSERT_EQ(fm->Foods.size(), 2u);
    EXPECT_EQ(fm->Foods[0], nearFood);
    ASSERT_EQ(fm->MiscFood.size(), 2u);
    EXPECT_EQ(fm->MiscFood[0], wideMisc);
    EXPECT_EQ(fm->FoodGroups, (std::vector<Vec2>{{0, 0}, {99, 9}}));
}

TEST_F(FoodFieldTest, ExitEmptiesTheFieldButKeepsCorpsesAndSizes) {
    Worm* w = MakeWorm(false);
    fm->Player = w->object();
    fm->Play();
    SceneObject* corpse = fm->SpawnCorpse({0, 0, 0});
    // One item goes into each pool first, so that the checks after Exit can tell the emptied food
    // pool from the corpse pool, which keeps its item.
    fm->UnuseFood(corpse);
    fm->UnuseFood(fm->Foods.front().get());
    fm->AddConsumePoint(w->Head(), 20);
    fm->LatestPos = {3.2f, 0, 0};
    float size = fm->DefaultFoodSize, minSize = fm->FoodMinSize;

    fm->Exit();
    EXPECT_FALSE(fm->Player);
    EXPECT_TRUE(fm->Foods.empty());
    EXPECT_TRUE(fm->MiscFood.empty());
    EXPECT_TRUE(fm->FoodGroups.empty());
    EXPECT_TRUE(fm->ConsumePoints.empty());
    EXPECT_EQ(fm->LatestPos, Vec3());
    ts.Frame();
    EXPECT_EQ(active->ChildCount(), 0);
    EXPECT_EQ(idleFood->ChildCount(), 0);
    EXPECT_EQ(markerParent->ChildCount(), 0);
    EXPECT_EQ(idleCorpse->ChildCount(), 1);
    EXPECT_EQ(fm->DefaultFoodSize, size);
    EXPECT_EQ(fm->FoodMinSize, minSize);
}

TEST_F(FoodFieldTest, PlayRightAfterExitReusesNoDyingObject) {
    fm->Play();
    // These five objects are still children of the food pool when the second Play runs. If it took
    // one of them, the item would vanish at the end of the frame and leave a dead entry in Foods.
    for (int i = 0; i < 5; ++i) fm->UnuseFood(fm->Foods.front().get());
    fm->Exit();
    fm->Play();  // a restart: the old pool is still there until the end of the frame
    size_t items = fm->Foods.size();
    ASSERT_GT(items, 0u);
    ts.Frame();
    for (const auto& r : fm->Foods) EXPECT_TRUE(r);
    EXPECT_EQ(active->ChildCount(), static_cast<int>(items + fm->MiscFood.size()));
}

TEST_F(FoodFieldTest, FoodMapTimerRestartsEveryTwoSeconds) {
    Worm* w = MakeWorm(false);
    fm->Player = w->object();
    // 119 frames are 1.98 seconds, just short of the restart. Two more pass the 2 second mark, so
    // the timer can hold at most two frames' worth of time.
    ts.Frames(119);
    EXPECT_NEAR(fm->MapUpdateTick, 119 / 60.0f, 1e-3f);
    ts.Frames(2);
    EXPECT_LT(fm->MapUpdateTick, 2 / 60.0f + 1e-3f);
    // Without a player the step is idle altogether.
    fm->Player = nullptr;
    float tick = fm->MapUpdateTick;
    ts.Frames(10);
    EXPECT_EQ(fm->MapUpdateTick, tick);
}

TEST_F(FoodFieldTest, HelpersFindThePlayersLayoutAndTheTheme) {
    EXPECT_EQ(fm->PlayerGrid().columns, Generation::GetFoodColumn(0));
    Worm* w = MakeWorm(false);
    w->AddLength(60000);
    fm->Player = w->object();
    EXPECT_EQ(fm->PlayerGrid().columns, Generation::GetFoodColumn(60000));
    EXPECT_EQ(fm->PlayerGrid().groupLength, Generation::GetFoodGroupLength(60000));
    EXPECT_EQ(fm->CurrentTheme(), theme.get());
    // Only index 0 is valid here, so these are the nearest values below and above the range; both
    // must give null rather than read outside the themes.
    for (int bad : {-1, 1}) {
        gm->gameData.CurrentFoodType = bad;
        EXPECT_EQ(fm->CurrentTheme(), nullptr);
    }
    Vec2 corner = fm->GetCameraViewport(1, 1);
    EXPECT_NEAR(corner.x, kHalfWidth, 1e-4f);
    EXPECT_NEAR(corner.y, kOrtho, 1e-4f);
}

}  // namespace
}  // namespace wm
