// Which worms are simulated in full, on the scene the game builds: the near range and the
// extra worms kept in it, the viewport checker that switches worms on and off, and what a
// worm keeps of its body when it comes into view.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "arena/camera_motion.hpp"
#include "arena/viewport_worm_checker.hpp"
#include "arena/worm_name.hpp"
#include "platform/math/scalar.hpp"
#include "platform/random/random.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/scene.hpp"
#include "support/playable_game.hpp"
#include "worm/worm.hpp"

namespace wm {
namespace {

class NearWorms : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(g.ok);
        g.StartMatch();
        arena = &g.arena();
        player = arena->PlayerWorm();
        ASSERT_TRUE(player);
    }
    Scene& scene() { return g.app->scene(); }
    Camera& camera() { return *g.game().camera; }
    std::vector<Worm*> Extras() {
        std::vector<Worm*> all, out;
        scene().FindAll(all);
        for (Worm* w : all) {
            bool ranked = false;
            for (auto& r : arena->Worms) ranked = ranked || r.get() == w;
            if (!ranked && !w->Root()->DestroyQueued()) out.push_back(w);
        }
        return out;
    }
    // Lays a worm's whole body, head and collider on a short line from `at` towards +x.
    static void LayBody(Worm& w, Vec3 at) {
        w.Head()->SetPosition(at);
        w.TailCollider->object()->SetPosition(at);
        for (size_t i = 0; i < w.TailPos.size(); ++i)
            w.TailPos[i] = at + Vec3{0.1f * static_cast<float>(i + 1), 0, 0};
        w.SyncTailCollider();
    }

    test::PlayableGame g{21};
    WormManager* arena = nullptr;
    Worm* player = nullptr;
};

TEST_F(NearWorms, TheNearRangeGrowsFromTheViewBoxAsThePlayerIsShort) {
    struct Case {
        int length;
        float k;  // the range's growth over the view box
    } cases[] = {{0, 1}, {250000, 0.75f}, {500000, 0.5f}, {1000000, 0}, {3000000, 0}};
    int have = 0;
    for (const Case& c : cases) {
        player->AddLength(c.length - have);
        have = c.length;
        arena->UpdateNearWormCount();
        Bounds view = arena->ViewportCol->GetBounds();
        SCOPED_TRACE("length " + std::to_string(c.length));
        EXPECT_EQ(arena->NearBounds.center, (Vec3{view.center.x, view.center.y, 0}));
        EXPECT_FLOAT_EQ(arena->NearBounds.size.x, view.size.x * (1 + c.k));
        EXPECT_FLOAT_EQ(arena->NearBounds.size.y, view.size.y * (1 + c.k));
    }
}

TEST_F(NearWorms, ExtrasOutsideTheRangeGoUnlessThePlayersBodyHoldsThem) {
    player->AddLength(500000);  // the range is one and a half view boxes
    arena->UpdateNearWormCount();
    std::vector<Worm*> extras = Extras();
    ASSERT_GE(extras.size(), 3u);
    Bounds view = arena->ViewportCol->GetBounds();
    Vec3 c{view.center.x, view.center.y, 0};
    float half = view.size.x / 2;
    // Inside 1.5 view boxes; outside them (but inside twice the box); outside, held by the
    // player's body.
    Ref<Worm> inside = extras[0], outside = extras[1], held = extras[2];
    LayBody(*inside, c + Vec3{1.3f * half, 0, 0});
    LayBody(*outside, c + Vec3{1.6f * half, 0, 0});
    LayBody(*held, c + Vec3{1.6f * half, 0, 0});
    held->InsidePlayerBounds = true;
    arena->UpdateNearWormCount();
    EXPECT_FALSE(inside->Root()->DestroyQueued());
    EXPECT_FALSE(held->Root()->DestroyQueued());
    EXPECT_TRUE(outside->Root()->DestroyQueued()) << "an extra worm out of range is destroyed";
    for (auto& r : arena->NearWorms) EXPECT_NE(r.get(), outside.get()) << "and forgotten";
    EXPECT_EQ(arena->NearWorms.size(), 6u) << "and replaced";
}

