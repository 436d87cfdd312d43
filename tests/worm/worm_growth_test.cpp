/*
 * Checks how a worm's length drives its size, tail, turning rate and the camera zoom, and what a
 * worm looks like right after it is set up. AddLength changes the length and sets new targets; a
 * visible worm then eases toward them over the following frames, while a hidden one waits for
 * CalculateSize and snaps. The eased values depend on the scale at the moment of the change, so
 * the order of length changes and frames matters. WormWorld supplies the clock, the spawning and
 * the match state.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ai/worm_detector.hpp"
#include "content/tuning.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "support/worm_world.hpp"

namespace wm {
namespace {

using test::WormSpawn;
using test::WormWorld;

class WormGrowthTest : public ::testing::Test {
  protected:
    WormWorld world;
};

TEST_F(WormGrowthTest, LengthNeverDropsBelowZero) {
    struct Case {
        int start, add, expected;
    } cases[] = {{200, -500, 0}, {0, -1, 0}, {10, 5, 15}, {3, -3, 0}, {0, 0, 0}};
    Worm* w = world.Spawn({});
    for (const Case& c : cases) {
        // Setting the field directly gives each case its exact start without passing through the
        // clamp under test: 200 - 500 must stop at 0.
        w->Length = c.start;
        w->AddLength(c.add);
        EXPECT_EQ(w->Length, c.expected) << c.start << " + " << c.add;
        // The flag of the two-argument form changes nothing.
        w->Length = c.start;
        w->AddLength(c.add, true);
        EXPECT_EQ(w->Length, c.expected) << c.start << " + " << c.add << " waiting for sprint";
    }
}

TEST_F(WormGrowthTest, HiddenWormSnapsToItsSizeClass) {
    struct Case {
        int length;
        float scale;
        int tailCount;
        float turn;
    } cases[] = {{0, 1.0f, 15, 0.9f},
                 {10000, 1.2f, 60, 0.8f},
                 {30000, 1.35f, 70, 0.7f},
                 {100000, 2.0f, 100, 0.5f}};
    Worm* w = world.Spawn({});
    ASSERT_FALSE(w->Visible);
    for (const Case& c : cases) {
        float before = w->WormScale;
        // Adding the difference brings the length to exactly c.length, whatever the case before
        // left.
        w->AddLength(c.length - w->Length);
        EXPECT_EQ(w->WormScale, before) << "out of view the size waits for a refresh";
        // The visibility switches refresh the size; out of view it snaps.
        w->CalculateSize();
        SCOPED_TRACE(c.length);
        EXPECT_FLOAT_EQ(w->WormScale, c.scale);
        EXPECT_FLOAT_EQ(w->growth.TargetScale, c.scale);
        EXPECT_FLOAT_EQ(w->growth.StartScale, c.scale);
        // A snap takes the spacing along with the scale. When a visible worm eases, the spacing
        // lags one change behind instead.
        EXPECT_FLOAT_EQ(w->Density, c.scale * tuning::kDefaultDensity);
        EXPECT_FLOAT_EQ(w->growth.TargetDensity, w->Density);
        EXPECT_EQ(w->TailCount, c.tailCount);
        EXPECT_FLOAT_EQ(w->RotateSpeed, c.turn);
        EXPECT_FLOAT_EQ(w->Head()->LocalScale().x, c.scale);
        EXPECT_FLOAT_EQ(w->TailCollider->object()->LocalScale().y, c.scale);
        EXPECT_FLOAT_EQ(w->TailCollider->EdgeRadius(), 0.25f * c.scale);
    }
}

TEST_F(WormGrowthTest, VisibleWormSwellsOverAFifthOfASecondWithSpacingOneChangeBehind) {
    Worm* w = world.VisibleRival();
    world.ts.Frames(3);
    ASSERT_TRUE(w->Visible);
    // Without segments the loop over TailSkin further down would pass without checking anything.
    ASSERT_FALSE(w->TailSkin.empty());
    w->AddLength(100000);
    EXPECT_FLOAT_EQ(w->WormScale, 1.0f) << "no jump";
    EXPECT_FLOAT_EQ(w->growth.TargetScale, 2.0f);
    EXPECT_EQ(w->TailCount, 100) << "the wanted count changes at once";

    // Six frames are 0.1 s, half of the 0.2 s easing, so the scale is halfway from 1 to 2.
    world.ts.Frames(6);
    EXPECT_NEAR(w->WormScale, 1.5f, 1e-4f);
    world.ts.Frames(6);
    EXPECT_NEAR(w->WormScale, 2.0f, 1e-5f);
    // Twelve frames should complete the easing. Two more allow for rounding in the summed frame
    // times, after which the scale must equal the target exactly.
    world.ts.Frames(2);
    EXPECT_EQ(w->WormScale, 2.0f) << "lands exactly on the target";
    EXPECT_EQ(w->Head()->LocalScale().x, 2.0f);
    EXPECT_FLOAT_EQ(w->TailCollider->EdgeRadius(), 0.5f);
    for (const auto& seg : w->TailSkin) EXPECT_FLOAT_EQ(seg->LocalScale().x, 2.0f);
    // The spacing aimed at the scale the worm had when the length changed.
    EXPECT_FLOAT_EQ(w->Density, tuning::kDefaultDensity);

    // The next change, even of nothing, catches the spacing up.
    w->AddLength(0);
    world.ts.Frames(14);
    // The scale was already 2 when the length changed by 0, so this time the spacing aims at twice
    // the default.
    EXPECT_EQ(w->Density, 2 * tuning::kDefaultDensity);
}

TEST_F(WormGrowthTest, ChangeDuringEasingRestartsFromTheCurrentScale) {
    Worm* w = world.VisibleRival();
    world.ts.Frame();
    w->AddLength(100000);
    world.ts.Frames(6);
    float mid = w->WormScale;
    ASSERT_NEAR(mid, 1.5f, 1e-4f);
    // Even a change of 0 starts the easing again from the current scale with the clock at zero.
    w->AddLength(0);
    EXPECT_FLOAT_EQ(w->growth.StartScale, mid);
    EXPECT_EQ(w->growth.ScaleTick, 0.0f);
    world.ts.Frames(6);
    // The new easing runs from 1.5 to 2 over a full 0.2 s, so after six frames it is at 1.75.
    EXPECT_NEAR(w->WormScale, (mid + 2.0f) / 2, 1e-4f);
}

TEST_F(WormGrowthTest, SegmentsTakeTheSkinSizeOfTheirIndexPlusOne) {
    auto skin = std::make_shared<WormSkin>();
    skin->Sizes = {1.0f, 0.5f, 2.0f};
    Worm* w = world.Spawn({{60, 60, 0}, 0, true, false, 0, true, skin});
    // A spawned rival is hidden, and a hidden worm has no TailSkin segments to measure.
    w->SetVisible();
    world.ts.Frames(3);
    w->AddLength(10000);
    world.ts.Frames(15);
    ASSERT_GE(w->TailSkin.size(), 4u);
    // Segment i takes Sizes[(i + 1) % 3], so segment 2 wraps round to the first entry and segment
    // 3 repeats segment 0. Length 10000 scales them all by 1.2.
    const float expected[] = {0.5f, 2.0f, 1.0f, 0.5f};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(w->TailSkin[i]->LocalScale().x, 1.2f * expected[i]) << "segment " << i;
}

TEST_F(WormGrowthTest, CameraZoomFollowsOnlyThePlayerDuringAMatch) {
    world.StartMatch();
    Worm* player = world.Spawn({{0, 0, 0}, 0, false, true, 0});
    ASSERT_TRUE(player->Visible);
    EXPECT_FLOAT_EQ(world.motion->LatestZoomSize, 4.0f);

    player->AddLength(30000);
    // Scale 1 gives a zoom of 4, and the scale of 1.35 at length 30000 gives 4.6.
    EXPECT_FLOAT_EQ(world.motion->LatestZoomSize, 4.6f);
    EXPECT_FLOAT_EQ(world.motion->TargetZoomSize, 4.6f);
    world.motion->ZoomingOut = true;
    player->AddLength(0);
    EXPECT_FLOAT_EQ(world.motion->TargetZoomSize, 4.6f * world.motion->ZoomOutValue);

    // No zoom comes out at -1, so the value shows whether anything wrote to these fields
    // afterwards.
    world.motion->LatestZoomSize = world.motion->TargetZoomSize = -1;
    Worm* rival = world.VisibleRival();
    rival->AddLength(30000);
    EXPECT_EQ(world.motion->LatestZoomSize, -1.0f);

    world.manager->playing = false;
    player->AddLength(30000);
    EXPECT_EQ(world.motion->LatestZoomSize, -1.0f) << "no match, no zoom";
    EXPECT_EQ(world.motion->TargetZoomSize, -1.0f);
}

TEST_F(WormGrowthTest, InitializeSetsUpThePlayerAndARival) {
    auto skin = std::make_shared<WormSkin>();
    skin->Colors = {Color{1, 0, 0, 1}, Color{0, 1, 0, 1}};
    skin->EyeImage = std::make_shared<Sprite>(Sprite{"eyes"});
    skin->MouthImage = std::make_shared<Sprite>(Sprite{"mouth"});
    world.manager->AreaSize = 200;
    // The match has to run before the spawns: the player is shown during setup because a match is
    // on.
    world.StartMatch();

    Worm* player = world.Spawn({{10, 0, 0}, 0, false, true, 0, true, skin});
    Worm* rival = world.Spawn({{80, 40, 0}, 0, true, false, 0, true, skin});
    for (Worm* w : {player, rival}) {
        SCOPED_TRACE(w == player ? "player" : "rival");
        EXPECT_TRUE(w->Initialized);
        EXPECT_FALSE(w->Death);
        EXPECT_TRUE(w->tail.FirstGenerated);
        EXPECT_EQ(w->WManager.get(), world.manager);
        EXPECT_EQ(w->FManager.get(), world.food);
        EXPECT_EQ(w->AreaSize, 200.0f);
        EXPECT_EQ(w->TailCount, 15);
        // 15 / 2 rounds down to 7.
        EXPECT_EQ(w->TailPos.size(), 7u) << "half the count is laid out, the rest grows";
        EXPECT_EQ(w->Head()->GetComponent<SpriteRenderer>()->GetColor(), skin->Colors[0]);
        EXPECT_EQ(w->Head()->GetChild(0)->GetComponent<SpriteRenderer>()->GetSprite(),
                  skin->EyeImage);
        EXPECT_EQ(w->Head()->GetChild(1)->GetComponent<SpriteRenderer>()->GetSprite(),
                  skin->MouthImage);
        // Seven entries with every third taken: 0, 3, 6.
        EXPECT_EQ(w->TailCollider->Points().size(), 3u);
        EXPECT_TRUE(w->Playing());
    }
    EXPECT_TRUE(player->Visible);
    EXPECT_TRUE(player->IsPlayer());
    // Setup also registers the player with the food field and the camera, which both follow its
    // head.
    EXPECT_EQ(world.food->Player.get(), player->Head());
    EXPECT_EQ(world.motion->TargetObject(), player->Head());
    EXPECT_EQ(player->Detector->worm.get(), player);
    EXPECT_FALSE(rival->Visible);
    EXPECT_FALSE(rival->IsPlayer());
    EXPECT_TRUE(rival->TailSkin.empty());
}

TEST_F(WormGrowthTest, PlayerOutsideAMatchStaysHidden) {
    // Neither the rival nor the player flag is set, and no match is running, so nothing makes this
    // worm visible or hooks it up to food and camera.
    Worm* idle = world.Spawn({{0, 0, 0}, 0, false, false, 5000});
    EXPECT_FALSE(idle->Visible);
    EXPECT_FALSE(idle->Playing());
    // The 37 lies midway between 15 at length 0 and 60 at length 10000, rounded down. Half of it,
    // rounded down again, is 18, and every third entry from 0 to 15 gives the 6 collider points.
    ASSERT_EQ(idle->TailPos.size(), 18u);  // half of the 37 wanted at length 5000
    EXPECT_EQ(idle->TailCollider->Points().size(), 6u) << "the collider covers the first tail";
    EXPECT_EQ(world.food->Player.get(), nullptr);
    EXPECT_EQ(world.motion->TargetObject(), nullptr);
}

}  // namespace
}  // namespace wm
