/*
 * Follows a worm's bite from first contact to the item's return to its pool. ConsumeFood credits
 * length and queued points at once and lists the item in ConsumedFoods; AnimateConsumedFoods then
 * pulls and shrinks it frame by frame, and ShowEatenPoints turns the queued points into a single
 * marker. The tests call these steps by hand and use ts.Frame() to move the clock between them.
 * Corpse pieces take the same path, but biting one also starts a look-around that picks the next
 * piece to track.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/food_fixture.hpp"

namespace wm {
namespace {

class WormEatingTest : public test::FoodFixture {
  protected:
    // A rival: no coins, sounds or camera involved, only length and queued points.
    Worm* worm = MakeWorm(true);

    SceneObject* Food(Vec3 at = {2, 0, 0}) { return fm->SpawnFood(at, FoodType::Default); }
    // One frame of the worm's swallowing step.
    void Swallow() {
        // The clock has to move first because the swallow advances by frame time. ts.Frame() on
        // its own leaves the listed items as they are.
        ts.Frame();
        worm->AnimateConsumedFoods();
    }
};

TEST_F(WormEatingTest, AnItemTouchedOverSeveralFramesIsEatenOnce) {
    SceneObject* food = Food();
    // The gain follows the body's scale, so the size is pinned here: the default size is worth 40.
    Body(food)->SetLocalScale(fm->DefaultFoodSize);
    for (int frame = 0; frame < 3; ++frame) {
        worm->ConsumeFood(food);
        ts.Frame();
    }
    EXPECT_EQ(worm->Length, 40);
    EXPECT_EQ(worm->EatQueuedPoint, 40);
    ASSERT_EQ(worm->ConsumedFoods.size(), 1u);
    EXPECT_EQ(worm->ConsumedFoods[0].Food, food);
    // Three frames have passed, but the swallow has not advanced because AnimateConsumedFoods was
    // not called.
    EXPECT_EQ(worm->ConsumedFoods[0].Tick, 0);
    EXPECT_FLOAT_EQ(worm->ConsumedFoods[0].DSize, fm->DefaultFoodSize);
    // The bite untags the body and leaves the root alone, so the root's tag does not tell whether
    // an item was eaten.
    EXPECT_EQ(Body(food)->Tag(), "Untagged");
    EXPECT_EQ(food->Tag(), "Food");
}

// The multiplier is 2.5: 40 becomes 100, 50 becomes 125 and 250 becomes 625. It does not touch the
// queued points, which stay at 40, and of these names only Food queues any. Pebble, a name with no
// meaning of its own, is worth 250 like the potions.
TEST_F(WormEatingTest, NamesDecideTheLengthAndThePointsShown) {
    struct Case {
        const char* name;
        bool multiply;
        int length;
        int queued;
    };
    const Case cases[] = {
        {"Food", false, 40, 40},      {"Food", true, 100, 40},       {"SpeedBoost", false, 250, 0},
        {"SpeedBoost", true, 625, 0}, {"MagnetFood", false, 250, 0}, {"ZoomOut", false, 250, 0},
        {"Coin", false, 50, 0},       {"Coin", true, 125, 0},        {"Pebble", false, 250, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " x" << c.multiply);
        // A new worm for each case starts at length 0 with no potion left over from the case
        // before.
        Worm* w = MakeWorm(true);
        w->potions.MultiplyPoint = c.multiply;
        SceneObject* item = Food();
        Body(item)->SetLocalScale(fm->DefaultFoodSize);
        FoodManager::ApplyFoodName(item, c.name);
        w->ConsumeFood(item);
        EXPECT_EQ(w->Length, c.length);
        EXPECT_EQ(w->EatQueuedPoint, c.queued);
    }
    EXPECT_EQ(gm->Coins(), 0);  // a rival's coins are not credited
}

TEST_F(WormEatingTest, PotionsStartTheirEffect) {
    struct Case {
        const char* name;
        // A pointer to member lets one loop check a different potion flag in each case.
        bool WormPotions::*flag;
        int length;
    };
    // The multiplier applies to the very bite that starts it.
    for (const Case& c : {Case{"SpeedBoost", &WormPotions::SpeedBoost, 250},
                          Case{"MagnetFood", &WormPotions::MagnetFood, 250},
                          Case{"MultiplyPoint", &WormPotions::MultiplyPoint, 625}}) {
        SCOPED_TRACE(c.name);
        Worm* w = MakeWorm(true);
        SceneObject* item = Food();
        FoodManager::ApplyFoodName(item, c.name);
        w->ConsumeFood(item);
        EXPECT_TRUE(w->potions.*c.flag);
        EXPECT_EQ(w->Length, c.length);
    }
}

TEST_F(WormEatingTest, CorpsePiecesGiveEightToTwentyFourAndTagTheirInnermostObject) {
    // Both bounds start outside the expected range, so the first piece sets them. The 200 pieces
    // give both ends, 8 and 24, a chance to turn up.
    int lo = 100, hi = 0;
    for (int i = 0; i < 200; ++i) {
        Worm* w = MakeWorm(true);
        SceneObject* piece = fm->SpawnCorpse({0, -50, 0});
        w->ConsumeFood(piece);
        // The worm is new and has bitten once, so this compares a single bite: a corpse piece
        // shows its whole gain as points.
        EXPECT_EQ(w->EatQueuedPoint, w->Length);
        lo = std::min(lo, w->Length);
        hi = std::max(hi, w->Length);
        if (i == 0) {
            // The tag sits deeper here than on plain food. Two levels down it is cleared, while
            // the body, which plain food has untagged, keeps "Food".
            EXPECT_EQ(piece->GetChild(0)->GetChild(0)->Tag(), "Untagged");
            EXPECT_EQ(Body(piece)->Tag(), "Food");
        }
        fm->UnuseFood(piece);
    }
    EXPECT_EQ(lo, 8);
    EXPECT_EQ(hi, 24);
}

TEST_F(WormEatingTest, AHiddenWormEatsNothing) {
    worm->Visible = false;
    SceneObject* food = Food();
    worm->ConsumeFood(food);
    // EatFood is tried as well, since the visibility check has to hold for a direct call too.
    worm->EatFood(food);
    EXPECT_EQ(worm->Length, 0);
    EXPECT_TRUE(worm->ConsumedFoods.empty());
    EXPECT_EQ(Body(food)->Tag(), "Food");
}

TEST_F(WormEatingTest, SwallowingTakesAQuarterSecondAndReturnsTheItemToItsPool) {
    struct Case {
        SceneObject* item;
        SceneObject* pool;
        const char* name;
    };
    SceneObject* potion = Food({2, 0, 0});
    FoodManager::ApplyFoodName(potion, "MagnetFood");
    SceneObject* corpse = fm->SpawnCorpse({0, 2, 0});
    for (const Case& c : {Case{potion, idleFood, "Food"}, Case{corpse, idleCorpse, "Corpse"}}) {
        SCOPED_TRACE(c.name);
        const float size = Size(c.item);
        Vec3 start = c.item->Position();
        worm->ConsumeFood(c.item);
        Swallow();
        // Pulled by half its progress toward the mouth, shrunk by its progress.
        float t = 4 / 60.0f;
        // The mouth is at the origin, so start.Length() is the distance to it. With t = 1/15, an
        // item 2 units away moves 2 x 1/15 x 0.5, about 0.067.
        EXPECT_NEAR(Distance(c.item->Position(), start), start.Length() * t * 0.5f, 1e-4f);
        EXPECT_NEAR(Size(c.item), size * (1 - t), 1e-5f);
        // This makes 14 frames in all. Progress is 14 x 4/60, about 0.93, still short of 1, so the
        // item stays listed and in play.
        for (int i = 1; i < 14; ++i) Swallow();
        EXPECT_EQ(worm->ConsumedFoods.size(), 1u);
        EXPECT_EQ(c.item->Parent(), active);
        Swallow();
        Swallow();  // 15 or 16 frames of 4 x 1/60, depending on rounding
        EXPECT_TRUE(worm->ConsumedFoods.empty());
        EXPECT_EQ(c.item->Parent(), c.pool);
        // The potion was named MagnetFood; going back to the pool gives it the plain name again.
        EXPECT_EQ(c.item->Name(), c.name);
        EXPECT_NEAR(Size(c.item), 0, 1e-6f);
        // Each frame's pull starts from the current position, so the pulls compound. A pull
        // measured from the starting point would end with half the distance left and miss this
        // bound.
        EXPECT_LT(c.item->Position().Length(), start.Length() * 0.2f);
    }
}

TEST_F(WormEatingTest, ItemsThatLeavePlayWhileSwallowedAreDropped) {
    SceneObject* decayed = Food();
    SceneObject* trimmed = Food({3, 0, 0});
    SceneObject* kept = Food({4, 0, 0});
    for (SceneObject* f : {decayed, trimmed, kept}) worm->ConsumeFood(f);
    ts->Destroy(decayed);
    // Taken back by the field mid-pull and handed out again as new food elsewhere.
    fm->UnuseFood(trimmed);
    // The field hands the same object straight out again, so the worm's old entry now points at
    // live food. A pointer comparison cannot tell the two apart, and animating the entry would
    // drag and shrink the new item.
    EXPECT_EQ(fm->SpawnFood({50, 50, 0}, FoodType::Default), trimmed);
    float size = Size(trimmed);
    Swallow();
    ASSERT_EQ(worm->ConsumedFoods.size(), 1u);
    EXPECT_EQ(worm->ConsumedFoods[0].Food, kept);
    EXPECT_EQ(trimmed->Position(), Vec3(50, 50, 0));
    EXPECT_EQ(Size(trimmed), size);
}

TEST_F(WormEatingTest, TheCorpseLookAroundTriesBothSidesNearestAngleFirst) {
    auto pieceAt = [&](float degrees) {
        SceneObject* p = fm->SpawnCorpse(Rotate(Vec3(0, 3, 0), degrees));
        // At distance 3 a radius of 0.105 covers about 2 degrees to either side, so each piece
        // answers for one direction.
        Body(p)->SetLocalScale(0.3f);  // a 0.105 radius: only its own ray meets it
        return p;
    };
    struct Case {
        float first, second;
        int expected;  // index of the piece tracked, -1 for none
    };
    // The smaller angle wins whatever the spawn order. On a tie +10 beats -10 in both orders, so
    // the positive side of a step is tried first.
    const Case cases[] = {{-10, 15, 0}, {15, -10, 1}, {10, -10, 0}, {-10, 10, 1}, {40, -95, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " " << c.second);
        Worm* w = MakeWorm(true);
        SceneObject* pieces[] = {pieceAt(c.first), pieceAt(c.second)};
        // Where the head's trigger meets it: just ahead, where the first rays pass.
        SceneObject* eaten = fm->SpawnCorpse({0, 0.4f, 0});
        w->ConsumeFood(eaten);
        EXPECT_EQ(w->steering.AITrackedCorpse, Body(pieces[c.expected]));  // the collider's object
        // Pieces left in play would be met by the rays of the next case.
        for (SceneObject* p : pieces) fm->UnuseFood(p);
        fm->UnuseFood(eaten);
    }
    // The last direction tried is straight behind.
    {
        Worm* w = MakeWorm(true);
        SceneObject* behind = pieceAt(180);
        SceneObject* eaten = fm->SpawnCorpse({0, 0.4f, 0});
        w->ConsumeFood(eaten);
        EXPECT_EQ(w->steering.AITrackedCorpse, Body(behind));
        fm->UnuseFood(behind);
        fm->UnuseFood(eaten);
    }
    // Nothing around but the piece being eaten: nothing to track.
    Worm* w = MakeWorm(true);
    SceneObject* eaten = fm->SpawnCorpse({0, 0.4f, 0});
    w->ConsumeFood(eaten);
    EXPECT_FALSE(w->steering.AITrackedCorpse);
}

TEST_F(WormEatingTest, TheCorpseLookAroundPassesOverPiecesBeingSwallowed) {
    Worm* w = MakeWorm(true);
    // The bitten piece lies just ahead of the head, where the head's trigger meets it.
    SceneObject* bitten = fm->SpawnCorpse({0, 0.4f, 0});
    SceneObject* next = fm->SpawnCorpse(Rotate(Vec3(0, 3, 0), -20));
    Body(next)->SetLocalScale(0.3f);
    ASSERT_EQ(w->NextCorpsePiece(), Body(bitten)) << "the first rays meet the bitten piece";
    w->ConsumeFood(bitten);
    EXPECT_EQ(w->NextCorpsePiece(), Body(next));
    // A piece another worm is swallowing is on its way out too.
    Worm* other = MakeWorm(true, {5, 5, 0});
    // w has not bitten this piece, so the look-around cannot go by w's own ConsumedFoods alone.
    other->ConsumeFood(next);
    EXPECT_EQ(w->NextCorpsePiece(), nullptr);
}

TEST_F(WormEatingTest, EveryCorpsePieceEatenIsCountedOnce) {
    SceneObject* piece = fm->SpawnCorpse({0, 2, 0});
    SceneObject* plain = Food({3, 0, 0});
    for (int frame = 0; frame < 3; ++frame) {
        worm->ConsumeFood(piece);
        worm->ConsumeFood(plain);
        ts.Frame();
    }
    MakeWorm(false)->ConsumeFood(fm->SpawnCorpse({0, -2, 0}));  // any worm's bite counts
    // One for the piece touched in three frames and one for the second worm's bite; the plain food
    // adds nothing.
    EXPECT_EQ(arena->CorpsesEaten, 2);
}

TEST_F(WormEatingTest, QueuedPointsShowAsOneMarkerInTheNextStep) {
    worm->EatQueuedPoint = 0;
    ts.Frame();
    worm->ShowEatenPoints();
    EXPECT_TRUE(fm->ConsumePoints.empty());

    SceneObject* a = Food();
    SceneObject* b = Food({3, 0, 0});
    Body(a)->SetLocalScale(fm->DefaultFoodSize);
    Body(b)->SetLocalScale(fm->FoodMinSize);
    worm->ConsumeFood(a);
    worm->ConsumeFood(b);
    ts.Frame();
    worm->ShowEatenPoints();
    ASSERT_EQ(fm->ConsumePoints.size(), 1u);
    // The default size gives 40 and the smallest 16, added up in one marker.
    EXPECT_EQ(fm->ConsumePoints[0].Render->GetComponent<UIText>()->Text(), "+56");
    EXPECT_EQ(fm->ConsumePoints[0].Origin, worm->Head());
    EXPECT_EQ(worm->EatQueuedPoint, 0);
    ts.Frame();
    worm->ShowEatenPoints();
    EXPECT_EQ(fm->ConsumePoints.size(), 1u);
}

}  // namespace
}  // namespace wm