TEST_F(NearWorms, ExtrasThatDiedLeaveTheListAndAreReplaced) {
    std::vector<Worm*> extras = Extras();
    ASSERT_GE(extras.size(), 2u);
    extras[0]->DeathWithoutFood();
    extras[1]->DeathWithoutFood();
    g.Frames(1);  // the dead go at the frame's end
    arena->UpdateNearWormCount();
    EXPECT_EQ(arena->NearWorms.size(), 6u);
    for (auto& r : arena->NearWorms) EXPECT_TRUE(r) << "no entry of a dead worm is kept";
}

// The draws a spawned worm makes before its start length: position, heading, skin, nickname.
void ReplaySpawnDraws(Random& r, const WormManager& arena, int skins) {
    float half = arena.AreaSize / 2;
    r.Range(20 - half, half - 20);
    r.Range(20 - half, half - 20);
    r.Range(0.0f, 360.0f);
    r.Range(1, skins + 1);
    const std::vector<std::string>& names = WormName::Names();
    std::vector<std::string> used = arena.NamesInUse();
    int n = static_cast<int>(names.size());
    auto draw = [&] { return names[static_cast<size_t>(std::min(r.Range(0, n + 1), n - 1))]; };
    auto inUse = [&](const std::string& s) {
        return std::find(used.begin(), used.end(), s) != used.end();
    };
    std::string pick = draw();
    for (int extra = 0; extra < 61 && inUse(pick); ++extra) pick = draw();
}

// Where a newcomer near the player goes and how long it starts, replayed from a seed: a point
// drawn over the whole arena around the range, mirrored away from the arena's edges and
// brought onto the spawn box; a start length drawn from the player's.
struct Newcomer {
    Vec3 raw;  // the point of the arena nearest to the drawn one, before mirroring
    Vec3 head;
    int start = 0;
};

Newcomer Replay(uint64_t seed, const WormManager& arena, const Camera& cam, int skins, int L) {
    Bounds view = arena.ViewportCol->GetBounds();
    float o = cam.OrthographicSize(), aspect = cam.Aspect();
    float k = Clamp(1 - static_cast<float>(L) / 1000000.0f, 0.0f, 1.0f);
    Vec3 c{view.center.x, view.center.y, 0};
    Bounds nearBox(c, Vec3{view.size.x, view.size.y, 1} * (1 + k));
    Bounds spawnBox(c, Vec3{view.size.x, view.size.y, 1} * (1 + 0.5f * k));
    Random r(seed);
    ReplaySpawnDraws(r, arena, skins);
    Vec2 p = r.InsideUnitCircle();
    Vec3 q = Vec3{arena.AreaSize * p.x, arena.AreaSize * p.y, 0} + nearBox.center;
    Newcomer out;
    Vec3 c1 = out.raw = arena.AreaBounds.ClosestPoint(q);
    if (std::fabs(c1.x) > arena.AreaSize * 0.5f - 0.25f * o * aspect) c1.x = -c1.x;
    if (std::fabs(c1.y) > arena.AreaSize * 0.5f - 0.25f * o) c1.y = -c1.y;
    out.head = spawnBox.ClosestPoint(c1);
    int m = static_cast<int>((static_cast<float>(L) / 1000000.0f) * 400000.0f) + 2000;
    if (r.Range(0, 2) != 0) m = m / 2;
    out.start = r.Range(0, m);
    return out;
}

