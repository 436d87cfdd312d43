// Where the food field puts things, replayed draw by draw on a second generator: each new
// cell gets a cluster whose bound is drawn before every item (each item within 3 units of the
// cell centre), one cell in twenty a potion (within 4.5 units, its body at 0.4), and each
// filled area a coin when one draw in [0, 30) comes out 15.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "arena/worm_manager.hpp"
#include "food/food_manager.hpp"
#include "food/food_records.hpp"
#include "meta/game_manager.hpp"
#include "platform/math/scalar.hpp"
#include "platform/random/random.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/scene.hpp"
#include "support/match_test.hpp"
#include "worm/worm.hpp"

namespace wm {
namespace {

struct Item {
    Vec3 pos;
    float size;
};
struct Layout {
    std::vector<Item> foods;
    std::vector<std::string> potionNames;
    std::vector<Vec3> potions;
    std::vector<Vec2> cells;  // newly filled, in order
    int coinDraw = -1;
    bool coin = false;
    Vec3 coinPos;
};

// The field's inputs the replay needs: the grid step, the cluster bound and the item sizes.
struct Field {
    float w;  // column width: the view's width over the column count
    int groupLength;
    float minSize, maxSize;
    int sprites;
    std::vector<std::string> potionKinds;
    float areaSize;
    std::vector<Vec2> filled;
};

// Dressing one plain food or potion item: its size, two animation values, its sprite.
float ReplayDress(Random& r, const Field& f) {
    float s = r.Range(f.minSize, f.maxSize);
    r.Range(1.0f, 4.0f);
    r.Range(0.0f, 1.0f);
    r.Range(0, f.sprites + 1);
    return s;
}

Layout Replay(Random& r, const Field& f, Vec2 start, Vec2 end) {
    const float lo = 2 * f.w - f.areaSize / 2, hi = f.areaSize / 2 - 2 * f.w;
    auto snap = [&](float v) { return Clamp(f.w * std::nearbyint(v / f.w), lo, hi); };
    const float sx = snap(start.x), sy = snap(start.y), ex = snap(end.x), ey = snap(end.y);
    const int rows = static_cast<int>(std::fabs(ey - sy) / f.w) + 1;
    const int cols = static_cast<int>(std::fabs(ex - sx) / f.w) + 1;
    std::vector<Vec2> filled = f.filled;
    Layout out;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            float px = sx + (ex - sx) * static_cast<float>(col) /
                                std::max(static_cast<float>(cols - 1), 0.00001f);
            float py = sy + (ey - sy) * static_cast<float>(row) /
                                std::max(static_cast<float>(rows - 1), 0.00001f);
            Vec2 c{9 * std::nearbyint(px / 9), 9 * std::nearbyint(py / 9)};
            if (std::find(filled.begin(), filled.end(), c) != filled.end()) continue;
            for (int n = 0; n < r.Range(0, f.groupLength + 1); ++n) {
                float a = r.Range(-9.0f, 9.0f), b = r.Range(-9.0f, 9.0f);
                float size = ReplayDress(r, f);
                out.foods.push_back({Vec3(c.x + a / 3, c.y + b / 3, 0), size});
            }
            if (r.Range(0, 20) == 3) {
                int kinds = static_cast<int>(f.potionKinds.size());
                int kind = Clamp(r.Range(0, kinds + 1), 0, kinds - 1);
                float a = r.Range(-9.0f, 9.0f), b = r.Range(-9.0f, 9.0f);
                ReplayDress(r, f);
                out.potions.push_back(Vec3(c.x + 0.5f * a, c.y + 0.5f * b, 0));
                out.potionNames.push_back(f.potionKinds[static_cast<size_t>(kind)]);
            }
            filled.push_back(c);
            out.cells.push_back(c);
        }
    }
    out.coinDraw = r.Range(0, 30);
    if (out.coinDraw == 15) {
        out.coin = true;
        out.coinPos = {r.Range(sx, ex), r.Range(sy, ey), 0};
        r.Range(1.0f, 4.0f);  // a coin's two animation values; it is not sized or skinned
        r.Range(0.0f, 1.0f);
    }
    return out;
}

