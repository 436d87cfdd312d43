// The match as the program builds it, checked where the arena plane, the camera and the
// segment pool meet: the first food field, the depth of worms and tails, the shape of a new
// tail, and the menu's worm after a match.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "arena/worm_manager.hpp"
#include "food/food_manager.hpp"
#include "meta/game_manager.hpp"
#include "platform/random/random.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/scene.hpp"
#include "support/playable_game.hpp"
#include "worm/generation.hpp"
#include "worm/worm.hpp"

namespace wm {
namespace {

using Game = test::PlayableGame;

TEST(ArenaPlane, EveryMatchStartsWithFoodAroundThePlayer) {
    for (uint64_t seed : {7u, 21u}) {
        Game g(seed);
        ASSERT_TRUE(g.ok);
        g.Frames(30);  // the menu, with its camera drifting about the origin
        for (int match = 1; match <= 2; ++match) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " match " + std::to_string(match));
            g.InFrame([&] { g.controller().PlayGame(); });
            ASSERT_TRUE(g.arena().playing);
            Worm* player = g.arena().PlayerWorm();
            ASSERT_TRUE(player);
            // The field follows its own camera; at Play it must already stand on the player.
            const Camera& cam = *g.food().Cam;
            Vec3 p = player->Head()->Position();
            float halfW = cam.OrthographicSize() * cam.Aspect(), halfH = cam.OrthographicSize();
            float pad = g.food().SpawnPadding;
            // Half of the padded view, one column of snapping and the cell's own scatter.
            float column = 2 * halfW / static_cast<float>(Generation::GetFoodColumn(0));
            float slackX = halfW * (1 + 2 * pad) + column + 4.5f + 3;
            float slackY = halfH * (1 + 2 * pad) + column + 4.5f + 3;
            ASSERT_FALSE(g.food().Foods.empty());
            for (const auto& r : g.food().Foods) {
                Vec3 f = r->Position();
                EXPECT_LE(std::fabs(f.x - p.x), slackX);
                EXPECT_LE(std::fabs(f.y - p.y), slackY);
            }
            EXPECT_GE(g.app->Stats()["foods_in_view"].get<int>(), 3)
                << "the player's first view shows food";

            // Leave the match somewhere else, as Escape does, and wait in the menu.
            g.Frames(600);
            g.InFrame([&] { g.controller().ExitGame(true); });
            g.Frames(30);
        }
    }
}

TEST(ArenaPlane, WormsAndTheirTailsLieInThePlane) {
    Game g(7);
    ASSERT_TRUE(g.ok);
    g.StartMatch();
    EXPECT_EQ(g.arena().ViewportCol->GetBounds().center.z, 0) << "the view box lies in the plane";
    for (int f = 0; f < 1200; f += 10) {
        g.Frames(10);
        std::vector<Worm*> worms;
        g.app->scene().FindAll(worms);
        for (Worm* w : worms) {
            ASSERT_EQ(w->Head()->Position().z, 0) << w->Name << " at frame " << f;
            for (const Vec3& t : w->TailPos) ASSERT_EQ(t.z, 0) << w->Name << " at frame " << f;
        }
    }
    EXPECT_EQ(g.app->Stats()["worm_z_max"].get<float>(), 0);
}

// A body laid out for a worm that appears just outside the view leads away from the view and
// turns back before it would enter it, so nothing of it shows until the worm comes in.
TEST(ArenaPlane, ATailDrawnFromOutsideTheViewNeverCrossesIt) {
    Game g(21);
    ASSERT_TRUE(g.ok);
    g.StartMatch();
    WormManager& arena = g.arena();
    const int kTails = 500;
    Random where(99);
    int tails = 0;
    for (int i = 0; i < kTails; ++i) {
        Bounds view = arena.ViewportCol->GetBounds();
        Vec3 lo = view.min(), hi = view.max();
        // A point 0.5 outside one of the four edges.
        float u = where.Range(0.0f, 1.0f);
        Vec3 head;
        switch (where.Range(0, 4)) {
            case 0:
                head = {lo.x - 0.5f, lo.y + u * (hi.y - lo.y), 0};
                break;
            case 1:
                head = {hi.x + 0.5f, lo.y + u * (hi.y - lo.y), 0};
                break;
            case 2:
                head = {lo.x + u * (hi.x - lo.x), lo.y - 0.5f, 0};
                break;
            default:
                head = {lo.x + u * (hi.x - lo.x), hi.y + 0.5f, 0};
                break;
        }
        Worm* w = arena.SpawnWorm(false, false, false);
        w->Head()->SetPosition(head);
        w->Initialize(20000000, arena.ViewportCol.get());  // the longest body: 80 points
        ASSERT_EQ(w->TailPos.size(), 80u);
        ++tails;
        // A turn-back by 150 degrees from a heading that runs along the edge, and then the
        // smoothing, may leave a point just over the edge (about one tail in 25, by at most
        // one and a half spacings); none runs on into the view.
        float depth = 0;
        for (const Vec3& t : w->TailPos)
            depth = std::max(depth, std::min({t.x - lo.x, hi.x - t.x, t.y - lo.y, hi.y - t.y}));
        EXPECT_LT(depth, 2 * w->Density) << "tail " << i << " runs into the view";
        g.app->scene().Destroy(w->Root());
        g.Frames(1);
    }
    EXPECT_EQ(tails, kTails);
}