class Newcomers : public NearWorms {
  protected:
    int Skins() { return static_cast<int>(g.controller().WormSkins.size()); }
    // Spawns one newcomer from `seed` and checks it against the replay.
    void Check(uint64_t seed, int L) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        player->AddLength(L - player->Length);
        arena->UpdateNearWormCount();
        ASSERT_EQ(Extras().size(), 6u);
        Newcomer want = Replay(seed, *arena, camera(), Skins(), L);
        arena->NearWormCount = 7;
        scene().random().Seed(seed);
        size_t before = arena->NearWorms.size();
        arena->UpdateNearWormCount();
        arena->NearWormCount = 6;
        ASSERT_EQ(arena->NearWorms.size(), before + 1);
        Worm* w = arena->NearWorms.back().get();
        EXPECT_NEAR(w->Head()->Position().x, want.head.x, 1e-4f);
        EXPECT_NEAR(w->Head()->Position().y, want.head.y, 1e-4f);
        EXPECT_EQ(w->Head()->Position().z, 0);
        EXPECT_EQ(w->Length, want.start);
        Vec3 at = player->Head()->Position();
        EXPECT_EQ(w->LookatPos, (Vec3{at.x, at.y, 0})) << "it heads for the player";
        // Its collider is built where its body is and stays there when the worm steps.
        Bounds body(w->TailPos.front(), {});
        for (const Vec3& t : w->TailPos) body.Encapsulate(t);
        g.Frames(1);
        Vec3 off = w->TailCollider->GetBounds().center - body.center;
        EXPECT_LT(Vec2(off.x, off.y).Length(), 1.0f) << "the collider left its body";
        scene().Destroy(w->Root());
        g.Frames(1);
    }
};

TEST_F(Newcomers, ArePlacedOnTheSpawnBoxWithAStartLengthFromThePlayers) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u})
        Check(seed, 10000 + static_cast<int>(seed) * 1000);
}

// The mirror takes points within a quarter of the view's half-width (half-height) of the
// arena's edge; seeds whose point lands just on either side of that line pin it.
TEST_F(Newcomers, AreMirroredOnlyNearTheArenasEdge) {
    const int L = 20000;
    player->AddLength(L);
    float o = camera().OrthographicSize(), aspect = camera().Aspect();
    float edgeX = arena->AreaSize * 0.5f - 0.25f * o * aspect;
    float edgeY = arena->AreaSize * 0.5f - 0.25f * o;
    float bandX = 0.02f * o * aspect, bandY = 0.02f * o;
    uint64_t found[4] = {0, 0, 0, 0};  // x inside, x outside, y inside, y outside the line
    for (uint64_t seed = 1; seed < 200000; ++seed) {
        Vec3 raw = Replay(seed, *arena, camera(), Skins(), L).raw;
        float ax = std::fabs(raw.x), ay = std::fabs(raw.y);
        if (ax > edgeX - bandX && ax < edgeX && !found[0]) found[0] = seed;
        if (ax > edgeX && ax < edgeX + bandX && ax < 150 && !found[1]) found[1] = seed;
        if (ay > edgeY - bandY && ay < edgeY && !found[2]) found[2] = seed;
        if (ay > edgeY && ay < edgeY + bandY && ay < 150 && !found[3]) found[3] = seed;
    }
    for (uint64_t seed : found) {
        ASSERT_NE(seed, 0u) << "no seed lands near the mirror line";
        Check(seed, L);
    }
}

// The checker on the viewport box: tails that enter it come into view, tails that leave it
// go out of view, and once a second has passed without any entry a sweep of the small box at
// its centre (its own scale, 1 x 1) catches tails the trigger missed.
TEST_F(NearWorms, TheViewportCheckerSwitchesWormsAsTheirTailsEnterAndLeave) {
    g.game().cameraMotion->SetEnabled(false);  // keep the view still
    Vec3 centre = player->Head()->Position() + Vec3{6, 0, 0};
    camera().object()->SetPosition({centre.x, centre.y, -10});
    auto* checker = arena->ViewportCol->object()->GetComponent<ViewportWormChecker>();
    ASSERT_TRUE(checker);
    Ref<Worm> rival = arena->Worms[5];
    ASSERT_FALSE(rival->Visible);

    LayBody(*rival, centre + Vec3{-2, 3, 0});  // inside the view, away from its centre
    g.Frames(1);
    EXPECT_TRUE(rival->Visible) << "a tail entering the box brings its worm into view";
    EXPECT_LT(checker->CallTick, 0.05f) << "an entry restarts the checker's clock";

    LayBody(*rival, centre + Vec3{60, 40, 0});
    g.Frames(1);
    EXPECT_FALSE(rival->Visible) << "a tail leaving the box takes its worm out of view";

    // Inside the box again, but made inactive without leaving it: no new entry comes.
    LayBody(*rival, centre + Vec3{-2, 3, 0});
    g.Frames(1);
    ASSERT_TRUE(rival->Visible);
    rival->SetInvisible();
    ASSERT_FALSE(rival->Visible);
    float dt = 1.0f / 60.0f;
    checker->CallTick = 1 - 1.5f * dt;
    g.Frames(1);
    EXPECT_FALSE(rival->Visible) << "no sweep before a full second";
    g.Frames(1);
    EXPECT_GE(checker->CallTick, 1);
    EXPECT_FALSE(rival->Visible) << "the sweep looks only at the small box at the centre";
    LayBody(*rival, centre + Vec3{-0.1f, 0.2f, 0});  // through the centre box
    g.Frames(1);
    EXPECT_TRUE(rival->Visible) << "the sweep finds it";
    EXPECT_GE(checker->CallTick, 1) << "the sweep does not restart the clock";
}

