/*
 * Checks what follows when food is eaten: the item returns to its pool, and a score marker drifts
 * from the worm's head and shrinks away. The tests add markers with AddConsumePoint, then set or
 * read the entries of ConsumePoints. An entry's Tick starts at 0, grows by Speed times the frame
 * time and ends the marker at 1. Where no player is set, Step has to move the markers by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/food_fixture.hpp"

namespace wm {
namespace {

class EatenFoodTest : public test::FoodFixture {
  protected:
    // One frame of the markers alone (the field's own step idles without a player).
    void Step() {
        ts.Frame();
        fm->MoveConsumePoints();
    }
};

TEST_F(EatenFoodTest, AFinishedItemGoesBackToItsPoolUnderItsPoolName) {
    fm->SpawnCoin({});
    SceneObject* coin = fm->MiscFood.back().get();
    SceneObject* corpse = fm->SpawnCorpse({});
    struct Case {
        SceneObject* item;
        SceneObject* pool;
        const char* name;
    };
    for (const Case& c : {Case{coin, idleFood, "Food"}, Case{corpse, idleCorpse, "Corpse"}}) {
        // The wrong tag goes in first, so the check below proves that ConsumeFood restores it. A
        // coin comes back as "Food" because it shares the pool of plain food.
        Body(c.item)->SetTag("Untagged");
        fm->ConsumeFood(c.item);
        EXPECT_EQ(c.item->Parent(), c.pool);
        EXPECT_EQ(c.item->Name(), c.name);
        EXPECT_EQ(Body(c.item)->Tag(), "Food");
    }
    EXPECT_TRUE(fm->MiscFood.empty());
}

TEST_F(EatenFoodTest, AMarkerShowsThePointsInAGradientColour) {
    Worm* w = MakeWorm(false);
    fm->AddConsumePoint(w->Head(), 35);
    fm->AddConsumePoint(w->Head(), 16);
    ASSERT_EQ(fm->ConsumePoints.size(), 2u);
    ASSERT_EQ(markerParent->ChildCount(), 2);
    const char* texts[] = {"+35", "+16"};
    for (int i = 0; i < 2; ++i) {
        const FoodConsumePoint& p = fm->ConsumePoints[static_cast<size_t>(i)];
        EXPECT_EQ(p.Render, markerParent->GetChild(i));
        EXPECT_EQ(p.Origin, w->Head());
        EXPECT_EQ(p.Tick, 0);
        EXPECT_GE(p.Speed, 1);
        EXPECT_LE(p.Speed, 3);
        EXPECT_NEAR(p.Dir.Length(), 1, 1e-5f);
        EXPECT_EQ(p.Dir.z, 0);
        auto* text = p.Render->GetComponent<UIText>();
        EXPECT_EQ(text->Text(), texts[i]);
        Color c = text->GetColor();  // on the black-to-white gradient
        EXPECT_FLOAT_EQ(c.r, c.g);
        EXPECT_FLOAT_EQ(c.g, c.b);
    }
    // Independent draws for each marker.
    EXPECT_NE(fm->ConsumePoints[0].Dir, fm->ConsumePoints[1].Dir);
    EXPECT_NE(fm->ConsumePoints[0].Speed, fm->ConsumePoints[1].Speed);
}

TEST_F(EatenFoodTest, TheConstructorDrawsSpeedThenDirection) {
    // Equal seeds give equal sequences, so b replays what the constructor drew from a. The angle
    // turns counter-clockwise from straight up: 0 gives (0, 1) and 90 gives (-1, 0).
    Random a(42), b(42);
    FoodConsumePoint p(nullptr, nullptr, a);
    float speed = b.Range(1.0f, 3.0f);
    float angle = b.Range(0.0f, 360.0f);
    EXPECT_EQ(p.Speed, speed);
    EXPECT_NEAR(p.Dir.x, -std::sin(angle * kDeg2Rad), 1e-5f);
    EXPECT_NEAR(p.Dir.y, std::cos(angle * kDeg2Rad), 1e-5f);
}

TEST_F(EatenFoodTest, MarkersDriftFromTheHeadAndShrinkAwayInOneOverSpeedSeconds) {
    Worm* w = MakeWorm(false, {2, 1, 0});
    fm->AddConsumePoint(w->Head(), 20);
    FoodConsumePoint& p = fm->ConsumePoints[0];
    p.Speed = 1;
    p.Dir = {1, 0, 0};
    Ref<SceneObject> marker = p.Render;

    struct Check {
        int frames;  // total frames so far
        Vec3 head;
        float scale;
    };
    // At Speed 1 the tick is frames / 60, and the scales fit 1.5 - tick: 45 frames give 0.75. The
    // head jumps after the first check, so a marker tied to its starting point would fail the
    // later ones.
    const Check checks[] = {
        {30, {2, 1, 0}, 1.0f}, {45, {-3, 0, 0}, 0.75f}, {59, {-3, 0, 0}, 1.5f - 59 / 60.0f}};
    int done = 0;
    for (const Check& c : checks) {
        w->object()->SetPosition(c.head);
        for (; done < c.frames; ++done) Step();
        ASSERT_EQ(fm->ConsumePoints.size(), 1u) << c.frames;
        float tick = fm->ConsumePoints[0].Tick;
        EXPECT_NEAR(tick, c.frames / 60.0f, 1e-4f);
        EXPECT_NEAR(marker->LocalScale().x, c.scale, 1e-4f);
        // Half the camera's half-height over the whole life, following the head.
        Vec3 screen = cam->WorldToScreenPoint(c.head + Vec3(tick * kOrtho / 2, 0, 0));
        EXPECT_NEAR(marker->Position().x, screen.x, 1e-2f);
        EXPECT_NEAR(marker->Position().y, screen.y, 1e-2f);
    }
    Step();
    Step();  // one second: the marker is gone
    EXPECT_TRUE(fm->ConsumePoints.empty());
    // Dropping the entry leaves the object to be destroyed when a frame runs.
    ts.Frame();
    EXPECT_FALSE(marker);
}

TEST_F(EatenFoodTest, MarkersAgeByTheFrameTimeNotTheSmoothedOne) {
    ts.UseSplitClock();
    Worm* w = MakeWorm(false);
    fm->AddConsumePoint(w->Head(), 5);
    fm->ConsumePoints[0].Speed = 2;
    for (int i = 0; i < 8; ++i) Step();
    ASSERT_EQ(fm->ConsumePoints.size(), 1u);
    EXPECT_EQ(fm->ConsumePoints[0].Tick, 2 * 8 * test::kSplitFrame);
}

TEST_F(EatenFoodTest, EveryMarkerAdvancesEvenAfterARemoval) {
    Worm* w = MakeWorm(false);
    for (int i = 0; i < 3; ++i) fm->AddConsumePoint(w->Head(), 10);
    // Adding at least 1/60 takes both ticks past 1 in the same step. A loop that skipped the
    // neighbour of a removed entry would miss one of the three.
    fm->ConsumePoints[0].Tick = 0.999f;
    fm->ConsumePoints[1].Tick = 0.999f;
    float speed = fm->ConsumePoints[2].Speed;
    Step();
    ASSERT_EQ(fm->ConsumePoints.size(), 1u);
    EXPECT_NEAR(fm->ConsumePoints[0].Tick, speed / 60.0f, 1e-6f);
}

TEST_F(EatenFoodTest, AMarkerOutlivesItsWormAndStillFades) {
    Worm* w = MakeWorm(false);
    fm->AddConsumePoint(w->Head(), 10);
    Step();
    Vec3 at = fm->ConsumePoints[0].Render->Position();
    ts->Destroy(w->Root());
    for (int i = 0; i < 5; ++i) Step();
    ASSERT_FALSE(fm->ConsumePoints.empty());
    EXPECT_EQ(fm->ConsumePoints[0].Render->Position(), at);
    // Speed is at least 1, so 60 more frames outlast the slowest marker.
    for (int i = 0; i < 60; ++i) Step();
    EXPECT_TRUE(fm->ConsumePoints.empty());
}

TEST_F(EatenFoodTest, MarkersStandStillWhileNoPlayerIsSet) {
    Worm* w = MakeWorm(false);
    fm->AddConsumePoint(w->Head(), 10);
    // Ninety frames would end even the slowest marker, so a Tick of 0 shows that none of them
    // counted.
    ts.Frames(90);
    EXPECT_EQ(fm->ConsumePoints[0].Tick, 0);
    fm->Player = w->object();
    ts.Frames(3);
    EXPECT_GT(fm->ConsumePoints[0].Tick, 0);
}

}  // namespace
}  // namespace wm
