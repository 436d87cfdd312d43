// The obstacle probe of a rival on the real match: nine rays against other worms' bodies and
// the arena's border, the side count and the nearest distance they gather, the swerve that a
// hit straight ahead starts (its side, its angle, its look-at point, the sprint cut) and the
// clear probes that end it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/worm_manager.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/scene.hpp"
#include "rival_match.hpp"
#include "support/split_clock.hpp"
#include "worm/worm.hpp"

namespace wm {
namespace {

using test::kSplitFrame;

// Where the rays of a worm heading +y from the origin run: ray 4 at +60 degrees, ray 6 at +30
// (both to the left), their mirrors to the right.
const Vec2 kRay4 = Rotate(Vec2{0, 1}, 60), kRay6 = Rotate(Vec2{0, 1}, 30);
Vec2 Mirror(Vec2 v) { return {-v.x, v.y}; }

class AvoidanceTest : public test::RivalMatch {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(RivalMatch::SetUp());
        // The spot is quiet: the fan of rays meets nothing there.
        rival->AvoidObject();
        ASSERT_FALSE(rival->steering.AIAvoiding);
    }
    Vec2 At(Vec2 offset) const { return kSpot.xy() + offset; }
    // A short body across the heading, its near face `d` ahead: only the rays straight ahead
    // meet it (the 30-degree rays pass it 0.58 units to the side at 1 unit ahead).
    std::vector<Vec2> Ahead(float d) const {
        return {At({-0.2f, d + kEdge}), At({0.2f, d + kEdge})};
    }
    // A body across rays 4 and 6, 1.1 and 1.6 units out: two hits on the left, both farther
    // than a body 1 unit ahead. `right` mirrors it.
    std::vector<Vec2> Flank(bool right) const {
        Vec2 a = kRay4 * 1.1f, b = kRay6 * 1.6f;
        Vec2 from = a + (a - b) * 0.2f, to = b + (b - a) * 0.2f;
        if (right) {
            from = Mirror(from);
            to = Mirror(to);
        }
        return {At(from), At(to)};
    }
    Worm* BodyAlong(const std::vector<Vec2>& pts) {
        Worm* w = Body({});
        if (w) w->TailCollider->SetPoints(pts);
        return w;
    }
};

TEST_F(AvoidanceTest, OneRayCountsEveryBodyItMeetsWithItsSideAndKeepsTheNearest) {
    Worm* near = BodyAlong(Ahead(1));
    Worm* far = BodyAlong(Ahead(2));
    Worm* beyond = BodyAlong(Ahead(3.5f));
    ASSERT_TRUE(near && far && beyond);
    float outDis = 3;
    int sVal = 5, rayLen = 0;
    EXPECT_TRUE(rival->CheckRaycast({0, 1, 0}, 3, -1, outDis, sVal, rayLen));
    EXPECT_EQ(sVal, 3) << "two bodies within reach, each counted once to the right";
    EXPECT_NEAR(outDis, 1, 1e-4f);
    EXPECT_EQ(rayLen, 0);

    // A nearer distance already gathered stays; a shorter ray stops before the bodies.
    outDis = 0.5f;
    EXPECT_TRUE(rival->CheckRaycast({0, 1, 0}, 3, 1, outDis, sVal, rayLen));
    EXPECT_EQ(outDis, 0.5f);
    EXPECT_EQ(sVal, 5);
    EXPECT_FALSE(rival->CheckRaycast({0, 1, 0}, 0.9f, 1, outDis, sVal, rayLen));
    EXPECT_EQ(sVal, 5);

    // Only worms longer than RayLen count.
    near->Length = 40;
    far->Length = 41;
    rayLen = 40;
    outDis = 3;
    EXPECT_TRUE(rival->CheckRaycast({0, 1, 0}, 3, 1, outDis, sVal, rayLen));
    EXPECT_EQ(sVal, 6);
    EXPECT_NEAR(outDis, 2, 1e-4f);
}

TEST_F(AvoidanceTest, TheOwnTailWormsOfNoLengthAndStrayCollidersDoNotCount) {
    struct Case {
        const char* what;
        bool counts;
    };
    // One thing at a time, 1 unit ahead.
    for (const Case& c :
         {Case{"own tail", false}, Case{"worm of length 0", false}, Case{"worm of length 1", true},
          Case{"border", true}, Case{"stray body", false}, Case{"head", false}}) {
        SCOPED_TRACE(c.what);
        const std::string what = c.what;
        std::vector<SceneObject*> made;
        Worm* other = nullptr;
        if (what == "own tail") {
            SceneObject* tail = rival->TailCollider->object();
            tail->SetPosition({});
            tail->SetLocalScale(1);
            rival->TailCollider->SetPoints(Ahead(1));
        } else if (what.rfind("worm", 0) == 0) {
            other = BodyAlong(Ahead(1));
            ASSERT_TRUE(other);
            other->Length = what == "worm of length 0" ? 0 : 1;
        } else if (what == "head") {
            // Heads lie on the default layer, which the rays do not look at.
            other = Body({});
            ASSERT_TRUE(other);
            Place(other, {kSpot.x, kSpot.y + 1.2f, 0});
        } else {
            // A collider of no worm on the bodies' layer: only the border's tag makes it count.
            SceneObject* o = scene().CreateObject(what == "border" ? "Wall" : "Stray");
            o->SetLayer(scene().physics().layers().NameToLayer("TailCollider"));
            o->SetTag(what == "border" ? "Border" : "Untagged");
            auto* poly = o->AddComponent<PolylineCollider>();
            poly->SetEdgeRadius(kEdge);
            poly->SetPoints(Ahead(1));
            made.push_back(o);
        }
        float outDis = 3;
        int sVal = 0, rayLen = 0;
        EXPECT_EQ(rival->CheckRaycast({0, 1, 0}, 3, 1, outDis, sVal, rayLen), c.counts);
        EXPECT_EQ(sVal, c.counts ? 1 : 0);
        EXPECT_NEAR(outDis, c.counts ? 1 : 3, 1e-4f);
        if (other) Clear(other);
        for (SceneObject* o : made) o->GetComponent<PolylineCollider>()->SetEnabled(false);
        rival->TailCollider->SetPoints({});
    }
}

TEST_F(AvoidanceTest, TheSwerveTurnsFromTheSideWithMoreHitsTheSharperTheNearer) {
    struct Case {
        const char* what;
        float ahead;  // distance of the body straight ahead, 0 for none
        bool left, right;
        bool swerves;
        float angle;     // degrees counter-clockwise
        float dirState;  // side of the next weave
    };
    const Case cases[] = {
        // Rays 8 and 9 cancel; the two flank hits on the left make the sum 2: clockwise by
        // 90 x (1 - 1/3).
        {"ahead at 1, two more hits on the left", 1, true, false, true, -60, 0},
        {"ahead at 1, two more hits on the right", 1, false, true, true, 60, 1},
        {"balanced", 1, false, false, true, -60, 0},
        {"balanced both flanks", 1, true, true, true, -60, 0},
        {"ahead at 0.3", 0.3f, false, false, true, -81, 0},
        {"ahead at 1.5: the least swerve", 1.5f, false, false, true, -45, 0},
        {"ahead at 2.5", 2.5f, false, false, true, -45, 0},
        {"flanks only", 0, true, true, false, 0, 0.5f},
        {"left flank only", 0, true, false, false, 0, 0.5f},
    };
    Worm* ahead = Body({});
    Worm* left = Body({});
    Worm* right = Body({});
    ASSERT_TRUE(ahead && left && right);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hold();
        rival->steering.AICurrentDirState = 0.5f;  // neither side: shows whether it was set
        rival->steering.AIRotPower = 0.33f;
        rival->steering.AIAvoidPower = 0.7f;
        rival->steering.AIRayDel = 0.1f;
        const Vec3 look = rival->LookatPos;
        c.ahead > 0 ? ahead->TailCollider->SetPoints(Ahead(c.ahead)) : Clear(ahead);
        c.left ? left->TailCollider->SetPoints(Flank(false)) : Clear(left);
        c.right ? right->TailCollider->SetPoints(Flank(true)) : Clear(right);

        rival->AvoidObject();
        const WormSteering& s = rival->steering;
        EXPECT_EQ(s.AIAvoiding, c.swerves);
        EXPECT_NEAR(s.AIAvoidAngl, c.angle, 1e-3f);
        EXPECT_EQ(s.AICurrentDirState, c.dirState);
        if (c.swerves) {
            EXPECT_EQ(s.AIRayDel, 0.05f);
            EXPECT_EQ(s.AIRotPower, 0.7f);
            // Two units of scale ahead along the swerved heading.
            const Vec3 to = kSpot + Vec3(Rotate(Vec2{0, 1}, c.angle) * 2.0f);
            EXPECT_NEAR(rival->LookatPos.x, to.x, 1e-3f);
            EXPECT_NEAR(rival->LookatPos.y, to.y, 1e-3f);
        } else {
            EXPECT_EQ(s.AIRayDel, 0.1f);
            EXPECT_EQ(s.AIRotPower, 0.33f);
            EXPECT_EQ(rival->LookatPos, look);
        }
    }

