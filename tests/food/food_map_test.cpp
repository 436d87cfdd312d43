// The food map on the game's own panel: the 13 by 13 grid of jittered dots made once and six
// of them moved per redraw, the player's marker, world points clamped to the map's edge, and
// death marks that last 2 to 3 seconds. Most cases run in the menu, where nothing else draws
// random numbers or marks the map; the panel is set 280 units wide, a cell of 20.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "arena/worm_manager.hpp"
#include "food/food_manager.hpp"
#include "platform/math/scalar.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/ui_rect.hpp"
#include "support/match_test.hpp"
#include "worm/worm.hpp"

namespace wm {
namespace {

using test::kSplitFrame;

Vec2 Anchored(SceneObject* o) { return o->GetComponent<UIRect>()->AnchoredPosition(); }

// The centre of dot k's cell on a map 280 wide: -120 to 120 in steps of 20.
Vec2 Cell280(int k) {
    const int column = k % 13, row = k / 13;
    return {-120.0f + 20.0f * static_cast<float>(column),
            -120.0f + 20.0f * static_cast<float>(row)};
}

class FoodMapTest : public test::MatchTest {
  protected:
    FoodMapTest() : MatchTest({.seed = 161, .autoplay = false}) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MatchTest::SetUp());
        map = food->FoodMap.get();
        ASSERT_TRUE(map);
        ASSERT_EQ(food->MapDotCount(), 0) << "no match yet, no map drawn";
        map->GetComponent<UIRect>()->SetSize({280, 280});
        stand = scene().CreateObject("Player");
        food->Player = stand;
    }
    SceneObject* Dots() const { return map->GetChild(0); }
    SceneObject* Marker() const { return map->GetChild(1); }

    SceneObject* map = nullptr;
    SceneObject* stand = nullptr;  // stands for the player's head
};

TEST_F(FoodMapTest, TheFirstRedrawLaysTheGridAndMovesSixDots) {
    scene().random().Seed(99);
    food->UpdateFoodMap();
    ASSERT_EQ(Dots()->ChildCount(), 169);

    // Made in order, each at its cell plus a jitter of up to one cell; then six picks, the
    // last dot twice as likely, each moved to its own cell with a fresh jitter.
    Random replay(99);
    std::vector<Vec2> expected;
    for (int k = 0; k < 169; ++k) expected.push_back(Cell280(k) + replay.InsideUnitCircle() * 20);
    for (int i = 0; i < 6; ++i) {
        const int k = Clamp(replay.Range(0, 170), 0, 168);
        expected[static_cast<size_t>(k)] = Cell280(k) + replay.InsideUnitCircle() * 20;
    }
    for (int k = 0; k < 169; ++k) {
        SCOPED_TRACE(k);
        const Vec2 at = Anchored(Dots()->GetChild(k));
        EXPECT_NEAR(at.x, expected[static_cast<size_t>(k)].x, 1e-3f);
        EXPECT_NEAR(at.y, expected[static_cast<size_t>(k)].y, 1e-3f);
        EXPECT_LE(Distance(at, Cell280(k)), 20 + 1e-3f);
    }
    EXPECT_EQ(scene().random().NextU32(), replay.NextU32()) << "nothing more is drawn";
}

TEST_F(FoodMapTest, ManyRedrawsKeepExactlyTheGridsDotsInTheirCells) {
    food->UpdateFoodMap();
    std::vector<SceneObject*> first(Dots()->Children().begin(), Dots()->Children().end());
    for (int i = 0; i < 300; ++i) food->UpdateFoodMap();
    ASSERT_EQ(Dots()->ChildCount(), 169);
    EXPECT_EQ(food->MapDotCount(), 169);
    for (int k = 0; k < 169; ++k) {
        EXPECT_EQ(Dots()->GetChild(k), first[static_cast<size_t>(k)]) << "dots are kept";
        EXPECT_LE(Distance(Anchored(Dots()->GetChild(k)), Cell280(k)), 20 + 1e-3f) << k;
    }
}

TEST_F(FoodMapTest, WorldPointsMapFromTheCentreAndStickToTheEdge) {
    struct Case {
        Vec3 world;
        Vec2 map;
    };
    // Arena 300 across, map 280: a world unit is 14/15 of a map unit.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0}},       {{75, 0, 0}, {70, 0}},           {{150, -300, 0}, {140, -140}},
        {{-30, 60, 0}, {-28, 56}}, {{-1000, 1000, 0}, {-140, 140}}, {{150, 150, 0}, {140, 140}},
    };
    ASSERT_EQ(food->AreaSize, 300.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.world.x << ", " << c.world.y);
        stand->SetPosition(c.world);
        food->UpdateFoodMap();
        EXPECT_NEAR(Anchored(Marker()).x, c.map.x, 1e-4f);
        EXPECT_NEAR(Anchored(Marker()).y, c.map.y, 1e-4f);
    }
}

