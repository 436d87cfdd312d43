// How often an inactive rival refreshes its collider, and how thin that collider is, both grow
// with its distance from the player: AreaDistance = the player's distance to the tail's box
// (grown by twice the edge radius) over the arena size; every (AreaDistance x 45 + 5)-th tail
// point, a refresh every AreaDistance x 14.9 + 0.1 seconds.
#include <gtest/gtest.h>

#include "arena/worm_manager.hpp"
#include "platform/scene/scene.hpp"
#include "support/match_test.hpp"
#include "worm/worm.hpp"

namespace wm {
namespace {

using test::kSplitSmooth;

class InactiveStateTest : public test::MatchTest {
  protected:
    InactiveStateTest() : MatchTest({.seed = 51}) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MatchTest::SetUp());
        ASSERT_TRUE(player);
        // The ranked rival farthest from the player stays inactive on its own.
        rival = FarthestRival();
        ASSERT_TRUE(rival);
        ASSERT_FALSE(rival->Visible);
        ASSERT_GT(DistanceToPlayer(rival), 60.0f);
    }
    // The rival's tail box as the refresh measures it.
    Bounds Grown() const {
        const PolylineCollider* col = rival->TailCollider.get();
        Bounds b = col->GetBounds();
        b.size.x += 2 * col->EdgeRadius();
        b.size.y += 2 * col->EdgeRadius();
        return b;
    }

    Worm* rival = nullptr;
};

TEST_F(InactiveStateTest, ThinningAndRefreshPeriodGrowWithTheDistanceToThePlayer) {
    struct Case {
        float distance;  // from the player to the grown tail box, world units
        int modulo;
        float period;
    };
    // With the default 300-unit arena: 30 units keep every 9th point and refresh every
    // 1.59 s, 150 units every 27th and 7.55 s.
    const Case cases[] = {{0, 5, 0.1f},
                          {30, 9, 1.59f},
                          {61, 14, 3.1296667f},
                          {150, 27, 7.55f},
                          {290, 48, 14.5033333f}};
    ASSERT_EQ(rival->AreaSize, 300.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        const Bounds grown = Grown();
        // Left of the box, level with its centre (inside it for distance 0).
        Vec3 at =
            c.distance == 0 ? grown.center : Vec3{grown.min().x - c.distance, grown.center.y, 0};
        player->Head()->SetPosition(at);
        rival->UpdateInactiveState();

        EXPECT_FLOAT_EQ(rival->TailBounds.center.x, grown.center.x);
        EXPECT_FLOAT_EQ(rival->TailBounds.center.y, grown.center.y);
        EXPECT_FLOAT_EQ(rival->TailBounds.size.x, grown.size.x);
        EXPECT_FLOAT_EQ(rival->TailBounds.size.y, grown.size.y);
        EXPECT_EQ(rival->TailBounds.size.z, rival->TailCollider->GetBounds().size.z)
            << "grown in x and y only";
        EXPECT_EQ(rival->PlayerPos, player->Head()->Position());
        EXPECT_NEAR(rival->AreaDistance, c.distance / 300.0f, 1e-6f);
        EXPECT_EQ(rival->tail.InactiveTailModuloMultiplier, c.modulo);
        EXPECT_NEAR(rival->InactiveUpdateRange, c.period, 1e-4f);
    }
}

TEST_F(InactiveStateTest, AfterThePlayersDeathTheLastKnownPositionServes) {
    const Bounds grown = Grown();
    player->Head()->SetPosition({grown.min().x - 150, grown.center.y, 0});
    // As the head reads it back through its root: the round trip may move it by an ulp.
    const Vec3 last = player->Head()->Position();
    rival->UpdateInactiveState();
    ASSERT_EQ(rival->tail.InactiveTailModuloMultiplier, 27);

    scene().Destroy(player->Root());
    rival->Initialized = false;  // holds still meanwhile, box and all
    g.Frames(1);
    ASSERT_FALSE(arena->Player);
    rival->tail.InactiveTailModuloMultiplier = 0;
    rival->UpdateInactiveState();
    EXPECT_EQ(rival->PlayerPos, last);
    EXPECT_EQ(rival->tail.InactiveTailModuloMultiplier, 27);
    EXPECT_NEAR(rival->InactiveUpdateRange, 7.55f, 1e-4f);
}

TEST_F(InactiveStateTest, ThePlayersOwnColliderAlwaysTakesEveryThirdPoint) {
    player->tail.InactiveTailModuloMultiplier = 11;
    player->InactiveUpdateRange = 4;
    player->UpdateInactiveState();
    EXPECT_EQ(player->tail.InactiveTailModuloMultiplier, 3);
    EXPECT_EQ(player->InactiveUpdateRange, 4.0f);
}

TEST_F(InactiveStateTest, AnInactiveWormRefreshesAfterItsPeriodOfSmoothedFrameTime) {
    player->Initialized = false;  // holds still, so the refresh sees where it stands now
    rival->InvisibleTick = 0;
    rival->InactiveUpdateRange = 4 * kSplitSmooth;
    rival->tail.InactiveTailModuloMultiplier = 1;
    g.Frames(4);
    EXPECT_EQ(rival->InvisibleTick, 4 * kSplitSmooth) << "the period itself is not enough";
    EXPECT_EQ(rival->tail.InactiveTailModuloMultiplier, 1);
    g.Frames(1);
    EXPECT_EQ(rival->InvisibleTick, 0.0f);
    // The refresh measured the distance anew.
    Vec3 p = player->Head()->Position();
    EXPECT_EQ(rival->PlayerPos, p);
    float d = rival->TailBounds.Distance(p) / 300.0f;
    EXPECT_EQ(rival->tail.InactiveTailModuloMultiplier, static_cast<int>(d * 45) + 5);
    EXPECT_NEAR(rival->InactiveUpdateRange, d * 14.9f + 0.1f, 1e-4f);
}

}  // namespace
}  // namespace wm
