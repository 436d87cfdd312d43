// Deaths in matches that run frame by frame, headless and seeded: the player driven into the
// border, and a match that goes on after the player's death while its worms die and their
// corpses decay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/tuning.hpp"
#include "platform/physics/collider_system.hpp"
#include "support/match_test.hpp"

namespace wm {
namespace {

class DeathScenario : public test::MatchTest {
  protected:
    // The touch path without a finger: the player keeps its heading.
    DeathScenario() : MatchTest({.seed = 7, .touch = true}) {}
};

TEST_F(DeathScenario, ThePlayerDrivenIntoTheBorderDiesWhereItsSensorMeetsTheWall) {
    const float face = arena->AreaSize / 2 - 0.355f;  // the top wall's inner face
    // A lane up to the wall with no body in it.
    const uint32_t mask = scene().physics().layers().GetMask({"TailCollider"});
    float x = -120;
    for (; x <= 120; x += 10) {
        auto hits = scene().physics().BoxCastAll({x, face - 12}, {3, 3}, 0, {0, 1}, 10, mask);
        if (hits.empty()) break;
    }
    ASSERT_LE(x, 120) << "no clear lane to the wall";

    // The player, its body straight behind it, some six units below the wall and heading for
    // it.
    SceneObject* head = player->Head();
    head->SetLocalRotation(0);
    head->SetPosition({x, face - 6.07f, 0});
    for (size_t i = 0; i < player->TailPos.size(); ++i)
        player->TailPos[i] = head->Position() - Vec3{0, player->Density * (i + 1.0f), 0};
    player->SyncTailCollider();
    player->LookatPos = {0, 1, 0};
    player->SpawnTime = 3;
    camera->object()->SetPosition({x, face - 6, camera->object()->Position().z});

    const Ref<Worm> alive = player;
    const float s = player->WormScale;
    std::vector<Vec3> track{head->Position()};
    for (int f = 0; f < 200 && alive; ++f) {
        g.Frames(1);
        if (alive) track.push_back(alive->Head()->Position());
    }
    ASSERT_FALSE(alive) << "the player reached the wall and died";
    ASSERT_GE(track.size(), 3u);
    // A physics step sees the positions the frame before left. The head's trigger hears of
    // the wall from the second step it touches it on; the sensor line s/4 ahead of the head
    // must have reached the wall's face. The first step where both hold is the last.
    const float reach = tuning::kHeadTriggerRadius * s;
    auto touches = [&](size_t i) { return track[i].y + reach >= face; };
    auto senses = [&](size_t i) { return track[i].y + s / 4 >= face; };
    const size_t last = track.size() - 1;
    EXPECT_TRUE(senses(last) && touches(last - 1));
    for (size_t i = 1; i < last; ++i) EXPECT_FALSE(senses(i) && touches(i - 1)) << "step " << i;
    EXPECT_LT(track[last].y, face) << "the head never passed the face";

    EXPECT_EQ(arena->DeathCount, 1);
    EXPECT_TRUE(arena->playing) << "the match goes on behind the results";
    EXPECT_FALSE(arena->Player);
    // In view: the body became food, and the coin lies where the head was.
    ASSERT_FALSE(arena->Corpses.empty());
    bool coin = false;
    for (const auto& r : food->MiscFood)
        if (r && r->Name() == "Coin" && r->Position() == track[last]) coin = true;
    EXPECT_TRUE(coin);
}

TEST_F(DeathScenario, AfterThePlayersDeathTheMatchGoesOnAndItsCorpseDecays) {
    // Nobody steers: the player runs straight on until something kills it.
    const Ref<Worm> alive = player;
    int frames = 0;
    size_t groups = 0;
    while (alive && frames < 64 * 60) {
        groups = arena->Corpses.size();
        g.Frames(1);
        ++frames;
    }
    ASSERT_FALSE(alive) << "the player died within a minute";
    const float survived = arena->EstimatedTime;
    EXPECT_NEAR(survived, frames / 64.0f, 2 / 64.0f);
    ASSERT_EQ(arena->Corpses.size(), groups + 1) << "the player died in view";
    const std::vector<Ref<SceneObject>> pieces = arena->Corpses.back().Foods;
    ASSERT_FALSE(pieces.empty());

    int deaths = arena->DeathCount;
    for (int second = 1; second <= 42; ++second) {
        g.Frames(64);
        SCOPED_TRACE("second " + std::to_string(second));
        EXPECT_TRUE(arena->playing);
        EXPECT_EQ(arena->EstimatedTime, survived) << "the match clock stopped with the player";
        EXPECT_GE(arena->DeathCount, deaths);
        deaths = arena->DeathCount;
        // A dead worm never outlives the frame it died in, and keeps no segment from the pool.
        std::vector<Worm*> worms;
        scene().FindAll(worms);
        for (Worm* w : worms) EXPECT_FALSE(w->Death) << w->Name;
        for (const auto& seg : arena->tailPool.ActiveTails) EXPECT_TRUE(seg);
        for (const FoodGroups& group : arena->Corpses)
            for (const auto& piece : group.Foods)
                if (piece) {
                    EXPECT_EQ(piece->Name(), "Corpse");
                }
        // The player's corpse lies 30 seconds (eaten pieces rest in the pool), then goes
        // piece by piece within the next ten.
        int left = 0;
        for (const auto& piece : pieces) left += piece ? 1 : 0;
        if (second < 30) {
            EXPECT_EQ(left, static_cast<int>(pieces.size()));
        } else if (second > 40) {
            EXPECT_EQ(left, 0);
        }
        if (::testing::Test::HasFailure()) break;
    }
}

}  // namespace
}  // namespace wm