    // The nearest hit of any ray sets the angle: a body far ahead with the right flank near.
    Hold();
    ahead->TailCollider->SetPoints(Ahead(2.5f));
    Clear(left);
    right->TailCollider->SetPoints(Flank(true));
    float flank = 3;
    int sVal = 0, rayLen = 0;
    ASSERT_TRUE(rival->CheckRaycast(Vec3(Mirror(kRay4)), 1.2f, -1, flank, sVal, rayLen));
    ASSERT_LT(flank, 1.5f);
    rival->AvoidObject();
    EXPECT_NEAR(rival->steering.AIAvoidAngl, 90 * (1 - flank / 3), 1e-3f);
}

TEST_F(AvoidanceTest, TheRaysReachAndTheLookAtPointScaleWithTheWormTheAngleDoesNot) {
    Worm* ahead = BodyAlong(Ahead(5));
    ASSERT_TRUE(ahead);
    rival->AvoidObject();
    EXPECT_FALSE(rival->steering.AIAvoiding) << "three units of scale 1 stop short of it";

    rival->WormScale = 2;
    rival->Head()->SetRotation(-90);  // heading +x: the body is laid out anew along it
    ahead->TailCollider->SetPoints(
        {{kSpot.x + 5 + kEdge, kSpot.y - 0.2f}, {kSpot.x + 5 + kEdge, kSpot.y + 0.2f}});
    rival->AvoidObject();
    ASSERT_TRUE(rival->steering.AIAvoiding);
    // Five world units against the fixed three: the least swerve, clockwise from +x.
    EXPECT_NEAR(rival->steering.AIAvoidAngl, -45, 1e-3f);
    const Vec3 to = kSpot + Vec3(Rotate(Vec2{1, 0}, -45) * 4.0f);
    EXPECT_NEAR(rival->LookatPos.x, to.x, 1e-3f);
    EXPECT_NEAR(rival->LookatPos.y, to.y, 1e-3f);
}

