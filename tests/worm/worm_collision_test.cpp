// Deaths on the scene the game builds: the head's sensor ray and what counts as a fatal touch,
// the corpse food a dead body leaves near the player's view, the kill credit, the replacement
// of a rival and the worm that comes into view on another's body.
//
// The handler is called the way the physics step calls it, with the collider the head
// overlaps; bodies are laid by hand where a case wants them, and no frame runs in between.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "food/food_item.hpp"
#include "meta/game_manager.hpp"
#include "platform/math/scalar.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collider_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "support/match_test.hpp"
#include "worm/worm_size.hpp"

namespace wm {
namespace {

constexpr float kThinEdge = 0.02f;  // the edge radius of a body laid by a test

class WormCollision : public test::MatchTest {
  protected:
    WormCollision() : MatchTest({.seed = 7, .touch = true}) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MatchTest::SetUp());
        ASSERT_TRUE(player);
    }

    // A point with nothing within eight units that a head or a sensor could meet; bodies laid
    // there since are met, so each call finds a new one.
    Vec3 ClearSpot() {
        const uint32_t mask = scene().physics().layers().GetMask({"TailCollider"});
        for (float x = -120; x <= 120; x += 20)
            for (float y = -120; y <= 120; y += 20)
                if (scene().physics().CircleCastAll({x, y}, 8, {1, 0}, 0, mask).empty())
                    return {x, y, 0};
        ADD_FAILURE() << "no clear spot in the arena";
        return {};
    }
    // Puts the camera over a point: deaths there are in view and leave food.
    void LookAt(Vec3 p) { camera->object()->SetPosition({p.x, p.y, -10}); }

    // Brings a worm into full simulation at a clear spot, its head heading along +y and its
    // body a line behind it, its spawn protection over.
    Worm* Activate(Worm* w) {
        const Vec3 at = ClearSpot();
        w->Head()->SetLocalRotation(0);
        w->Head()->SetPosition(at);
        w->TailCollider->object()->SetPosition(at);
        for (size_t i = 0; i < w->TailPos.size(); ++i)
            w->TailPos[i] = at - Vec3{0, w->Density * static_cast<float>(i + 1), 0};
        w->SetVisible();
        w->SpawnTime = 3;
        EXPECT_FALSE(w->Death) << "a clear spot kills nobody";
        return w;
    }
    // A new computer worm out of view (an extra worm while the ranked list is full).
    Worm* Bystander(int length = 0) {
        Worm* w = arena->SpawnWorm(false, false, false);
        w->Initialize(length, arena->ViewportCol.get());
        return w;
    }
    Worm* ActiveRival(int length = 0) { return Activate(Bystander(length)); }
    // A body across a worm's sensor line, a little above it when `lift` is given.
    void AcrossSensor(Worm* body, const Worm* of, float lift = 0) {
        const Sensor sn = SensorOf(of);
        LayBody(body, {{sn.x0 - 1, sn.y + lift, 0}, {sn.x1 + 1, sn.y + lift, 0}});
    }

    // Lays a worm's body collider through world points, with a thin edge.
    static void LayBody(Worm* w, const std::vector<Vec3>& points, float edge = kThinEdge) {
        PolylineCollider* c = w->TailCollider.get();
        std::vector<Vec2>& pts = c->EditPoints();
        pts.clear();
        for (Vec3 p : points) pts.push_back(c->object()->InverseTransformPoint(p).xy());
        c->CommitPoints();
        c->SetEdgeRadius(edge);
    }

    // The sensor of a worm heading along +y: the line at s/4 ahead of the head's centre from
    // s/16 left of it over a length of s/4.5.
    struct Sensor {
        float y, x0, x1;
    };
    static Sensor SensorOf(const Worm* w) {
        const Vec3 h = w->Head()->Position();
        const float s = w->WormScale;
        return {h.y + s / 4, h.x - s / 16, h.x - s / 16 + s / 4.5f};
    }

    int WormRoots() const { return arena->object()->ChildCount(); }
    Worm* LastSpawned() const {
        SceneObject* root = arena->object()->GetChild(arena->object()->ChildCount() - 1);
        return root->GetComponentInChildren<Worm>(true);
    }
    std::vector<SceneObject*> Coins() const {
        std::vector<SceneObject*> out;
        for (const auto& r : food->MiscFood)
            if (r && r->Name() == "Coin") out.push_back(r.get());
        return out;
    }
};