class FoodScatterTest : public test::MatchTest {
  protected:
    FoodScatterTest() : MatchTest({.seed = 131, .splitClock = false}) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MatchTest::SetUp());
        ASSERT_TRUE(food->Player);
        ASSERT_GT(food->DefaultFoodSize, 0) << "the field measured its items when it was laid out";
    }
    Field Inputs() {
        Field f;
        const Camera* cam = food->Cam.get();
        const float depth = -cam->object()->Position().z;
        const float width = std::fabs(cam->ViewportToWorldPoint({1, 0, depth}).x -
                                      cam->ViewportToWorldPoint({0, 0, depth}).x);
        // A new player: four columns across the view, at most ten items a cell.
        EXPECT_LE(food->Player->GetComponent<Worm>()->Length, 10000);
        f.w = width / 4;
        f.groupLength = 10;
        f.minSize = food->FoodMinSize;
        f.maxSize = food->DefaultFoodSize;
        const Game_Manager* gm = g.game().game.get();
        f.sprites = static_cast<int>(
            gm->FoodThemes[static_cast<size_t>(gm->gameData.CurrentFoodType)]->Sprites.size());
        for (const Potion& p : food->Potions) f.potionKinds.push_back(p.Name);
        f.areaSize = food->AreaSize;
        f.filled = food->FoodGroups;
        return f;
    }
    // The first seed whose replay of the area satisfies `want`.
    template <typename Pred>
    uint64_t SeedWhere(Vec2 start, Vec2 end, Pred want) {
        const Field f = Inputs();
        for (uint64_t s = 1; s < 100000; ++s) {
            Random r(s);
            if (want(Replay(r, f, start, end))) return s;
        }
        ADD_FAILURE() << "no such seed";
        return 1;
    }
    // Lays out the area with the scene's generator reseeded, and compares with the replay.
    Layout Check(uint64_t seed, Vec2 start, Vec2 end) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << " from " << start.x << "," << start.y
                                        << " to " << end.x << "," << end.y);
        const Field f = Inputs();
        Random replay(seed);
        const Layout want = Replay(replay, f, start, end);
        const size_t foods = food->Foods.size(), misc = food->MiscFood.size();
        const size_t cells = food->FoodGroups.size();
        scene().random().Seed(seed);
        food->SpawnFoodArea(start, end);

        EXPECT_EQ(std::vector<Vec2>(food->FoodGroups.begin() + static_cast<long>(cells),
                                    food->FoodGroups.end()),
                  want.cells);
        EXPECT_EQ(food->Foods.size(), foods + want.foods.size());
        if (food->Foods.size() != foods + want.foods.size()) return want;
        for (size_t i = 0; i < want.foods.size(); ++i) {
            const SceneObject* item = food->Foods[foods + i].get();
            EXPECT_EQ(item->Position(), want.foods[i].pos) << "food " << i;
            EXPECT_EQ(item->GetChild(0)->LocalScale().x, want.foods[i].size) << "food " << i;
            Vec3 p = item->Position();
            EXPECT_LE(std::fabs(p.x - 9 * std::nearbyint(p.x / 9)), 3.0f);
            EXPECT_LE(std::fabs(p.y - 9 * std::nearbyint(p.y / 9)), 3.0f);
        }
        const size_t extra = want.potions.size() + (want.coin ? 1 : 0);
        EXPECT_EQ(food->MiscFood.size(), misc + extra);
        if (food->MiscFood.size() != misc + extra) return want;
        for (size_t i = 0; i < want.potions.size(); ++i) {
            const SceneObject* potion = food->MiscFood[misc + i].get();
            EXPECT_EQ(potion->Name(), want.potionNames[i]);
            EXPECT_EQ(potion->Position(), want.potions[i]);
            EXPECT_EQ(potion->GetChild(0)->LocalScale(), (Vec3{0.4f, 0.4f, 0.4f}));
            Vec3 p = potion->Position();
            EXPECT_LE(std::fabs(p.x - 9 * std::nearbyint(p.x / 9)), 4.5f);
            EXPECT_LE(std::fabs(p.y - 9 * std::nearbyint(p.y / 9)), 4.5f);
        }
        if (want.coin) {
            const SceneObject* coin = food->MiscFood.back().get();
            EXPECT_EQ(coin->Name(), "Coin");
            EXPECT_EQ(coin->Position(), want.coinPos);
        }
        EXPECT_EQ(scene().random().NextU32(), replay.NextU32()) << "no draw more or less";
        return want;
    }
};

TEST_F(FoodScatterTest, OneCellWithAClusterAndAPotion) {
    const Vec2 at{-95, 62};
    Layout l =
        Check(SeedWhere(at, at,
                        [](const Layout& l) { return l.foods.size() >= 3 && !l.potions.empty(); }),
              at, at);
    EXPECT_EQ(l.cells.size(), 1u);
    // A cell whose first bound is 0 gets no food but is filled all the same.
    const Vec2 other{-60, 100};
    l = Check(SeedWhere(other, other, [](const Layout& l) { return l.foods.empty(); }), other,
              other);
    EXPECT_EQ(l.cells.size(), 1u);
}

TEST_F(FoodScatterTest, ACoinComesOnlyWithTheDrawOfFifteen) {
    const Vec2 start{30, -120}, end{52, -100};
    Layout l = Check(SeedWhere(start, end, [](const Layout& l) { return l.coin; }), start, end);
    EXPECT_GT(l.cells.size(), 1u);
    for (int draw : {14, 16}) {
        SCOPED_TRACE(draw);
        const Vec2 s2{-120.0f + 30 * static_cast<float>(draw - 14), -40};
        const Vec2 e2{s2.x + 20, -20};
        Check(SeedWhere(s2, e2, [draw](const Layout& l) { return l.coinDraw == draw; }), s2, e2);
    }
}

TEST_F(FoodScatterTest, AnAreaBeyondTheBorderCollapsesOntoTheClampLine) {
    // Every corner is clamped two columns inside the arena's edge; a coin lands on the line.
    const float w = Inputs().w;
    struct Case {
        Vec2 start, end;
        bool alongX;  // the clamped coordinate
        float line;
    };
    const Case cases[] = {{{170, -20}, {400, 10}, true, 150 - 2 * w},
                          {{-30, -160}, {-5, -500}, false, 2 * w - 150}};
    for (const Case& c : cases) {
        Layout l = Check(
            SeedWhere(c.start, c.end, [](const Layout& l) { return l.coin && !l.foods.empty(); }),
            c.start, c.end);
        ASSERT_FALSE(l.cells.empty());
        for (Vec2 cell : l.cells)
            EXPECT_EQ(c.alongX ? cell.x : cell.y, 9 * std::nearbyint(c.line / 9));
        EXPECT_EQ(c.alongX ? l.coinPos.x : l.coinPos.y, c.line);
    }
}

}  // namespace
}  // namespace wm