TEST_F(FoodMapTest, WithoutAPlayerTheMapStaysAsItIs) {
    food->Player = nullptr;
    Marker()->GetComponent<UIRect>()->SetAnchoredPosition({3, 4});
    scene().random().Seed(5);
    food->UpdateFoodMap();
    EXPECT_EQ(Dots()->ChildCount(), 0);
    EXPECT_EQ(Anchored(Marker()), Vec2(3, 4));
    EXPECT_EQ(scene().random().NextU32(), Random(5).NextU32());
}

TEST_F(FoodMapTest, ADeathMarkShowsWhereTheWormDiedForTwoToThreeSeconds) {
    struct Case {
        Vec3 world;
        Vec2 map;
    };
    const Case cases[] = {{{75, 0, 0}, {70, 0}}, {{-600, 20, 0}, {-140, 20 * 280 / 300.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.world.x);
        const auto seed = static_cast<uint64_t>(40 + static_cast<int64_t>(c.world.x));
        scene().random().Seed(seed);
        food->ShowDeathMark(c.world);
        Ref<SceneObject> mark = map->Children().back();
        EXPECT_EQ(map->ChildCount(), 3) << "after the dots and the marker";
        EXPECT_EQ(food->DeathMarkCount(), 1);
        EXPECT_NEAR(Anchored(mark.get()).x, c.map.x, 1e-4f);
        EXPECT_NEAR(Anchored(mark.get()).y, c.map.y, 1e-4f);
        // Its time on the map, replayed: gone on the first frame that reaches it.
        const float seconds = Random(seed).Range(2.0f, 3.0f);
        const int frames = static_cast<int>(std::ceil(seconds / kSplitFrame));
        g.Frames(frames - 1);
        EXPECT_TRUE(mark) << seconds;
        g.Frames(1);
        EXPECT_FALSE(mark) << seconds;
        EXPECT_EQ(food->DeathMarkCount(), 0);
    }
}

TEST_F(FoodMapTest, DeathMarksLastBetweenTwoAndThreeSeconds) {
    std::vector<Ref<SceneObject>> marks;
    for (int i = 0; i < 60; ++i) {
        food->ShowDeathMark({0, 0, 0});
        marks.emplace_back(map->Children().back());
    }
    auto alive = [&] {
        int n = 0;
        for (const auto& m : marks) n += m ? 1 : 0;
        return n;
    };
    g.Frames(127);  // just under 2 s
    EXPECT_EQ(alive(), 60);
    EXPECT_EQ(food->DeathMarkCount(), 60);
    g.Frames(32);  // about 2.5 s
    EXPECT_GT(alive(), 0);
    EXPECT_LT(alive(), 60);
    g.Frames(33);  // 3 s
    EXPECT_EQ(alive(), 0);
}

// In a match the map is drawn at its own width when the match starts, and the fake deaths of
// the arena mark it as real ones do.
class FoodMapMatchTest : public test::MatchTest {
  protected:
    FoodMapMatchTest() : MatchTest({.seed = 163}) {}
};

TEST_F(FoodMapMatchTest, TheMatchDrawsTheMapAtItsOwnWidth) {
    SceneObject* map = food->FoodMap.get();
    const float w = map->GetComponent<UIRect>()->Width();
    EXPECT_EQ(w, map->GetComponent<UIRect>()->Height()) << "square";
    ASSERT_EQ(food->MapDotCount(), 169);
    const float t = w / 14;
    for (int k = 0; k < 169; ++k) {
        const int column = k % 13, row = k / 13;
        const Vec2 cell{-0.5f * w + t * static_cast<float>(1 + column),
                        -0.5f * w + t * static_cast<float>(1 + row)};
        EXPECT_LE(Distance(Anchored(map->GetChild(0)->GetChild(k)), cell), t + 1e-3f) << k;
    }
    food->UpdateFoodMap();
    const Vec3 head = player->Head()->Position();
    EXPECT_EQ(Anchored(map->GetChild(1)), food->MapPoint(head, w));
    EXPECT_NEAR(food->MapPoint(head, w).x, head.x / 300 * w, 1e-4f);
}

TEST_F(FoodMapMatchTest, FakeDeathsMarkTheMapEveryTwoSeconds) {
    arena->FakeDeathTick = 0;
    food->MapUpdateTick = 0;
    std::vector<int> firings;
    int before = food->DeathMarkCount();
    for (int frame = 1; frame <= 128; ++frame) {
        g.Frames(1);
        const int now = food->DeathMarkCount();
        if (now > before) firings.push_back(now - before);
        before = now;
    }
    ASSERT_EQ(firings.size(), 1u) << "one firing in two seconds";
    EXPECT_GE(firings[0], 1);
    EXPECT_LE(firings[0], 3);
}

}  // namespace
}  // namespace wm