TEST_F(WormCollision, TheFrontOfTheHeadIsWithin45DegreesOfTheHeading) {
    Worm* w = ActiveRival();
    w->Head()->SetLocalRotation(30);  // heading 30 degrees left of +y
    const Vec3 h = w->Head()->Position();
    struct Case {
        float degrees;  // from the heading, counter-clockwise
        bool inFront;
    } cases[] = {{0, true},       {44.9f, true}, {-44.9f, true}, {45.1f, false},
                 {-45.1f, false}, {90, false},   {180, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        const Vec3 p = h + Rotate(w->Head()->Up(), c.degrees) * 0.4f;
        EXPECT_EQ(w->InFrontOfHead(p), c.inFront);
        // Only x and y count: the hit point is taken in the arena plane.
        EXPECT_EQ(w->InFrontOfHead(p + Vec3{0, 0, 5}), c.inFront);
    }
}

TEST_F(WormCollision, TheSensorIsAShortLineAcrossTheFrontOfTheHead) {
    // Another worm's body laid just inside and just outside each end of the sensor line.
    enum Mark { Start, End, Height };
    struct Case {
        const char* where;
        Mark mark;
        float at;  // the body's edge from the mark, in the victim's scale (+: right, up)
        bool dies;
    } cases[] = {
        {"left of the start", Start, -0.01f, false},
        {"just after the start", Start, 0.01f, true},
        {"just before the end", End, -0.01f, true},
        {"beyond the end", End, 0.01f, false},
        {"on the line", Height, 0, true},
        {"just above it", Height, 0.01f, false},
        {"just below it", Height, -0.01f, false},
    };
    Worm* other = Bystander();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Worm* victim = ActiveRival();
        const Sensor sn = SensorOf(victim);
        const float s = victim->WormScale;
        const Vec3 h = victim->Head()->Position();
        if (c.mark == Height) {
            // A body along the line, its edge reaching just to within s/100 of it.
            float y = sn.y + c.at * s + (c.at > 0 ? kThinEdge : c.at < 0 ? -kThinEdge : 0);
            LayBody(other, {{h.x - 1, y, 0}, {h.x + 1, y, 0}});
        } else {
            // A body across the line: at the start its right edge, at the end its left edge
            // lies `at` from the mark.
            float mark = c.mark == Start ? sn.x0 : sn.x1;
            float x = mark + c.at * s + (c.mark == Start ? -kThinEdge : kThinEdge);
            LayBody(other, {{x, sn.y - 0.5f, 0}, {x, sn.y + 0.5f, 0}});
        }
        victim->OnTriggerStay(*other->TailCollider);
        EXPECT_EQ(victim->Death, c.dies);
        EXPECT_EQ(victim->Root()->DestroyQueued(), c.dies);
    }
}

TEST_F(WormCollision, SpawnProtectionLastsThreeSeconds) {
    struct Case {
        float lived;
        bool dies;
    } cases[] = {{2.99f, false}, {3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lived);
        Worm* victim = ActiveRival();
        victim->SpawnTime = c.lived;
        AcrossSensor(player, victim);
        victim->OnTriggerStay(*player->TailCollider);
        EXPECT_EQ(victim->Death, c.dies);
    }
}

TEST_F(WormCollision, AHeadNeverDiesOnItsOwnBody) {
    Worm* victim = ActiveRival();
    AcrossSensor(victim, victim);
    victim->OnTriggerStay(*victim->TailCollider);
    EXPECT_FALSE(victim->Death);

    // Overlapping its own body while the sensor meets another's: that body kills, and its
    // owner is the killer.
    AcrossSensor(player, victim, 0.01f);
    victim->OnTriggerStay(*victim->TailCollider);
    EXPECT_TRUE(victim->Death);
    EXPECT_EQ(player->KillCount, 1);
}

TEST_F(WormCollision, OnlyThePlayerIsCreditedWithAKill) {
    Worm* byPlayer = ActiveRival();
    AcrossSensor(player, byPlayer);
    byPlayer->OnTriggerStay(*player->TailCollider);
    ASSERT_TRUE(byPlayer->Death);
    EXPECT_EQ(player->KillCount, 1);
    EXPECT_EQ(byPlayer->KillCount, 0);

    Worm* byRival = ActiveRival();
    Worm* killer = Bystander();
    AcrossSensor(killer, byRival);
    byRival->OnTriggerStay(*killer->TailCollider);
    ASSERT_TRUE(byRival->Death);
    EXPECT_EQ(killer->KillCount, 0);
    EXPECT_EQ(player->KillCount, 1);
    EXPECT_EQ(arena->DeathCount, 2);
}

