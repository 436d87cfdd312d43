/*
 * Checks the exact shape tests: overlap, ray, circle and box casts, and bounding boxes, on
 * circles, rotated boxes and polylines with a radius. Tables of hand-computed cases pin touching,
 * near misses and starts inside a shape. A random test then checks the casts against Overlaps, so
 * the overlap table has to hold before its verdict means anything. Casts report through a
 * ShapeHit, which the tests read only after a hit. Angles are in degrees.
 */
#include "platform/physics/narrow_phase.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/physics/physics_test_util.hpp"

namespace wm::physics {
namespace {

// The distance from the centre to a corner of a box with half extents 1 and 1. Turned by 45
// degrees, such a box has a corner on the x axis at 1.414.
const float kR2 = std::sqrt(2.0f);

struct OverlapCase {
    const char* name;
    Shape a, b;
    bool expected;
};

// Two points with a radius make a capsule; with radius 0 they make a bare segment without
// thickness.
Shape Seg(Vec2 a, Vec2 b, float r) { return MakePolyline({a, b}, r); }

// Touching counts as overlapping, so many rows come in pairs: one at contact and one slightly
// apart.
TEST(PhysicsNarrowPhase, OverlapTable) {
    // MakeBox takes a centre and half extents, so this box spans -1 to 1 on both axes.
    const Shape unitBox = MakeBox({0, 0}, {1, 1});
    // With its rounded ends the capsule reaches from x = -0.5 to 4.5.
    const Shape capsule = Seg({0, 0}, {4, 0}, 0.5f);
    // The circle at (1.3, 1.4) is (0.3, 0.4) from the corner (1, 1), a distance of 0.5, so radius
    // 0.5 touches and 0.49 does not. The 45 degree box has its face 1 from the centre while (1.2,
    // 1.2) is 1.697 away, which leaves a gap of 0.697 between the radii 0.6 and 0.7. The capsule
    // end at (1.5, 1.5) is 0.707 from the corner, between 0.7 and 0.71. A polyline without points
    // overlaps nothing, whatever its radius.
    const OverlapCase cases[] = {
        {"circles touching", MakeCircle({0, 0}, 1), MakeCircle({2, 0}, 1), true},
        {"circles apart", MakeCircle({0, 0}, 1), MakeCircle({2.001f, 0}, 1), false},
        {"circle touches box face", MakeBox({0, 0}, {1, 0.5f}), MakeCircle({1.5f, 0}, 0.5f), true},
        {"circle off box face", MakeBox({0, 0}, {1, 0.5f}), MakeCircle({1.51f, 0}, 0.5f), false},
        // Inside the bounding box but beyond the corner's reach: bounds alone would say yes.
        {"circle touches box corner", unitBox, MakeCircle({1.3f, 1.4f}, 0.5f), true},
        {"circle short of box corner", unitBox, MakeCircle({1.3f, 1.4f}, 0.49f), false},
        {"circle near 45deg box edge", MakeBox({0, 0}, {1, 1}, 45), MakeCircle({1.2f, 1.2f}, 0.6f),
         false},
        {"circle on 45deg box edge", MakeBox({0, 0}, {1, 1}, 45), MakeCircle({1.2f, 1.2f}, 0.7f),
         true},
        {"circle at 45deg box corner", MakeBox({0, 0}, {1, 1}, 45),
         MakeCircle({kR2 + 0.5f, 0}, 0.5f), true},
        {"circle past 45deg box corner", MakeBox({0, 0}, {1, 1}, 45),
         MakeCircle({kR2 + 0.51f, 0}, 0.5f), false},
        {"circle touches capsule end", capsule, MakeCircle({5, 0}, 0.5f), true},
        {"circle beside rounded end", capsule, MakeCircle({4.4f, 0.8f}, 0.5f), true},
        {"circle beyond rounded end", capsule, MakeCircle({4.8f, 0.8f}, 0.5f), false},
        {"circle touches capsule side", capsule, MakeCircle({2, 1.5f}, 1), true},
        {"circle touches thin segment", Seg({0, 0}, {2, 0}, 0), MakeCircle({1, 0.5f}, 0.5f), true},
        {"circle off thin segment", Seg({0, 0}, {2, 0}, 0), MakeCircle({1, 0.5f}, 0.49f), false},
        {"one-point polyline is a disc", MakePolyline({{3, 0}}, 1), MakeCircle({0, 0}, 2), true},
        {"one-point polyline apart", MakePolyline({{3, 0}}, 1), MakeCircle({0, 0}, 1.9f), false},
        {"boxes touching", unitBox, MakeBox({2, 0}, {1, 1}), true},
        {"boxes apart", unitBox, MakeBox({2.01f, 0}, {1, 1}), false},
        {"diamond corner on box face", unitBox, MakeBox({1 + kR2, 0}, {1, 1}, 45), true},
        {"diamond corner off box face", unitBox, MakeBox({1.01f + kR2, 0}, {1, 1}, 45), false},
        // Bounding boxes overlap, a rotated face separates them.
        {"rotated boxes apart", MakeBox({0, 0}, {1, 1}, 45),
         MakeBox({1.6f, 1.6f}, {0.5f, 0.5f}, 45), false},
        {"rotated boxes crossing", MakeBox({0, 0}, {3, 0.2f}, 30), MakeBox({0, 0}, {3, 0.2f}, -60),
         true},
        {"capsule above box", unitBox, Seg({-3, 2}, {3, 2}, 0.5f), false},
        {"capsule resting on box", unitBox, Seg({-3, 2}, {3, 2}, 1), true},
        {"capsule end short of box corner", unitBox, Seg({1.5f, 1.5f}, {3, 3}, 0.7f), false},
        {"capsule end at box corner", unitBox, Seg({1.5f, 1.5f}, {3, 3}, 0.71f), true},
        {"thin segment through box", unitBox, Seg({-5, 0.3f}, {5, -0.3f}, 0), true},
        {"thin segment inside box", unitBox, Seg({-0.5f, 0}, {0.5f, 0}, 0), true},
        {"rotated box and capsule", MakeBox({0, 0}, {2, 0.5f}, 90),
         Seg({0.6f, -5}, {0.6f, 5}, 0.09f), false},
        {"crossing thin segments", Seg({-1, -1}, {1, 1}, 0), Seg({-1, 1}, {1, -1}, 0), true},
        {"parallel capsules touching", Seg({0, 0}, {5, 0}, 0.5f), Seg({1, 1}, {6, 1}, 0.5f), true},
        {"parallel capsules apart", Seg({0, 0}, {5, 0}, 0.5f), Seg({1, 1}, {6, 1}, 0.49f), false},
        {"capsules end to end", Seg({0, 0}, {1, 0}, 0.5f), Seg({2, 0}, {3, 0}, 0.5f), true},
        {"nearly parallel long capsules", Seg({0, 0}, {100, 0.001f}, 0.25f),
         Seg({0, 0.5f}, {100, 0.5f}, 0.25f), true},
        {"chain bend reaches", MakePolyline({{0, 0}, {4, 0}, {4, 4}}, 0.5f),
         MakePolyline({{2, 2}, {3, 2}}, 0.5f), true},
        {"inside chain bend", MakePolyline({{0, 0}, {4, 0}, {4, 4}}, 0.5f),
         MakePolyline({{2, 2}, {2.5f, 2}}, 0.4f), false},
        {"empty polyline", MakePolyline({}, 5), MakeCircle({0, 0}, 5), false},
    };
    for (const OverlapCase& c : cases) {
        EXPECT_EQ(Overlaps(c.a, c.b), c.expected) << c.name;
        // The answer must not depend on the order of the arguments, so each row is also tested the
        // other way round.
        EXPECT_EQ(Overlaps(c.b, c.a), c.expected) << c.name << " (swapped)";
    }
}

struct RayCase {
    const char* name;
    Shape target;
    // The direction need not have length 1: the first row passes (2, 0) and still expects the
    // distance in world units.
    Vec2 origin, dir;
    float maxDist;
    bool hit;
    // Distance and point are compared only for rows that expect a hit; the others leave them at
    // zero.
    float distance;
    Vec2 point;
};

TEST(PhysicsNarrowPhase, RayCastTable) {
    const Shape capsule = Seg({0, 0}, {4, 0}, 0.5f);
    // An infinite limit has to work as "no limit" without spoiling the distances.
    const float inf = INFINITY;
    // The limit is inclusive: a circle 4 away is hit with maxDist 4 and missed with 3.9. A start
    // inside a shape hits at distance 0 with the origin as the point, and a zero direction leaves
    // only that test. For the rounded end, x = 4.3 is 0.3 beside the end point, where the surface
    // is sqrt(0.25 - 0.09) = 0.4 high, so a ray from y = 5 travels 4.6. At x = 4.55 the ray passes
    // 0.05 beyond the capsule.
    const RayCase cases[] = {
        {"circle", MakeCircle({0, 0}, 1), {-5, 0}, {2, 0}, 10, true, 4, {-1, 0}},
        {"circle at the limit", MakeCircle({0, 0}, 1), {-5, 0}, {1, 0}, 4, true, 4, {-1, 0}},
        {"circle past the limit", MakeCircle({0, 0}, 1), {-5, 0}, {1, 0}, 3.9f, false, 0, {}},
        {"circle behind", MakeCircle({0, 0}, 1), {-5, 0}, {-1, 0}, inf, false, 0, {}},
        {"start inside circle", MakeCircle({0, 0}, 1), {0.5f, 0}, {1, 0}, 3, true, 0, {0.5f, 0}},
        {"box face", MakeBox({0, 0}, {1, 2}), {-5, 1}, {1, 0}, inf, true, 4, {-1, 1}},
        {"45deg box corner",
         MakeBox({0, 0}, {1, 1}, 45),
         {-5, 0},
         {1, 0},
         inf,
         true,
         5 - kR2,
         {-kR2, 0}},
        {"start inside box",
         MakeBox({0, 0}, {1, 1}, 30),
         {0.2f, 0.1f},
         {0, 1},
         1,
         true,
         0,
         {0.2f, 0.1f}},
        {"capsule side", capsule, {2, -5}, {0, 1}, inf, true, 4.5f, {2, -0.5f}},
        {"capsule end", capsule, {-5, 0}, {1, 0}, inf, true, 4.5f, {-0.5f, 0}},
        {"capsule rounded end", capsule, {4.3f, 5}, {0, -1}, inf, true, 4.6f, {4.3f, 0.4f}},
        {"beside rounded end", capsule, {4.55f, 5}, {0, -1}, inf, false, 0, {}},
        {"thin segment crossing",
         Seg({0, -1}, {0, 1}, 0),
         {-3, 0.5f},
         {1, 0},
         inf,
         true,
         3,
         {0, 0.5f}},
        {"thin segment collinear", Seg({0, 0}, {4, 0}, 0), {-5, 0}, {1, 0}, inf, true, 5, {0, 0}},
        {"second segment of a chain",
         MakePolyline({{0, 0}, {2, 0}, {2, 2}}, 0),
         {5, 1},
         {-1, 0},
         inf,
         true,
         3,
         {2, 1}},
        {"zero direction inside", MakeCircle({0, 0}, 1), {0, 0}, {0, 0}, 5, true, 0, {0, 0}},
        {"zero direction outside", MakeCircle({0, 0}, 1), {3, 0}, {0, 0}, 5, false, 0, {}},
    };
    for (const RayCase& c : cases) {
        ShapeHit hit;
        bool got = RayCast(c.target, c.origin, c.dir, c.maxDist, &hit);
        // Stops the table at the first wrong answer, so the values in hit are never compared when
        // the cast and the row disagree.
        ASSERT_EQ(got, c.hit) << c.name;
        if (!got) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.name;
        EXPECT_NEAR(hit.point.x, c.point.x, 1e-4f) << c.name;
        EXPECT_NEAR(hit.point.y, c.point.y, 1e-4f) << c.name;
    }
}

TEST(PhysicsNarrowPhase, CircleCastMeetsRoundedCorners) {
    // The cast circle meets the box's corner, not the face's extension: centre stops where it
    // is 0.5 from the corner (-1, 1), and the contact is the corner itself.
    ShapeHit hit;
    ASSERT_TRUE(CircleCast(MakeBox({0, 0}, {1, 1}), {-5, 1.2f}, 0.5f, {1, 0}, INFINITY, &hit));
    // The centre moves along y = 1.2, 0.2 above the corner, so it stops sqrt(0.25 - 0.04) = 0.458
    // before x = -1. From x = -5 that is a distance of 3.542; meeting the extended face would give
    // 3.5.
    EXPECT_NEAR(hit.distance, 5 - 1 - std::sqrt(0.25f - 0.04f), 1e-4f);
    EXPECT_NEAR(hit.point.x, -1, 1e-4f);
    EXPECT_NEAR(hit.point.y, 1, 1e-4f);
    // A capsule is met at its radius: the point lies on its surface.
    ASSERT_TRUE(CircleCast(Seg({0, 0}, {4, 0}, 0.5f), {2, 5}, 1, {0, -1}, 10, &hit));
    // The two radii add up to 1.5, so the centre coming down from y = 5 stops at y = 1.5 after
    // 3.5.
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
    // Overlapping at the start: distance 0, point at the origin.
    ASSERT_TRUE(CircleCast(MakeCircle({0, 0}, 1), {1.5f, 0}, 0.6f, {1, 0}, 10, &hit));
    EXPECT_EQ(hit.distance, 0);
    EXPECT_EQ(hit.point, Vec2(1.5f, 0));
}

// A circle cast that passes a shape three thousandths inside touching hits it, and one as far
// outside misses: the geometry decides, no skin or stopping tolerance (the casts of another
// engine miss circles by up to a hundredth). The cast: radius 1.7 from (-10, 0) along +x.
TEST(PhysicsNarrowPhase, CircleCastsGrazeExactly) {
    struct GrazeCase {
        const char* name;
        Shape target;
        bool hit;
        double distance;  // where the cast first touches, in double precision
    };
    // The distance at which the cast's centre comes within `reach` of a point `across` off its
    // path and `ahead` along it.
    auto touch = [](double ahead, float across, double reach) {
        // For the first row, reach is 1.9 and across 1.897, which gives 10 - sqrt(3.61 - 3.598609)
        // = 9.893. The two squares are nearly equal, so their difference is taken in double to
        // keep its digits.
        return ahead - std::sqrt(reach * reach - static_cast<double>(across) * across);
    };
    // How far each target is moved into or out of the exact touching position.
    const float in = 0.003f;
    // Reach is the cast's radius of 1.7 plus the target's own: 1.9 for the circle, 2.2 for the
    // capsules, and 1.7 for the box corner, which has none. The level capsule and the box both
    // begin at x = -1, so their first contact is 9 ahead, at the near end or corner, and not 10.
    const GrazeCase cases[] = {
        {"circle passed inside", MakeCircle({0, 1.9f - in}, 0.2f), true, touch(10, 1.9f - in, 1.9)},
        {"circle passed outside", MakeCircle({0, 1.9f + in}, 0.2f), false, 0},
        {"capsule side passed inside", Seg({-1, 2.2f - in}, {1, 2.2f - in}, 0.5f), true,
         touch(9, 2.2f - in, 2.2)},
        {"capsule side passed outside", Seg({-1, 2.2f + in}, {1, 2.2f + in}, 0.5f), false, 0},
        {"capsule end passed inside", Seg({0, 2.2f - in}, {0, 5}, 0.5f), true,
         touch(10, 2.2f - in, 2.2)},
        {"capsule end passed outside", Seg({0, 2.2f + in}, {0, 5}, 0.5f), false, 0},
        {"box corner passed inside", MakeBox({0, 2.2f - in}, {1, 0.5f}), true,
         touch(9, 1.7f - in, 1.7)},
        {"box corner passed outside", MakeBox({0, 2.2f + in}, {1, 0.5f}), false, 0},
    };
    for (const GrazeCase& c : cases) {
        ShapeHit hit;
        bool got = CircleCast(c.target, {-10, 0}, 1.7f, {1, 0}, INFINITY, &hit);
        ASSERT_EQ(got, c.hit) << c.name;
        if (!got) continue;
        // The tolerance is far smaller than the 0.003 offset, so a padded or early stop would show
        // up in the distance.
        EXPECT_NEAR(hit.distance, c.distance, 2e-4) << c.name;
    }
}

// BoxCast takes the full size of the box where MakeBox takes half extents, so {2, 2} here is the
// same box as {1, 1} there.
TEST(PhysicsNarrowPhase, BoxCastSweepsAndOverlaps) {
    ShapeHit hit;
    // A 45deg box (corner reach sqrt 2) sliding into a face.
    ASSERT_TRUE(BoxCast(MakeBox({0, 0}, {1, 1}), {-6, 0}, {2, 2}, 45, {1, 0}, 10, &hit));
    // The centre starts 5 from the face at x = -1 and the leading corner reaches 1.414 ahead, so
    // the box travels 3.586.
    EXPECT_NEAR(hit.distance, 5 - kR2, 1e-4f);
    EXPECT_NEAR(hit.point.x, -1, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0, 1e-4f);
    // Sliding against a capsule's rounded end.
    ASSERT_TRUE(BoxCast(Seg({0, 0}, {0, 4}, 0.5f), {-5, -0.3f}, {2, 0.2f}, 0, {1, 0}, 10, &hit));
    // The box is 0.2 high around y = -0.3, so its top edge runs at y = -0.2. There the round end
    // is sqrt(0.25 - 0.04) = 0.458 wide to the left, and the box's front starts at x = -4, which
    // gives 4 - 0.458 = 3.542.
    float dx = std::sqrt(0.25f - 0.2f * 0.2f);
    EXPECT_NEAR(hit.distance, 5 - 1 - dx, 1e-4f);
    EXPECT_NEAR(hit.point.y, -0.2f, 1e-4f);
    // maxDist 0 is a plain overlap test.
    EXPECT_TRUE(BoxCast(MakeCircle({1.4f, 0}, 0.5f), {0, 0}, {2, 2}, 0, {1, 0}, 0, &hit));
    EXPECT_EQ(hit.distance, 0);
    EXPECT_EQ(hit.point, Vec2(0, 0));
    EXPECT_FALSE(BoxCast(MakeCircle({1.6f, 0}, 0.5f), {0, 0}, {2, 2}, 0, {1, 0}, 0, &hit));
    // The circle lies on the other side, so even a long cast away from it finds nothing.
    EXPECT_FALSE(BoxCast(MakeCircle({1.6f, 0}, 0.5f), {0, 0}, {2, 2}, 0, {-1, 0}, 100, &hit));
}

// A cast's distance must be exactly where the moved shape first meets the target: touching
// there, apart just before, and no contact anywhere along a missed path. Checked against
// Overlaps on random shapes of every kind.
TEST(PhysicsNarrowPhase, CastDistanceIsFirstContact) {
    // A fixed seed repeats the same shapes on each run, so the iteration number in a failure
    // message is enough to find the case again.
    testutil::Rng rng(20240611);
    // The slack for rounding: contact is checked with the cast shape grown by this much, and
    // separation at this much before the hit.
    const float eps = 2e-3f;
    int hits = 0, misses = 0;
    for (int iter = 0; iter < 3000; ++iter) {
        Shape target = testutil::RandomShape(rng, rng.Point(-3, 3), 1.5f);
        // The direction has length 1, so in castShape below the parameter t is a travelled
        // distance and can be compared with hit.distance.
        Vec2 origin = rng.Point(-8, 8), dir = Rotate(Vec2{1, 0}, rng.Uniform(0, 360));
        float maxDist = rng.Uniform(0, 20);
        // Kind 0 casts a circle of radius 0, which is a moving point, kind 1 a circle with a
        // radius and kind 2 a box.
        int kind = rng.Int(0, 3);
        float radius = kind == 1 ? rng.Uniform(0.05f, 2) : 0;
        Vec2 size = rng.Point(0.1f, 3);
        float angle = rng.Uniform(-90, 90);
        // Rebuilds the cast shape after a travel of t, optionally grown on all sides. The size is
        // halved because MakeBox wants half extents; without that the box checked would be twice
        // as large as the one cast.
        auto castShape = [&](float t, float grow = 0) {
            Vec2 at = origin + dir * t;
            return kind == 2 ? MakeBox(at, size * 0.5f + Vec2{grow, grow}, angle)
                             : MakeCircle(at, radius + grow);
        };
        ShapeHit hit;
        bool got = kind == 2 ? BoxCast(target, origin, size, angle, dir, maxDist, &hit)
                             : CircleCast(target, origin, radius, dir, maxDist, &hit);
        std::string what = "iteration " + std::to_string(iter) + " kind " + std::to_string(kind);
        if (!got) {
            ++misses;
            // Samples 201 places from the start to the full distance, both included. With maxDist
            // at most 20 they lie no more than 0.1 apart.
            for (int i = 0; i <= 200; ++i)
                ASSERT_FALSE(Overlaps(castShape(maxDist * i / 200.0f), target)) << what;
            continue;
        }
        ++hits;
        ASSERT_LE(hit.distance, maxDist) << what;
        // At the hit itself the shapes just touch, and rounding could tip Overlaps either way, so
        // the shape is grown a little first.
        ASSERT_TRUE(Overlaps(castShape(hit.distance, eps), target)) << what;
        // A cast that starts in contact has no position before the hit, so the separation check
        // below does not apply to it.
        if (hit.distance == 0) {
            EXPECT_EQ(hit.point, origin) << what;
            continue;
        }
        // Slightly earlier the shapes must still be apart; a cast that reports its contact too
        // late fails here.
        ASSERT_FALSE(Overlaps(castShape(hit.distance - eps), target)) << what;
        // The point lies on the target and on the moved cast shape.
        EXPECT_LT(Distance(ClosestPoint(target, hit.point), hit.point), eps) << what;
        // A circle of radius 0 serves as a point, which turns the overlap test into a check that
        // the point lies in the moved shape.
        EXPECT_TRUE(Overlaps(MakeCircle(hit.point, 0), castShape(hit.distance, eps))) << what;
    }
    // Guards the test itself: if the random mix drifted towards only hits or only misses, one of
    // the branches above would hardly be exercised.
    EXPECT_GT(hits, 300);
    EXPECT_GT(misses, 300);
}

TEST(PhysicsNarrowPhase, BoundsIncludeRadii) {
    // A turn of 90 degrees swaps the half extents 2 and 1, so x starts at 1 - 1 = 0 and y ends at
    // 2 + 2 = 4. The comparison allows a small error because the rotation may not come out exact.
    Aabb b = ComputeBounds(MakeBox({1, 2}, {2, 1}, 90));
    EXPECT_NEAR(b.min.x, 0, 1e-5f);
    EXPECT_NEAR(b.max.y, 4, 1e-5f);
    // The points span x from 0 to 3 and y from -2 to 1, and the radius widens that by 0.5 on each
    // side.
    b = ComputeBounds(MakePolyline({{0, 0}, {3, 1}, {2, -2}}, 0.5f));
    EXPECT_EQ(b.min, Vec2(-0.5f, -2.5f));
    EXPECT_EQ(b.max, Vec2(3.5f, 1.5f));
    b = ComputeBounds(MakeCircle({1, 1}, 2));
    EXPECT_EQ(b.min, Vec2(-1, -1));
}

}  // namespace
}  // namespace wm::physics