TEST_F(AvoidanceTest, TheBorderAheadIsAnObstacle) {
    // The top wall's inner face: its line less its edge radius.
    SceneObject* wall = arena->Background->GetChild(1);
    ASSERT_EQ(wall->Name(), "WallTop");
    const float face = wall->Position().y - wall->GetComponent<PolylineCollider>()->EdgeRadius();
    const Vec3 at{20, face - 1, 0};
    Place(rival, at);
    Hold();
    float outDis = 3;
    int sVal = 0, rayLen = 0;
    ASSERT_TRUE(rival->CheckRaycast({0, 1, 0}, 3, 1, outDis, sVal, rayLen));
    ASSERT_NEAR(outDis, 1, 1e-3f);
    // The 30-degree rays meet it too, one on each side: balanced, so clockwise.
    rival->AvoidObject();
    EXPECT_TRUE(rival->steering.AIAvoiding);
    EXPECT_NEAR(rival->steering.AIAvoidAngl, -60, 1e-2f);
}

TEST_F(AvoidanceTest, AStartingSwerveCutsARunningSprintToOneSecond) {
    struct Case {
        float sprint;
        bool swerving;
        float after;
    };
    Worm* ahead = BodyAlong(Ahead(1));
    ASSERT_TRUE(ahead);
    for (const Case& c : {Case{4, false, 1}, Case{0.5f, false, 0.5f}, Case{4, true, 4},
                          Case{0, false, 0}, Case{-0.25f, false, -0.25f}}) {
        SCOPED_TRACE(testing::Message() << c.sprint << (c.swerving ? " swerving" : ""));
        Hold();
        rival->steering.AISprintTick = c.sprint;
        rival->steering.AIAvoiding = c.swerving;
        rival->AvoidObject();
        EXPECT_TRUE(rival->steering.AIAvoiding);
        EXPECT_EQ(rival->steering.AISprintTick, c.after);
    }
}