TEST_F(WormCollision, OfTwoHeadsInEachOthersBodiesTheFirstHandledDies) {
    Worm* a = ActiveRival();
    Worm* b = ActiveRival();
    AcrossSensor(b, a);
    AcrossSensor(a, b);
    a->OnTriggerStay(*b->TailCollider);
    b->OnTriggerStay(*a->TailCollider);
    EXPECT_TRUE(a->Death);
    EXPECT_FALSE(b->Death) << "the body of a worm that died in this step kills nobody";
    // Later calls for the dead worm change nothing: it dies once.
    a->OnTriggerStay(*b->TailCollider);
    EXPECT_EQ(arena->DeathCount, 1);

    // A head on a dead worm's body while its sensor meets a living one: the killer would be
    // the dead worm, so nobody kills.
    Worm* c = ActiveRival();
    AcrossSensor(b, c);
    c->OnTriggerStay(*a->TailCollider);
    EXPECT_FALSE(c->Death);
    c->OnTriggerStay(*b->TailCollider);
    EXPECT_TRUE(c->Death);
}

TEST_F(WormCollision, ABodyOnItsWayOutKillsNobody) {
    // Touching a living body while the sensor meets only the body of a worm that has died in
    // this step: that body is gone with the step, and the living one is not in front.
    Worm* dead = ActiveRival();
    Worm* living = Bystander();
    Worm* w = ActiveRival();
    dead->SpawnDeathFood();
    ASSERT_TRUE(dead->Root()->DestroyQueued());
    AcrossSensor(dead, w);
    w->OnTriggerStay(*living->TailCollider);
    EXPECT_FALSE(w->Death);

    // A worm coming into view on the body of a worm removed in this frame (culled far from
    // the player) lives.
    const Vec3 at = ClearSpot();
    Worm* culled = Bystander();
    LayBody(culled, {at + Vec3{-1, 0, 0}, at + Vec3{1, 0, 0}}, 0.2f);
    scene().Destroy(culled->Root());
    Worm* newcomer = Bystander();
    newcomer->Head()->SetPosition(at);
    newcomer->SetVisible();
    EXPECT_FALSE(newcomer->Death);
    EXPECT_TRUE(newcomer->Visible);
}

TEST_F(WormCollision, TheBorderKillsAndCreditsNobody) {
    const float top = arena->AreaSize / 2 - 0.355f;  // the top wall's inner face
    SceneObject* wallObj = arena->Background->GetChild(1);
    ASSERT_TRUE(wallObj->CompareTag("Border"));
    Collider* wall = wallObj->GetComponent<PolylineCollider>();
    struct Case {
        float gap;  // from the sensor line up to the wall's face, in the worm's scale
        bool dies;
    } cases[] = {{0.01f, false}, {-0.01f, true}};
    float x = -20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        Worm* w = ActiveRival();
        const float s = w->WormScale;
        w->Head()->SetPosition({x, top - s / 4 - c.gap * s, 0});
        x += 5;
        w->OnTriggerStay(*wall);
        EXPECT_EQ(w->Death, c.dies);
    }
    EXPECT_EQ(player->KillCount, 0);

    // Touching the wall while the sensor meets the player's body: the body's owner, not the
    // wall, is the killer.
    Worm* w = ActiveRival();
    w->Head()->SetPosition({x, top - 2, 0});
    AcrossSensor(player, w);
    w->OnTriggerStay(*wall);
    EXPECT_TRUE(w->Death);
    EXPECT_EQ(player->KillCount, 1);
}

