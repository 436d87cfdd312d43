// The surroundings detector on the real match: its radius and the sweep's reach, how often it
// sweeps, what the periodic sweep lists and does (corpse tracking, the magnet's pull), what
// the immediate scan adds, the neighbours' rescan when a worm dies, and the food it
// recommends.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ai/worm_detector.hpp"
#include "arena/worm_manager.hpp"
#include "food/food_manager.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/scene.hpp"
#include "rival_match.hpp"
#include "worm/generation.hpp"
#include "worm/worm.hpp"

namespace wm {
namespace {

class DetectorTest : public test::RivalMatch {
  protected:
    Vec3 Up() const { return detector->object()->Up(); }
    Vec3 Right() const { return detector->object()->Right(); }
    // Positions relative to the rival's detector: `ahead` along the sweep, `side` across it.
    Vec3 Near(float ahead, float side = 0) const {
        return detector->object()->Position() + Up() * ahead + Right() * side;
    }
    // Another ranked rival, out of view, that keeps still.
    Worm* Neighbour() {
        Worm* w = Body({{1000, 1000}, {1000, 1001}});
        return w;
    }
    // An object that has gone: its handle compares equal to none after this frame.
    Ref<SceneObject> Gone() {
        Ref<SceneObject> r(scene().CreateObject("Gone"));
        scene().Destroy(r.get());
        return r;
    }
    // A plain object that no scan lists: it stays only in lists that are not cleared.
    SceneObject* Sentinel() { return scene().CreateObject("Sentinel"); }
    // Lists the positions of the entries among `items` in the order `list` holds them.
    static std::vector<const SceneObject*> OrderOf(const std::vector<Ref<SceneObject>>& list,
                                                   const std::vector<const SceneObject*>& items) {
        std::vector<const SceneObject*> out;
        for (const auto& r : list)
            for (const SceneObject* i : items)
                if (r == i) out.push_back(i);
        return out;
    }
};

TEST_F(DetectorTest, ARadiusLeftAtZeroTakesHalfTheCollidersOnTheFirstFrame) {
    SceneObject* zero = scene().Instantiate(*arena->WormPref, nullptr, Vec3{40, -140, 0}, 0.0f);
    SceneObject* set = scene().Instantiate(*arena->WormPref, nullptr, Vec3{44, -140, 0}, 0.0f);
    WormDetector* a = zero->GetComponentInChildren<WormDetector>(true);
    WormDetector* b = set->GetComponentInChildren<WormDetector>(true);
    a->Radius = 0;
    a->object()->GetComponent<CircleCollider>()->SetRadius(3);
    b->Radius = 0.7f;
    b->object()->GetComponent<CircleCollider>()->SetRadius(3);
    g.Frames(1);
    EXPECT_EQ(a->Radius, 1.5f);
    EXPECT_EQ(b->Radius, 0.7f);
    // The game's own detector is set so that the rule gives the same.
    EXPECT_EQ(detector->Radius,
              0.5f * detector->object()->GetComponent<CircleCollider>()->Radius());
}

TEST_F(DetectorTest, TheSweepIsACircleOfScaleLengthTimesRadiusCastWithoutLimit) {
    rival->WormScale = 2;
    detector->Radius = 1;
    detector->UpdateTick = 0;
    detector->OnUpdate();  // follows the head with the worm's scale on all three axes
    EXPECT_EQ(detector->object()->Position(), rival->Head()->Position());
    const float r = std::sqrt(3.0f) * 2;
    EXPECT_FLOAT_EQ(detector->SweepRadius(), r);

    auto item = [&](Vec3 at) {
        SceneObject* f = FoodAt(at);
        BodyOf(f)->SetLocalScale(1);
        return BodyOf(f);
    };
    SceneObject* probe = item(Near(0, 0));
    const float fr = probe->GetComponent<CircleCollider>()->WorldRadius();
    SceneObject* inside = item(Near(0, r + fr - 0.01f));
    SceneObject* outside = item(Near(0, -(r + fr + 0.01f)));
    SceneObject* farAhead = item(Near(120, r + fr - 0.01f));
    SceneObject* behind = item(Near(-(r + fr + 0.01f)));
    detector->UpdateNearby();
    EXPECT_TRUE(Holds(detector->NearbyFoods, probe));
    EXPECT_TRUE(Holds(detector->NearbyFoods, inside));
    EXPECT_FALSE(Holds(detector->NearbyFoods, outside));
    EXPECT_TRUE(Holds(detector->NearbyFoods, farAhead)) << "no length limit";
    EXPECT_FALSE(Holds(detector->NearbyFoods, behind));
}

TEST_F(DetectorTest, TheGamesSweepLetsTheMagnetReachItsFullDistanceAtEveryLength) {
    for (int length : Generation::Lengths) {
        SCOPED_TRACE(length);
        rival->WormScale = Generation::GetSize(length);
        detector->OnUpdate();
        EXPECT_GE(detector->SweepRadius(),
                  Generation::GetZoomSize(length) / WormDetector::kMagnetReachDivisor);
    }
}

TEST_F(DetectorTest, ItSweepsEveryFifthOfASecondInViewAndEveryTwoSecondsOutOfItOnFrameTime) {
    Worm* hidden = nullptr;
    for (const auto& r : arena->Worms) {
        Worm* w = r.get();
        if (!w || w == player || w == rival || w->Visible) continue;
        if (!hidden || DistanceToPlayer(w) > DistanceToPlayer(hidden)) hidden = w;
    }
    ASSERT_TRUE(hidden);
    WormDetector* asleep = hidden->Detector.get();
    asleep->object()->SetActive(true);  // a detector left on for a worm out of view
    struct Watch {
        WormDetector* d;
        int due;  // frames of 1/64 s
        SceneObject* sentinel;
    };
    // 13 x 1/64 s is the first frame count past 0.2 s; 128 x 1/64 s is exactly 2 s.
    std::vector<Watch> watches = {{detector, 13, nullptr}, {asleep, 128, nullptr}};
    for (Watch& w : watches) {
        w.d->UpdateTick = 0;
        w.sentinel = Sentinel();
        w.d->NearbyFoods = {Ref<SceneObject>(w.sentinel)};
    }
    for (int frame = 1; frame <= 128; ++frame) {
        g.Frames(1);
        for (const Watch& w : watches) {
            if (frame == w.due - 1) {
                EXPECT_TRUE(Holds(w.d->NearbyFoods, w.sentinel)) << "not yet at " << frame;
            }
            if (frame == w.due) {
                EXPECT_FALSE(Holds(w.d->NearbyFoods, w.sentinel)) << "swept at " << frame;
                EXPECT_EQ(w.d->UpdateTick, 0.0f);
            }
        }
    }
    ASSERT_TRUE(rival->Visible);
    ASSERT_FALSE(hidden->Visible);
}

TEST_F(DetectorTest, TheSweepListsFoodInHitOrderAndTheWormsWhoseHeadsItTouches) {
    Worm* other = Neighbour();
    ASSERT_TRUE(other);
    Place(other, Near(6));
    SceneObject* a = BodyOf(FoodAt(Near(1)));
    SceneObject* firstPiece = BodyOf(CorpseAt(Near(5)));
    SceneObject* secondPiece = BodyOf(CorpseAt(Near(7)));
    SceneObject* far = BodyOf(FoodAt(Near(60)));
    detector->NearbyFoods = {Ref<SceneObject>(Sentinel())};
    detector->NearbyWorms = {Ref<SceneObject>(Sentinel())};
    detector->UpdateNearby();
    EXPECT_EQ(OrderOf(detector->NearbyFoods, {far, secondPiece, a, firstPiece}),
              (std::vector<const SceneObject*>{a, firstPiece, secondPiece, far}));
    EXPECT_TRUE(Holds(detector->NearbyWorms, other->Head()));
    for (const auto& r : detector->NearbyFoods) EXPECT_EQ(r->Tag(), "Food");
    for (const auto& r : detector->NearbyWorms) EXPECT_EQ(r->Name(), "Head");
    // A rival tracking no piece takes the first piece the sweep meets.
    EXPECT_EQ(rival->steering.AITrackedCorpse, firstPiece);

    // Once tracking, the periodic sweep does not re-target it.
    SceneObject* nearer = BodyOf(CorpseAt(Near(2)));
    detector->UpdateNearby();
    EXPECT_TRUE(Holds(detector->NearbyFoods, nearer));
    EXPECT_EQ(rival->steering.AITrackedCorpse, firstPiece);

    // The player's own detector sends it after nothing.
    WormDetector* mine = player->Detector.get();
    CorpseAt(mine->object()->Position() + mine->object()->Up() * 1.5f);
    mine->UpdateNearby();
    EXPECT_FALSE(player->steering.AITrackedCorpse);
}

TEST_F(DetectorTest, TheMagnetPullsInWhatTheSweepTouchesWithinTheZoomOverOneAndAHalf) {
    WormDetector* mine = player->Detector.get();
    ASSERT_EQ(mine->worm, player);
    const Vec3 at = mine->object()->Position();
    const Vec3 up = mine->object()->Up();
    struct Case {
        int length;
        float distance;
        bool magnet;
        bool eaten;
    };
    // Zoom 4 at length 0 (a reach of 2.67), 6 at 100000 (a reach of 4).
    const Case cases[] = {{0, 2, true, true},
                          {0, 3, true, false},
                          {0, 2, false, false},
                          {100000, 3.9f, true, true},
                          {100000, 4.1f, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " at " << c.distance);
        player->Length = c.length;
        player->potions.MagnetFood = c.magnet;
        SceneObject* item = FoodAt(at + up * c.distance);
        mine->UpdateNearby();
        ASSERT_TRUE(Holds(mine->NearbyFoods, BodyOf(item)));
        bool eaten = false;
        for (const FoodConsume& f : player->ConsumedFoods) eaten = eaten || f.Food == item;
        EXPECT_EQ(eaten, c.eaten);
        if (!eaten) food->UnuseFood(item);
    }
}

TEST_F(DetectorTest, TheImmediateScanAddsAndSendsARivalAfterTheNearestPieceListed) {
    Ref<SceneObject> gone = Gone();
    g.Frames(1);
    ASSERT_FALSE(gone);
    Settle();

    Worm* tailed = Neighbour();
    Worm* headOnly = Neighbour();
    ASSERT_TRUE(tailed && headOnly);
    // One body lies across the sweep; of the other only the head is in it.
    tailed->TailCollider->SetPoints({Near(4, -1).xy(), Near(4, 1).xy()});
    Place(headOnly, Near(8));
    SceneObject* listed = BodyOf(FoodAt(Near(1)));
    SceneObject* hit = BodyOf(CorpseAt(Near(5)));
    // Listed before, and now behind the sweep: the nearest piece all the same.
    SceneObject* behind = BodyOf(CorpseAt(Near(-(detector->SweepRadius() + 0.3f))));
    SceneObject* elsewhere = BodyOf(CorpseAt(Near(0, 60)));
    rival->TrackCorpse(elsewhere);
    SceneObject* sentinel = Sentinel();
    detector->NearbyFoods = {Ref<SceneObject>(sentinel), gone, Ref<SceneObject>(listed),
                             Ref<SceneObject>(behind)};
    detector->NearbyWorms = {Ref<SceneObject>(sentinel)};

    detector->TriggerUpdate();
    EXPECT_TRUE(Holds(detector->NearbyFoods, sentinel)) << "added to, not cleared";
    EXPECT_FALSE(Holds(detector->NearbyFoods, nullptr)) << "gone entries dropped";
    EXPECT_EQ(OrderOf(detector->NearbyFoods, {listed}).size(), 1u) << "listed once";
    EXPECT_TRUE(Holds(detector->NearbyFoods, hit));
    EXPECT_EQ(rival->steering.AITrackedCorpse, behind) << "re-targeted, though tracking";
    EXPECT_EQ(rival->LookatPos, behind->Position());
    EXPECT_TRUE(Holds(detector->NearbyWorms, sentinel));
    EXPECT_TRUE(Holds(detector->NearbyWorms, tailed->Head()));
    EXPECT_FALSE(Holds(detector->NearbyWorms, headOnly->Head())) << "a scan looks for bodies";

    // Again: nothing doubles.
    const size_t foods = detector->NearbyFoods.size(), worms = detector->NearbyWorms.size();
    detector->TriggerUpdate();
    EXPECT_EQ(detector->NearbyFoods.size(), foods);
    EXPECT_EQ(detector->NearbyWorms.size(), worms);

    // Without a piece listed nothing is tracked anew.
    rival->steering.AITrackedCorpse = nullptr;
    food->UnuseFood(hit->Parent());
    food->UnuseFood(behind->Parent());
    for (Ref<SceneObject>& r : detector->NearbyFoods)
        if (r == hit || r == behind) r = Ref<SceneObject>(sentinel);
    detector->TriggerUpdate();
    EXPECT_FALSE(rival->steering.AITrackedCorpse);
}

TEST_F(DetectorTest, AWormThatDiesHasEveryNeighbourStillThereRescan) {
    Ref<SceneObject> gone = Gone();
    g.Frames(1);
    Settle();
    Worm* a = Neighbour();
    Worm* b = Neighbour();
    ASSERT_TRUE(a && b);
    const Vec3 atA{70, -120, 0}, atB{70, -100, 0};
    Place(a, atA);
    Place(b, atB);
    SceneObject* piece = CorpseAt(atA + a->Detector->object()->Up() * 1.5f);
    SceneObject* item = FoodAt(atB + b->Detector->object()->Up() * 1.5f);
    a->Detector->NearbyFoods.clear();
    b->Detector->NearbyFoods.clear();
    detector->NearbyWorms = {Ref<SceneObject>(a->Head()), gone, Ref<SceneObject>(b->Head())};

    detector->UpdateNearbyWorm();
    EXPECT_EQ(detector->NearbyWorms.size(), 2u);
    EXPECT_EQ(detector->NearbyWorms[0], a->Head());
    EXPECT_EQ(detector->NearbyWorms[1], b->Head());
    EXPECT_EQ(a->steering.AITrackedCorpse, BodyOf(piece)) << "notices the fresh piece at once";
    EXPECT_TRUE(Holds(b->Detector->NearbyFoods, BodyOf(item)));

    // The player rescans too, but its worm is its own to steer: no piece is tracked for it.
    const Vec3 look = player->LookatPos;
    SceneObject* byPlayer = CorpseAt(player->Head()->Position() + Vec3{0, 1, 0});
    detector->NearbyWorms = {Ref<SceneObject>(player->Head())};
    detector->UpdateNearbyWorm();
    EXPECT_TRUE(Holds(player->Detector->NearbyFoods, BodyOf(byPlayer)));
    EXPECT_FALSE(player->steering.AITrackedCorpse);
    EXPECT_EQ(player->LookatPos, look);
}

TEST_F(DetectorTest, AWormComingBackIntoViewScansWhereItIsNotWhereItLeft) {
    Worm* hidden = nullptr;
    for (const auto& r : arena->Worms)
        if (r && r.get() != player && r.get() != rival && !r->Visible) hidden = r.get();
    ASSERT_TRUE(hidden);
    WormDetector* d = hidden->Detector.get();
    ASSERT_FALSE(d->object()->ActiveInHierarchy());
    // Out of view the head wandered on; the sleeping detector stayed where it was.
    const Vec3 at{60, -130, 0};
    hidden->Head()->SetPosition(at);
    ASSERT_GT(Distance(d->object()->Position(), at), 20.0f);
    SceneObject* piece = BodyOf(CorpseAt(at + Vec3{0.5f, 0, 0}));
    hidden->SetVisible();
    ASSERT_TRUE(hidden->Visible);
    EXPECT_EQ(d->object()->Position(), at);
    EXPECT_EQ(d->object()->LocalScale(), Vec3(1, 1, 1) * hidden->WormScale);
    EXPECT_TRUE(Holds(d->NearbyFoods, piece));
    EXPECT_EQ(hidden->steering.AITrackedCorpse, piece);
    EXPECT_EQ(hidden->LookatPos, piece->Position());

    // A neighbour's death rescans a sleeping detector from where its worm is now, too.
    hidden->InsidePlayerBounds = false;
    hidden->SetInvisible();
    ASSERT_FALSE(d->object()->ActiveInHierarchy());
    const Vec3 later{70, -100, 0};
    hidden->Head()->SetPosition(later);
    SceneObject* next = BodyOf(CorpseAt(later + Vec3{-0.5f, 0, 0}));
    detector->NearbyWorms = {Ref<SceneObject>(hidden->Head())};
    hidden->steering.AITrackedCorpse = nullptr;
    detector->UpdateNearbyWorm();
    EXPECT_EQ(d->object()->Position(), later);
    EXPECT_EQ(hidden->steering.AITrackedCorpse, next);
}

TEST_F(DetectorTest, TheFoodRecommendedIsTheNearestCorpsePieceElseTheNearestItem) {
    Ref<SceneObject> gone = Gone();
    g.Frames(1);
    Settle();
    SceneObject* plainNear = BodyOf(FoodAt(Near(0.5f)));
    SceneObject* plainTie = BodyOf(FoodAt(Near(-0.5f)));
    SceneObject* pieceFar = BodyOf(CorpseAt(Near(0, 20)));
    SceneObject* pieceTie = BodyOf(CorpseAt(Near(0, -20)));
    SceneObject* pieceFarther = BodyOf(CorpseAt(Near(25)));
    SceneObject* resting = BodyOf(CorpseAt(Near(0.1f)));
    food->UnuseFood(resting->Parent());
    ASSERT_FALSE(resting->ActiveInHierarchy());
    auto list = [](std::initializer_list<SceneObject*> items) {
        std::vector<Ref<SceneObject>> out;
        for (SceneObject* i : items) out.emplace_back(i);
        return out;
    };

    EXPECT_EQ(detector->GetNearestFood(), nullptr) << "nothing listed";
    detector->NearbyFoods = list({resting, plainNear, pieceFarther, pieceFar, pieceTie});
    detector->NearbyFoods.insert(detector->NearbyFoods.begin(), gone);
    EXPECT_EQ(detector->GetNearestFood(), pieceFar) << "a piece before food, first of a tie";
    EXPECT_EQ(detector->NearbyFoods, list({plainNear, pieceFarther, pieceFar, pieceTie}));

    detector->NearbyFoods = list({plainTie, plainNear, pieceFar});
    food->UnuseFood(pieceFar->Parent());
    EXPECT_EQ(detector->GetNearestFood(), plainTie) << "the nearest item, first of a tie";
    EXPECT_EQ(detector->NearbyFoods, list({plainTie, plainNear}));

    detector->NearbyFoods = list({resting});
    EXPECT_EQ(detector->GetNearestFood(), nullptr);
    EXPECT_TRUE(detector->NearbyFoods.empty());
}

}  // namespace
}  // namespace wm
