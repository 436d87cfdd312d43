// The arena's own operations on the real scene: spawning, the tail pool and walls, near
// worms, activation, the camera, and the touch roles.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "arena/camera_motion.hpp"
#include "arena/virtual_joystick.hpp"
#include "arena/worm_manager.hpp"
#include "food/food_manager.hpp"
#include "meta/game_manager.hpp"
#include "platform/physics/body.hpp"
#include "platform/scene/scene.hpp"
#include "support/match_test.hpp"
#include "worm/generation.hpp"
#include "worm/worm.hpp"
#include "worm/worm_size.hpp"

namespace wm {
namespace {

class ArenaTest : public test::MatchTest {
  protected:
    explicit ArenaTest(bool autoplay = true, bool touch = false)
        : MatchTest({.seed = 21, .autoplay = autoplay, .touch = touch, .splitClock = false}) {}
};

TEST_F(ArenaTest, PlaySpawnsThePlayerAndNineRivalsFromTheirSizeClasses) {
    ASSERT_EQ(arena->Worms.size(), 10u);
    ASSERT_TRUE(player);
    EXPECT_FALSE(player->isAI);
    EXPECT_EQ(player->Length, 0);
    EXPECT_EQ(player->Name, g.game().game->SavedPlayerName());
    // Worm roots follow the pool in order of spawning: the player, then the nine rivals.
    EXPECT_EQ(arena->object()->GetChild(1), player->Root()) << "the player follows the pool";
    std::vector<Worm*> spawned;
    for (int i = 1; i <= 10; ++i)
        spawned.push_back(arena->object()->GetChild(i)->GetComponentInChildren<Worm>());
    std::vector<std::string> names;
    for (int i = 1; i < 10; ++i) {
        Worm* w = spawned[static_cast<size_t>(i)];
        EXPECT_TRUE(w->isAI);
        // Rival i drew its start length from size class i - 1; inactive rivals drift only
        // on the two-second upkeep, which has not run yet.
        EXPECT_GE(w->Length, WormSize::GetMinSize(i - 1)) << i;
        EXPECT_LT(w->Length, WormSize::GetMaxSize(i - 1)) << i;
        EXPECT_NE(w->Skin, g.game().game->WormSkins.front()) << "rivals never wear skin 0";
        names.push_back(w->Name);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::unique(names.begin(), names.end()), names.end()) << "nicknames are distinct";
    // The ranked list holds those ten, and the leaderboard that closes Play has sorted it
    // longest first: the player, at length 0, last.
    std::vector<Worm*> ranked;
    for (const auto& r : arena->Worms) ranked.push_back(r.get());
    EXPECT_TRUE(std::is_permutation(ranked.begin(), ranked.end(), spawned.begin()));
    for (size_t i = 1; i < ranked.size(); ++i) EXPECT_GE(ranked[i - 1]->Length, ranked[i]->Length);
    EXPECT_EQ(ranked.back(), player);
}

TEST_F(ArenaTest, ReplacementsAndExtraWorms) {
    size_t before = arena->Worms.size();
    arena->SpawnWorm(arena->RealWormCount);  // beyond the ranked slots: nothing
    g.Frames(1);
    std::vector<Worm*> all;
    scene().FindAll(all);
    size_t count = all.size();
    arena->SpawnWorm(3);  // the list is full: the newcomer starts as an extra worm
    all.clear();
    scene().FindAll(all);
    EXPECT_EQ(all.size(), count + 1);
    EXPECT_EQ(arena->Worms.size(), before);
    Worm* newest = all.back();
    EXPECT_GE(newest->Length, WormSize::GetMinSize(3));
    EXPECT_LT(newest->Length, WormSize::GetMaxSize(3));
}

TEST_F(ArenaTest, NearRangeIsTwiceTheTriggerBoxForANewPlayer) {
    arena->UpdateNearWormCount();
    Bounds view = arena->ViewportCol->GetBounds();
    EXPECT_NEAR(arena->NearBounds.size.x, 2 * view.size.x, 1e-3);
    EXPECT_NEAR(arena->NearBounds.size.y, 2 * view.size.y, 1e-3);
    EXPECT_EQ(arena->NearWorms.size(), 6u);
    arena->Player->AddLength(2000000);
    arena->UpdateNearWormCount();
    view = arena->ViewportCol->GetBounds();
    EXPECT_NEAR(arena->NearBounds.size.x, view.size.x, 1e-3) << "a huge player's range is the box";
}

TEST_F(ArenaTest, TheViewportBoxKeepsTheViewsShapeAndTheCameraSnapsToItsTarget) {
    CameraMotion* motion = g.game().cameraMotion.get();
    Vec2 size = arena->ViewportCol->Size();
    EXPECT_NEAR(size.x / size.y, camera->Aspect(), 1e-4);
    EXPECT_NEAR(size.x, 6 * camera->OrthographicSize(), 1e-3);
    SceneObject* probe = scene().CreateObject("probe");
    probe->SetPosition({40, -25, 0});
    motion->SetTargetObject(probe);
    EXPECT_EQ(camera->object()->Position(), (Vec3{40, -25, -10})) << "no easing on a new target";
    motion->StartZoomOut();
    EXPECT_TRUE(motion->ZoomingOut);
    scene().Destroy(probe);
    g.Frames(2);
    EXPECT_FALSE(motion->ZoomingOut) << "the zoom-out ends with its target";
}

TEST_F(ArenaTest, InactiveWormsKeptActiveByThePlayersBody) {
    Worm* rival = arena->Worms[1].get();
    ASSERT_FALSE(rival->Visible);
    rival->SetVisible();
    ASSERT_TRUE(rival->Visible);
    // Lay the rival's body over the player's.
    auto place = [&](Vec3 head) {
        rival->Head()->SetPosition(head);
        rival->TailCollider->object()->SetPosition(head);
        rival->SyncTailCollider();
    };
    rival->TailPos = player->TailPos;
    place(player->Head()->Position());
    rival->SetInvisible();
    EXPECT_TRUE(rival->Visible);
    EXPECT_TRUE(rival->InsidePlayerBounds);
    // Far away again: the next check lets it go.
    for (auto& p : rival->TailPos) p = {100, 100, 0};
    place({100, 100, 0});
    rival->SetInvisible();
    g.Frames(1);
    EXPECT_FALSE(rival->Visible);
    EXPECT_FALSE(rival->InsidePlayerBounds);
    EXPECT_EQ(rival->Root()->GetComponent<KinematicBody>(), nullptr);
    EXPECT_TRUE(rival->TailSkin.empty());
}

TEST_F(ArenaTest, TailPoolRecyclesAndCapsAtFourThousand) {
    SceneObject* parent = scene().CreateObject("holder");
    SceneObject* pool = arena->tailPool.InactiveTailParent.get();
    int pooled = pool->ChildCount();
    std::vector<SceneObject*> taken;
    for (int i = 0; i < 4005 - pooled; ++i) taken.push_back(arena->GetTail({1, 2, 0}, parent));
    EXPECT_EQ(pool->ChildCount(), 0);
    EXPECT_EQ(taken.back()->Position(), (Vec3{1, 2, 0}));
    for (SceneObject* t : taken) arena->UnuseTail(t);
    EXPECT_EQ(pool->ChildCount(), 4000) << "returns beyond 4000 are destroyed";
    EXPECT_EQ(arena->tailPool.TailCount,
              static_cast<int>(arena->tailPool.ActiveTails.size()) + 4000);
    SceneObject* again = arena->GetTail({5, 5, 0}, parent);
    EXPECT_EQ(again->Parent(), parent);
    EXPECT_EQ(pool->ChildCount(), 3999);
}

// A body let go at once: its segments leave the list of those in use and the others keep
// their order; they join the pool in the body's order while it has room and the rest are
// destroyed; a segment already gone is passed over and the list loses its destroyed entries.
TEST_F(ArenaTest, ABodyLetGoAtOnceGoesToThePoolInItsOrder) {
    SceneObject* holder = scene().CreateObject("holder");
    SceneObject* pool = arena->tailPool.InactiveTailParent.get();
    auto& active = arena->tailPool.ActiveTails;
    SceneObject* doomed = arena->GetTail({0, 0, 0}, holder);
    std::vector<Ref<SceneObject>> body;
    for (int i = 0; i < 6; ++i) body.push_back(arena->GetTail({1, 2, 0}, holder));
    SceneObject* gone = body[2].get();
    SceneObject* other = arena->GetTail({3, 4, 0}, holder);
    // Filled up to two short of its cap by segments taken and given back.
    std::vector<SceneObject*> filler;
    while (pool->ChildCount() + static_cast<int>(filler.size()) < 3998)
        filler.push_back(arena->GetTail({5, 5, 0}, holder));
    for (SceneObject* t : filler) arena->UnuseTail(t);
    ASSERT_EQ(pool->ChildCount(), 3998);
    scene().Destroy(doomed);
    scene().Destroy(gone);
    g.Frames(1);
    ASSERT_FALSE(body[2]);
    const int pooled = pool->ChildCount();
    std::vector<Handle> kept;
    for (const auto& r : active)
        if (r && std::find(body.begin(), body.end(), r) == body.end()) kept.push_back(r.handle());

    arena->UnuseTails(body);

    std::vector<Handle> now;
    for (const auto& r : active) now.push_back(r.handle());
    EXPECT_EQ(now, kept) << "the body's entries and the destroyed ones are out, the rest in order";
    EXPECT_NE(std::find(now.begin(), now.end(), other->handle()), now.end());
    const int room = 4000 - pooled;
    ASSERT_EQ(room, 2) << "the frame took none from the pool";
    ASSERT_EQ(pool->ChildCount(), pooled + std::min(room, 5));
    int joined = 0;
    for (int i : {0, 1, 3, 4, 5}) {
        SceneObject* seg = body[static_cast<size_t>(i)].get();
        ASSERT_TRUE(seg);
        if (joined < room) {
            EXPECT_EQ(pool->GetChild(pooled + joined), seg) << "segment " << i;
            EXPECT_FALSE(seg->DestroyQueued()) << "segment " << i;
            ++joined;
        } else {
            EXPECT_EQ(seg->Parent(), holder) << "segment " << i;
            EXPECT_TRUE(seg->DestroyQueued()) << "segment " << i;
        }
    }
    EXPECT_EQ(arena->tailPool.TailCount, static_cast<int>(active.size()) + pool->ChildCount());
}

TEST_F(ArenaTest, WallsCloseTheArena) {
    SceneObject* bg = arena->Background.get();
    ASSERT_EQ(bg->ChildCount(), 5);
    SceneObject* top = bg->GetChild(1);
    EXPECT_NEAR(top->Position().y, 159.645f, 1e-3);
    EXPECT_NEAR(top->LocalScale().x, 319.29f, 1e-3);
    EXPECT_TRUE(top->CompareTag("Border"));
    for (int i = 1; i <= 4; ++i) {
        Bounds b = bg->GetChild(i)->GetComponent<PolylineCollider>()->GetBounds();
        // Each wall's inner face lies on the arena's edge less the border width.
        float inner = std::min({std::fabs(b.min().x), std::fabs(b.max().x), std::fabs(b.min().y),
                                std::fabs(b.max().y)});
        EXPECT_NEAR(inner, 149.645f, 1e-2) << i;
    }
    EXPECT_EQ(arena->AreaBounds.size, (Vec3{300, 300, 1}));
}

TEST(ArenaText, LengthsAreGroupedInThousands) {
    struct Case {
        int n;
        const char* s;
    } cases[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}};
    for (const auto& c : cases) EXPECT_EQ(WormManager::GetLengthString(c.n), c.s);
}

class TouchTest : public ArenaTest {
  protected:
    TouchTest() : ArenaTest(true, true) {}
    void Touch(int id, TouchPhase phase, Vec2 pos) { g.app->input().InjectTouch(id, phase, pos); }
};

TEST_F(TouchTest, FirstFingerSteersSecondFingerSprints) {
    VirtualJoystick* joy = arena->JoystickControl.get();
    // Fingers arrive with a frame's events: inject them where the events are applied. The
    // base is 150 units wide, one pixel each at the reference screen size.
    int frame = 0;
    g.app->AddFrameHook([&] {
        ++frame;
        if (frame == 1) Touch(0, TouchPhase::Began, {300, 200});
        if (frame == 3) Touch(0, TouchPhase::Moved, {300 + 3 * 150, 200});
        if (frame == 5) Touch(1, TouchPhase::Began, {1000, 300});
        if (frame == 8) Touch(0, TouchPhase::Ended, {300, 200});
    });
    g.Frames(2);
    EXPECT_EQ(arena->JoystickTouchId, 0);
    EXPECT_TRUE(joy->object()->ActiveSelf());
    EXPECT_FALSE(arena->PlayerSprint) << "a lone finger never sprints";
    g.Frames(2);
    EXPECT_NEAR(joy->CurrentOutput.Length(), 2, 1e-3) << "three widths away clamps to two";
    g.Frames(2);
    EXPECT_EQ(arena->SprintTouchId, 1);
    EXPECT_TRUE(arena->PlayerSprint);
    g.Frames(3);
    EXPECT_EQ(arena->JoystickTouchId, -1);
    EXPECT_EQ(arena->SprintTouchId, 1) << "lifting the steering finger keeps the sprint finger";
}

}  // namespace
}  // namespace wm
