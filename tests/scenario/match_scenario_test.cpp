// A few minutes of a match, headless and seeded, checking what must hold all along.
#include <gtest/gtest.h>

#include <algorithm>

#include "arena/worm_manager.hpp"
#include "platform/physics/body.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/scene.hpp"
#include "support/headless_game.hpp"
#include "worm/generation.hpp"
#include "worm/worm.hpp"

namespace wm {
namespace {

struct Census {
    int worms = 0, visible = 0, segmentsInWorms = 0;
};

Census CheckInvariants(Scene& scene, WormManager& arena, int frame) {
    Census c;
    std::vector<Worm*> worms;
    scene.FindAll(worms);
    c.worms = static_cast<int>(worms.size());
    for (Worm* w : worms) {
        SCOPED_TRACE("frame " + std::to_string(frame) + " worm " + w->Name);
        EXPECT_GE(w->Length, 0);
        EXPECT_LE(w->TailSkin.size(), w->TailPos.size());
        bool hasBody = w->Root()->GetComponent<KinematicBody>() != nullptr;
        EXPECT_EQ(hasBody, w->Visible) << "a visible worm, and only one, carries a body";
        if (w->Visible) {
            ++c.visible;
            c.segmentsInWorms += static_cast<int>(w->TailSkin.size());
            Vec3 prev = w->Head()->Position();
            for (size_t i = 0; i < w->TailPos.size(); ++i) {
                EXPECT_LE(Distance(prev, w->TailPos[i]),
                          2.05f * std::max(w->Density, 1e-3f) + 1e-3f)
                    << "entry " << i;
                prev = w->TailPos[i];
            }
        } else {
            EXPECT_TRUE(w->TailSkin.empty()) << "inactive worms hold no segments";
        }
    }
    EXPECT_LE(static_cast<int>(arena.Worms.size()), arena.RealWormCount);
    int pool = arena.tailPool.InactiveTailParent->ChildCount();
    EXPECT_LE(pool, 4000);
    EXPECT_EQ(arena.tailPool.TailCount, static_cast<int>(arena.tailPool.ActiveTails.size()) + pool);
    return c;
}

TEST(MatchScenario, ThirtySecondsOfAMatchKeepTheirShape) {
    test::HeadlessGame g(7);
    ASSERT_TRUE(g.ok);
    WormManager& arena = *g.game().arena;
    Scene& scene = g.app->scene();
    g.Frames(2);
    ASSERT_TRUE(arena.playing);
    ASSERT_TRUE(arena.Player);
    EXPECT_EQ(arena.Player->Length, 0);
    EXPECT_TRUE(arena.Player->Visible);
    EXPECT_EQ(arena.Worms.size(), 10u);
    EXPECT_FALSE(arena.IdleWorm) << "the menu's worm goes when the match starts";
    // The shape of a match is checked here, not its deaths: the player is kept out of harm's
    // way (its spawn protection never ends), so that the camera has a worm to follow.
    arena.Player->SpawnTime = -1e9f;

    for (int f = 0; f < 1800; f += 30) {
        g.Frames(30);
        Census c = CheckInvariants(scene, arena, f);
        if (::testing::Test::HasFailure()) break;
        // Every segment in use is in exactly one visible worm's body.
        EXPECT_EQ(c.segmentsInWorms, static_cast<int>(arena.tailPool.ActiveTails.size()));
    }
    Census c = CheckInvariants(scene, arena, 1800);
    EXPECT_GE(c.worms, 16);
    EXPECT_GE(c.visible, 1);
    EXPECT_TRUE(arena.Player);
    EXPECT_EQ(
        std::count_if(arena.Worms.begin(), arena.Worms.end(), [](auto& w) { return bool(w); }), 10);
    // The camera has settled on the zoom the player's length asks for.
    float want = Generation::GetZoomSize(arena.Player->Length);
    EXPECT_NEAR(g.game().camera->OrthographicSize(), want, 0.05f);
    EXPECT_LT(
        Distance(g.game().camera->object()->Position().xy(), arena.Player->Head()->Position().xy()),
        arena.Player->MoveSpeed * 2.5f);
}

TEST(MatchScenario, ExitAndPlayAgainStartsAFreshMatch) {
    test::HeadlessGame g(11);
    ASSERT_TRUE(g.ok);
    WormManager& arena = *g.game().arena;
    g.Frames(120);
    Ref<Worm> oldPlayer = arena.Player;
    arena.Exit();
    g.Frames(1);
    EXPECT_FALSE(oldPlayer) << "Exit destroys every worm";
    EXPECT_FALSE(arena.playing);
    EXPECT_TRUE(arena.IdleWorm);
    EXPECT_EQ(arena.tailPool.InactiveTailParent->ChildCount(), 0)
        << "each match starts with an empty pool";
    arena.Play();
    g.Frames(1);
    EXPECT_FALSE(arena.IdleWorm);
    EXPECT_EQ(arena.Worms.size(), 10u);
    EXPECT_NE(arena.Player.get(), oldPlayer.get());
}

}  // namespace
}  // namespace wm