TEST_F(WormCollision, ASensorThatMeetsTheBorderAndABodyDiesOnTheNearerOfThem) {
    const float right = arena->AreaSize / 2 - 0.355f;  // the right wall's inner face
    SceneObject* wallObj = arena->Background->GetChild(3);
    ASSERT_EQ(wallObj->Name(), "WallRight");
    Collider* wall = wallObj->GetComponent<PolylineCollider>();
    struct Case {
        const char* name;
        float body;    // where the body crosses the sensor, from its start, in the scale
        bool viaWall;  // the collider the head overlaps: the wall, else the player's body
        bool credited;
    } cases[] = {{"the body first, touching the body", 0.05f, false, true},
                 {"the body first, touching the wall", 0.05f, true, true},
                 {"the wall first, touching the body", 0.15f, false, false},
                 {"the wall first, touching the wall", 0.15f, true, false}};
    float y = -40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Worm* w = ActiveRival();
        const float s = w->WormScale;
        // Heading up along the wall, the sensor's start a tenth of the scale short of it.
        w->Head()->SetPosition({right - 0.1f * s + s / 16, y, 0});
        y += 5;
        const Sensor sn = SensorOf(w);
        const float x = sn.x0 + c.body * s + kThinEdge;
        LayBody(player, {{x, sn.y - 0.5f, 0}, {x, sn.y + 0.5f, 0}});
        const int kills = player->KillCount;
        w->OnTriggerStay(c.viaWall ? *wall : *player->TailCollider);
        EXPECT_TRUE(w->Death);
        EXPECT_EQ(player->KillCount, kills + (c.credited ? 1 : 0));
    }
}

