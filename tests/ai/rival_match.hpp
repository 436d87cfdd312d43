#pragma once
// The real match with one ranked rival taken into full simulation at a quiet spot far from the
// player, where each test lays out what the rival meets: food and corpse pieces from the food
// field, and bodies that are the tail colliders of other ranked rivals, held still and laid
// out point by point. Frames last 1/64 s and the smoothed frame time reads 1/16 s; the AI's
// steps are called directly with the clocks of the last frame, and seeded draws are replayed
// on a second generator reseeded right before the step.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "ai/worm_detector.hpp"
#include "food/food_manager.hpp"
#include "platform/physics/collider.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/scene.hpp"
#include "support/match_test.hpp"
#include "worm/worm.hpp"

namespace wm::test {

class RivalMatch : public MatchTest {
  protected:
    static constexpr Vec3 kSpot{-100, -110, 0};
    static constexpr float kEdge = 0.05f;  // the laid-out bodies' edge radius

    explicit RivalMatch(uint64_t seed = 61) : MatchTest({.seed = seed}) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MatchTest::SetUp());
        ASSERT_TRUE(player);
        rival = FarthestRival();
        ASSERT_TRUE(rival);
        ASSERT_FALSE(rival->Visible);
        rival->SetVisible();
        ASSERT_TRUE(rival->Visible);
        detector = rival->Detector.get();
        ASSERT_TRUE(detector);
        ASSERT_TRUE(detector->object()->ActiveInHierarchy());
        Settle();
    }

    // The rival at the spot, heading +y at scale 1, its timers held. A frame moves it and
    // eases its scale toward its length's: after one, call this again.
    void Settle() {
        rival->WormScale = 1;
        rival->growth.TargetScale = 1;
        Place(rival, kSpot);
        Hold();
    }

    // Puts a worm's head, and its detector with it, at `at`, heading `degrees` from +y.
    static void Place(Worm* w, Vec3 at, float degrees = 0) {
        w->Head()->SetPosition(at);
        w->Head()->SetRotation(degrees);
        if (WormDetector* d = w->Detector.get()) {
            d->object()->SetPosition(at);
            d->object()->SetLocalScale(w->WormScale);
        }
    }

    // Keeps every AI timer of the rival far from due, so that a test moves only the one it
    // looks at.
    void Hold() {
        WormSteering& s = rival->steering;
        s.AIRandDestTick = 0;
        s.AIRandomDestinationTargetTick = 1e6f;
        s.AIRandSprintPickTick = 0;
        s.AIRandomSprintPickTargetTick = 1e6f;
        s.AISprintTick = 0;
        s.AISurroundingTick = 0;
        s.AIRayTick = 0;
        s.AIRayDel = 1e6f;
        s.AiDirTick = 0;
        s.AIDirSpeed = 1e9f;
        s.AIAvoiding = false;
        s.AIAvoidAngl = 0;
        s.AIAvoidingSwitchTick = 0;
        rival->Sprint = false;
        rival->LookatPos = rival->Head()->Position() + Vec3{0, 100, 0};
    }

    // A body for the rival to meet: the tail collider of another ranked rival, held still,
    // laid out along `points` (world units). Each call takes another worm.
    Worm* Body(std::initializer_list<Vec2> points) {
        for (const auto& r : arena->Worms) {
            Worm* w = r.get();
            if (!w || w == player || w == rival || w->Visible || Used(w)) continue;
            used_.push_back(w);
            w->Initialized = false;
            SceneObject* tail = w->TailCollider->object();
            tail->SetPosition({});
            tail->SetRotation(0);
            tail->SetLocalScale(1);
            w->TailCollider->SetEdgeRadius(kEdge);
            Lay(w, points);
            return w;
        }
        ADD_FAILURE() << "no ranked rival left to lay out as a body";
        return nullptr;
    }
    static void Lay(Worm* w, std::initializer_list<Vec2> points) {
        w->TailCollider->SetPoints(std::vector<Vec2>(points));
    }
    // Takes a laid-out body out of the way.
    static void Clear(Worm* w) { Lay(w, {{1000, 1000}, {1000, 1001}}); }

    // Food and corpse pieces of the field; the collider sits on the item's body.
    SceneObject* FoodAt(Vec3 at) { return food->SpawnFood(at, FoodType::Default); }
    SceneObject* CorpseAt(Vec3 at) { return food->SpawnCorpse(at); }
    static SceneObject* BodyOf(const SceneObject* item) { return item->GetChild(0); }
    static bool Holds(const std::vector<Ref<SceneObject>>& list, const SceneObject* o) {
        for (const auto& r : list)
            if (r == o) return true;
        return false;
    }

    // Reseeds the scene's generator and the replay with the same seed.
    void Reseed(uint64_t seed) {
        scene().random().Seed(seed);
        replay.Seed(seed);
    }
    // No draw was taken from the scene's generator beyond those replayed.
    void ExpectDrawsInStep() { EXPECT_EQ(scene().random().NextU32(), replay.NextU32()); }

    Worm* rival = nullptr;
    WormDetector* detector = nullptr;
    Random replay;

  private:
    bool Used(const Worm* w) const {
        for (const Worm* u : used_)
            if (u == w) return true;
        return false;
    }
    std::vector<Worm*> used_;
};

}  // namespace wm::test