TEST_F(AvoidanceTest, ASwerveEndsAfterClearProbesGatherMoreThanATenthOfASecondOfFrameTime) {
    Worm* ahead = BodyAlong(Ahead(1));
    ASSERT_TRUE(ahead);
    rival->steering.AINormalPower = 0.6f;
    rival->AvoidObject();
    ASSERT_TRUE(rival->steering.AIAvoiding);
    Clear(ahead);
    const WormSteering& s = rival->steering;
    // Each clear probe adds one frame's time, 1/64 s: the seventh passes 0.1.
    for (int probe = 1; probe <= 6; ++probe) {
        rival->AvoidObject();
        EXPECT_TRUE(s.AIAvoiding) << probe;
        EXPECT_EQ(s.AIAvoidingSwitchTick, probe * kSplitFrame);
        EXPECT_EQ(s.AIRayDel, 0.1f);
        EXPECT_NEAR(s.AIAvoidAngl, -60, 1e-3f);
    }
    // Obstructed again meanwhile: the swerve is renewed, the gathered time kept.
    ahead->TailCollider->SetPoints(Ahead(1));
    rival->AvoidObject();
    EXPECT_EQ(s.AIAvoidingSwitchTick, 6 * kSplitFrame);
    EXPECT_EQ(s.AIRayDel, 0.05f);
    Clear(ahead);
    rival->AvoidObject();
    EXPECT_FALSE(s.AIAvoiding);
    EXPECT_EQ(s.AIAvoidAngl, 0.0f);
    EXPECT_EQ(s.AIAvoidingSwitchTick, 0.0f);
    EXPECT_EQ(s.AIRotPower, 0.6f);
    EXPECT_EQ(s.AIRayDel, 0.1f);
    // Clear and not swerving: nothing changes.
    rival->steering.AIRotPower = 0.33f;
    rival->AvoidObject();
    EXPECT_EQ(s.AIRotPower, 0.33f);
    EXPECT_EQ(s.AIAvoidingSwitchTick, 0.0f);
}

TEST_F(AvoidanceTest, ProbesComeEveryTenthOfASecondAndTwiceAsOftenWhileBlocked) {
    Worm* ahead = BodyAlong(Ahead(1));
    ASSERT_TRUE(ahead);
    WormSteering& s = rival->steering;
    s.AIRayDel = 0.1f;
    s.AIRayTick = 0;
    // 0.1 s is the seventh frame of 1/64 s.
    for (int frame = 1; frame <= 6; ++frame) rival->AIUpdate();
    EXPECT_FALSE(s.AIAvoiding);
    EXPECT_EQ(s.AIRayTick, 6 * kSplitFrame);
    rival->AIUpdate();
    EXPECT_TRUE(s.AIAvoiding);
    EXPECT_EQ(s.AIRayTick, 0.0f);

    // Cleared: the next probe comes after 0.05 s (the fourth frame), the ones after it every
    // 0.1 s, and the seventh clear probe ends the swerve.
    Clear(ahead);
    int frames = 0;
    while (s.AIAvoiding && frames < 200) {
        rival->AIUpdate();
        ++frames;
    }
    EXPECT_EQ(frames, 4 + 6 * 7);
}

}  // namespace
}  // namespace wm