TEST_F(WormCollision, ADeadBodyTurnsIntoOnePieceOfCorpsePerTailPositionAndACoin) {
    // A striped skin: every piece glows in the colour of its place on the body.
    std::shared_ptr<WormSkin> stripes = g.game().game->WormSkins[10];
    ASSERT_GE(stripes->Colors.size(), 2u);
    struct Case {
        float scale;
        float pieceSize;  // clamped to the food's smallest size and to 0.5
    } cases[] = {{1, food->FoodMinSize}, {3, 3 * 0.125f}, {6, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        Worm* w = ActiveRival(20000);
        LookAt(w->Head()->Position());
        w->Skin = stripes;
        w->WormScale = c.scale;
        const std::vector<Vec3> tail = w->TailPos;
        ASSERT_GE(tail.size(), 15u);
        const Vec3 head = w->Head()->Position();
        const size_t misc = food->MiscFood.size();
        const size_t groups = arena->Corpses.size();
        w->SpawnDeathFood();

        ASSERT_EQ(food->MiscFood.size(), misc + 1 + tail.size());
        SceneObject* coin = food->MiscFood[misc].get();
        EXPECT_EQ(coin->Name(), "Coin");
        EXPECT_EQ(coin->Position(), head);
        ASSERT_EQ(arena->Corpses.size(), groups + 1);
        const FoodGroups& group = arena->Corpses.back();
        ASSERT_EQ(group.Foods.size(), tail.size());
        EXPECT_FLOAT_EQ(group.DestroyDelay, 10.0f / static_cast<float>(tail.size()));
        float farthest = 0;
        for (size_t k = 0; k < tail.size(); ++k) {
            SCOPED_TRACE(k);
            SceneObject* piece = group.Foods[k].get();
            ASSERT_EQ(piece, food->MiscFood[misc + 1 + k].get());
            EXPECT_EQ(piece->Name(), "Corpse");
            EXPECT_EQ(food_item::Body(piece)->Name(), "Corpse");
            EXPECT_FLOAT_EQ(food_item::Body(piece)->LocalScale().x, c.pieceSize);
            const float d = Distance(piece->Position(), tail[k]);
            EXPECT_LE(d, c.scale * 0.125f + 1e-4f);
            farthest = std::max(farthest, d);
            const Color want = stripes->GetColorByIndex(static_cast<int>(k) + 1);
            EXPECT_EQ(food_item::Innermost(piece)->GetComponent<SpriteRenderer>()->GetColor(),
                      want);
        }
        // Some sixty pieces: the farthest lies near the disc's edge (below 95% of it by chance
        // one time in five hundred; the seed is fixed).
        EXPECT_GT(farthest, c.scale * 0.125f * 0.95f) << "scattered over the whole disc";
        EXPECT_TRUE(w->Death);
        EXPECT_TRUE(w->Root()->DestroyQueued());
        EXPECT_FALSE(w->Head()->GetComponent<CircleCollider>()->Enabled());
    }
}

TEST_F(WormCollision, ADeathFarFromTheViewLeavesNothing) {
    struct Case {
        const char* name;
        float beyond;      // camera distance from the body's box beyond 3 half-heights
        bool byThePlayer;  // the body's box overlaps the player's
        bool leavesFood;
    } cases[] = {{"just inside the range", -0.01f, false, true},
                 {"just outside it", 0.01f, false, false},
                 {"outside, by the player's body", 0.01f, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Worm* w = ActiveRival();
        w->InsidePlayerBounds = c.byThePlayer;
        const Bounds box = w->TailCollider->GetBounds();
        const float h = camera->OrthographicSize();
        LookAt({box.max().x + 3 * h + c.beyond, box.center.y, 0});
        const size_t misc = food->MiscFood.size(), groups = arena->Corpses.size();
        w->SpawnDeathFood();
        EXPECT_TRUE(w->Death);
        EXPECT_EQ(food->MiscFood.size() > misc, c.leavesFood);
        EXPECT_EQ(arena->Corpses.size() > groups, c.leavesFood);
    }
}

TEST_F(WormCollision, ADeadRivalIsReplacedForItsRankAndThePlayerIsNot) {
    Worm* victim = Activate(arena->Worms[4].get());
    // The rank the death will ask for (lengths differ, so asking twice keeps the order).
    const int rank = arena->GetWormIndex(victim);
    const int roots = WormRoots();
    victim->SpawnDeathFood();
    ASSERT_EQ(WormRoots(), roots + 1) << "one replacement";
    Worm* fresh = LastSpawned();
    EXPECT_TRUE(fresh->Initialized);
    EXPECT_TRUE(fresh->isAI);
    const int slot = std::max(rank, 0);
    EXPECT_GE(fresh->Length, WormSize::GetMinSize(slot));
    EXPECT_LT(fresh->Length, WormSize::GetMaxSize(slot));

    // An extra worm (rank -1) is replaced too, from the first size class.
    Worm* extra = ActiveRival();
    ASSERT_EQ(arena->GetWormIndex(extra), -1);
    extra->SpawnDeathFood();
    ASSERT_EQ(WormRoots(), roots + 3);
    EXPECT_LT(LastSpawned()->Length, WormSize::GetMaxSize(0));

    // The player's death ends its match: no replacement.
    player->SpawnDeathFood();
    EXPECT_EQ(WormRoots(), roots + 3);
    EXPECT_TRUE(player->Death);
    EXPECT_EQ(arena->DeathCount, 3);
}

TEST_F(WormCollision, ARankedRivalsReplacementTakesItsPlaceInTheFullRankedList) {
    ASSERT_EQ(arena->Worms.size(), static_cast<size_t>(arena->RealWormCount));
    Worm* victim = arena->Worms[4].get();
    victim->SpawnDeathFood();
    Ref<Worm> fresh = LastSpawned();
    ASSERT_NE(fresh.get(), victim);
    auto ranked = [&](const Worm* w) {
        return std::find(arena->Worms.begin(), arena->Worms.end(), w) != arena->Worms.end();
    };
    EXPECT_FALSE(ranked(victim));
    EXPECT_TRUE(ranked(fresh.get()));
    EXPECT_EQ(arena->Worms.size(), static_cast<size_t>(arena->RealWormCount));
    // Ranked, it is no extra worm: the near-worm update leaves it wherever it is.
    arena->UpdateNearWormCount();
    g.Frames(1);
    ASSERT_TRUE(fresh);
    int rivals = 0;
    for (const Ref<Worm>& r : arena->Worms) rivals += r && r->isAI ? 1 : 0;
    EXPECT_EQ(rivals, 9);

    // The player's death leaves the list as it is: nobody takes the player's place.
    player->SpawnDeathFood();
    EXPECT_TRUE(ranked(player));
}

TEST_F(WormCollision, RivalsUpToRankTenAreReplacedAndNoneBelow) {
    arena->RealWormCount = 20;  // room in the ranked list for ranks past ten
    // Above the victims: the nine rivals of the match and one more (the player, at length 0,
    // is below them).
    Bystander(300000);
    Worm* tenth = Activate(Bystander(20));
    ASSERT_EQ(arena->GetWormIndex(tenth), 10);
    int roots = WormRoots();
    tenth->SpawnDeathFood();
    EXPECT_EQ(WormRoots(), roots + 1);
    // Its replacement joins the ranked list above the next victim, who is then eleventh.
    Worm* eleventh = Activate(Bystander(30));
    ASSERT_EQ(arena->GetWormIndex(eleventh), 11);
    roots = WormRoots();
    eleventh->SpawnDeathFood();
    EXPECT_EQ(WormRoots(), roots);
    EXPECT_TRUE(eleventh->Death);
}

TEST_F(WormCollision, AWormThatComesIntoViewOnBodiesDiesOnceWithOneReplacement) {
    const Vec3 at = ClearSpot();
    // Two bodies crossing where the newcomer's head will be.
    LayBody(Bystander(), {at + Vec3{-1, -0.1f, 0}, at + Vec3{1, -0.1f, 0}}, 0.2f);
    LayBody(Bystander(), {at + Vec3{-1, 0.1f, 0}, at + Vec3{1, 0.1f, 0}}, 0.2f);
    Worm* w = Bystander();
    Ref<Worm> kept = w;
    w->Head()->SetPosition(at);
    const int roots = WormRoots();
    const size_t misc = food->MiscFood.size();
    const size_t segments = arena->tailPool.ActiveTails.size();
    w->SetVisible();
    EXPECT_TRUE(w->Death);
    EXPECT_EQ(WormRoots(), roots + 1) << "one replacement, however many bodies";
    EXPECT_EQ(arena->DeathCount, 1);
    EXPECT_EQ(food->MiscFood.size(), misc) << "no food";
    // It stays out of view until it goes: it lends no segments and takes no part.
    EXPECT_FALSE(w->Visible);
    EXPECT_TRUE(w->TailSkin.empty());
    EXPECT_EQ(arena->tailPool.ActiveTails.size(), segments);
    EXPECT_TRUE(w->Root()->DestroyQueued());
    // The viewport checker may meet it again before it goes: nothing happens again.
    w->SetVisible();
    EXPECT_EQ(WormRoots(), roots + 1);
    EXPECT_EQ(arena->DeathCount, 1);
    std::vector<KinematicBody*> bodies;
    w->Root()->GetComponents(bodies);
    EXPECT_EQ(bodies.size(), 1u);
    g.Frames(1);
    EXPECT_FALSE(kept);
}

TEST_F(WormCollision, AWormOnItsWayOutEatsNothingMore) {
    Worm* w = ActiveRival();
    w->SpawnDeathFood();
    const int length = w->Length;
    SceneObject* item = food->SpawnFood(w->Head()->Position(), FoodType::Default);
    w->OnTriggerStay(*food_item::Body(item)->GetComponent<Collider>());
    EXPECT_FALSE(food_item::IsSwallowed(item)) << "left in the field for the living";
    EXPECT_TRUE(w->ConsumedFoods.empty());
    EXPECT_EQ(w->Length, length);
}

TEST_F(WormCollision, FoodBeingSwallowedByAWormThatDiesGoesBackToTheField) {
    Worm* w = ActiveRival();
    SceneObject* item = food->SpawnFood(w->Head()->Position(), FoodType::Default);
    w->ConsumeFood(item);
    ASSERT_TRUE(food_item::IsSwallowed(item));
    w->SpawnDeathFood();
    EXPECT_FALSE(food_item::IsSwallowed(item));
    EXPECT_EQ(item->Parent(), food->InactiveFoodParent.get());
    EXPECT_TRUE(w->ConsumedFoods.empty());
}

TEST_F(WormCollision, ADeadWormsSegmentsGoBackToThePool) {
    Worm* w = Activate(arena->Worms[3].get());
    w->SpawnTime = 0;  // nothing kills it while its body fills in
    g.Frames(30);
    ASSERT_FALSE(w->Death);
    ASSERT_FALSE(w->TailSkin.empty());
    const int pool = arena->tailPool.InactiveTailParent->ChildCount();
    const size_t lent = w->TailSkin.size();
    const int total = arena->tailPool.TailCount;
    w->SpawnDeathFood();
    EXPECT_EQ(arena->tailPool.InactiveTailParent->ChildCount(), pool + static_cast<int>(lent));
    EXPECT_TRUE(w->TailSkin.empty());
    g.Frames(1);
    EXPECT_EQ(arena->tailPool.TailCount, total) << "no segment is lost with the body";
    for (const auto& seg : arena->tailPool.ActiveTails) EXPECT_TRUE(seg);
}

}  // namespace
}  // namespace wm