// Checks that the menu's worm is one body: every segment alive and drawn at its tail
// position, and no gap wider than the tail's pull allows.
void ExpectWhole(const Worm& w, const std::string& when) {
    SCOPED_TRACE(when);
    ASSERT_TRUE(w.Visible);
    ASSERT_EQ(w.TailSkin.size(), w.TailPos.size());
    Vec3 prev = w.Head()->Position();
    for (size_t i = 0; i < w.TailPos.size(); ++i) {
        const SceneObject* seg = w.TailSkin[i].get();
        ASSERT_NE(seg, nullptr) << "segment " << i << " is gone";
        // The end entry may slide on after its segment was placed (the tail shrinking).
        if (i + 1 < w.TailPos.size())
            EXPECT_EQ(seg->Position(), w.TailPos[i]) << "segment " << i;
        else
            EXPECT_LE(Distance(seg->Position(), w.TailPos[i]), 2 * w.Density) << "the end";
        EXPECT_LE(Distance(prev, w.TailPos[i]), 2 * w.Density + 1e-4f) << "entry " << i;
        prev = w.TailPos[i];
    }
}

Worm* MenuWorm(WormManager& arena) {
    SceneObject* root = arena.IdleWorm.get();
    return root ? root->GetComponentInChildren<Worm>() : nullptr;
}

// After a long match the segment pool is full, and Exit queues all of it for destruction in
// the very frame the menu's new worm comes into view.
TEST(ArenaPlane, TheMenuWormIsWholeAfterAMatchWithAFullPool) {
    Game g(7);
    ASSERT_TRUE(g.ok);
    g.StartMatch();
    g.Frames(120);
    WormManager& arena = g.arena();
    SceneObject* holder = g.app->scene().CreateObject("holder");
    std::vector<SceneObject*> spare;
    for (int i = 0; i < 300; ++i) spare.push_back(arena.GetTail({0, 0, 0}, holder));
    for (SceneObject* s : spare) arena.UnuseTail(s);
    ASSERT_GE(arena.tailPool.InactiveTailParent->ChildCount(), 300);

    float reach = -1, spacing = 0;
    size_t points = 0;
    g.InFrame([&] {
        g.controller().ExitGame(true);
        // The body that was laid out for it came along to the menu's centre, as it was.
        const Worm* made = MenuWorm(arena);
        ASSERT_TRUE(made);
        reach = Distance(made->Head()->Position(), made->TailPos.back());
        points = made->TailPos.size();
        spacing = made->Density;
    });
    EXPECT_GT(points, 10u);
    EXPECT_LE(reach, static_cast<float>(points) * spacing);
    Worm* idle = MenuWorm(arena);
    ASSERT_TRUE(idle);
    for (int f = 1; f <= 180; ++f) {
        g.Frames(1);
        ExpectWhole(*idle, "frame " + std::to_string(f));
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// Long matches with a pointer that roams the screen, each left with Escape: the menu's worm
// is whole every time.
TEST(ArenaPlane, LongMatchesEndWithAWholeMenuWorm) {
    for (uint64_t seed : {8u, 12u}) {
        Game g(seed);
        ASSERT_TRUE(g.ok);
        g.Frames(2);
        uint32_t lcg = static_cast<uint32_t>(seed);
        for (int match = 0; match < 2; ++match) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " match " + std::to_string(match));
            g.InFrame([&] { g.controller().PlayGame(); });
            for (int k = 0; k < 120; ++k) {  // four minutes, a new heading every two seconds
                lcg = lcg * 1664525u + 1013904223u;
                g.app->input().InjectMouseMove(
                    {static_cast<float>(lcg % 1280), static_cast<float>((lcg >> 12) % 720)});
                g.Frames(120);
            }
            g.InFrame([&] { g.controller().ExitGame(true); });
            g.Frames(60);
            Worm* idle = MenuWorm(g.arena());
            ASSERT_TRUE(idle);
            ExpectWhole(*idle, "a second after Exit");
            EXPECT_EQ(idle->Length, 5000);
        }
    }
}

}  // namespace
}  // namespace wm