// A body whose points lie farther apart than the spacing is drawn in to the spacing when it
// comes into view, each point on the line from its predecessor.
TEST_F(NearWorms, AWormComingIntoViewPullsAStretchedBodyTogether) {
    Worm* rival = arena->Worms[4].get();
    ASSERT_FALSE(rival->Visible);
    Vec3 head = player->Head()->Position() + Vec3{0, 40, 0};
    rival->Head()->SetPosition(head);
    rival->Head()->SetUp({0, 1, 0});
    for (size_t i = 0; i < rival->TailPos.size(); ++i)
        rival->TailPos[i] = head - Vec3{0, 3 * rival->Density * static_cast<float>(i + 1), 0};
    rival->SetVisible();
    Vec3 prev = head;
    for (size_t i = 0; i < rival->TailPos.size(); ++i) {
        // The end entry does not glide after its predecessor while the tail still grows.
        float slack = i + 1 < rival->TailPos.size() ? 1.0001f : 1.1f;
        EXPECT_LE(Distance(prev, rival->TailPos[i]), rival->Density * slack) << i;
        EXPECT_NEAR(rival->TailPos[i].x, head.x, 1e-4f) << i;
        prev = rival->TailPos[i];
    }
}

// Length of a body along its points, from the head.
float BodyLength(const Worm& w) {
    float sum = 0;
    Vec3 prev = w.Head()->Position();
    for (const Vec3& p : w.TailPos) {
        sum += Distance(prev, p);
        prev = p;
    }
    return sum;
}

// A worm laid out away from the view keeps the body it was given when it comes into view:
// its points are already no farther apart than its spacing, so tightening leaves them be and
// only the first glide of the tail (a fifteenth of each gap) shortens it.
TEST_F(NearWorms, AWormComingIntoViewKeepsItsLaidOutBody) {
    int checked = 0;
    for (Worm* w : Extras()) {
        if (w->Visible || w->TailPos.size() < 2) continue;
        float before = BodyLength(*w);
        size_t n = w->TailPos.size();
        w->SetVisible();
        ASSERT_EQ(w->TailPos.size(), n);
        EXPECT_GT(BodyLength(*w), 0.9f * before) << w->Name;
        ++checked;
    }
    EXPECT_GE(checked, 3);
}

// Positions lost to NaN or grown huge still give a defined thinning of the collider.
TEST_F(NearWorms, AnUnmeasurableDistanceGivesADefinedThinning) {
    Worm* rival = arena->Worms[3].get();
    struct Case {
        float x;
        int modulo;
    } cases[] = {{std::numeric_limits<float>::quiet_NaN(), 5}, {3e38f, 2147483647}};
    for (const Case& c : cases) {
        player->Head()->SetPosition({c.x, 0, 0});
        rival->UpdateInactiveState();
        EXPECT_EQ(rival->tail.InactiveTailModuloMultiplier, c.modulo) << c.x;
    }
}

}  // namespace
}  // namespace wm
