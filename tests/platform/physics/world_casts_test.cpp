/*
 * Places a few circles, boxes and polylines by hand and checks what ray, circle, box and overlap
 * queries report about them. The fixture registers a shape and gets back its id; a query then
 * fills the shared hit list, which is reduced to ids so that a whole answer is compared in order.
 * A query replaces what the list held before, so several can run in a row on it. Expected
 * distances follow from the geometry: a box shape is given by half extents, a box query by its
 * full size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/physics/physics_world.hpp"

namespace wm::physics {
namespace {

class PhysicsCasts : public ::testing::Test {
  protected:
    World world{{-20, -20}, {20, 20}, 2};
    std::vector<CastHit> hits;
    // A key as a collider's handle makes one: scene and generation above the low 32 bits.
    uint64_t user = 0x0003000200000001ull;

    // The proxies of a test share one user key, so they are told apart by id alone. Body 0 stands
    // for no body.
    ProxyId Add(const Shape& s, int layer = 0, bool trigger = false, uint32_t body = 0) {
        ProxyDesc d;
        d.shape = s;
        d.layer = layer;
        d.isTrigger = trigger;
        d.body = body;
        d.user = user;
        return world.Add(d);
    }
    std::vector<ProxyId> Ids() const {
        std::vector<ProxyId> ids;
        for (const CastHit& h : hits) ids.push_back(h.proxy);
        return ids;
    }
};

TEST_F(PhysicsCasts, RayReturnsEveryHitNearestFirst) {
    ProxyId far = Add(MakeCircle({9, 0}, 0.5f));
    ProxyId mid = Add(MakeBox({5, 0}, {0.5f, 3}, 0), 0, true);  // triggers are hit too
    // The twins are hit at the same distance, 1.5, and the lower id must come first. Taking min
    // and max spares the test from assuming which of them got the lower one.
    ProxyId nearTwinA = Add(MakeCircle({2, 0}, 0.5f), 0, false, 4);
    ProxyId nearTwinB = Add(MakeCircle({2, 0}, 0.5f));
    ProxyId inside = Add(MakePolyline({{-1, -1}, {1, 1}}, 0.5f));
    Add(MakeCircle({5, 3.6f}, 0.5f));  // just off the path
    // The direction has length 3, yet distances come back in world units: the twins at 1.5, not
    // 0.5.
    world.RayCastAll({0, 0}, {3, 0}, 20, kAllLayers, hits);
    ASSERT_EQ(Ids(), (std::vector<ProxyId>{inside, std::min(nearTwinA, nearTwinB),
                                           std::max(nearTwinA, nearTwinB), mid, far}));
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_EQ(hits[0].point, Vec2(0, 0));
    EXPECT_NEAR(hits[1].distance, 1.5f, 1e-5f);
    EXPECT_NEAR(hits[3].distance, 4.5f, 1e-5f);
    EXPECT_NEAR(hits[3].point.x, 4.5f, 1e-5f);
    EXPECT_EQ(hits[4].user, user);
    world.RayCastAll({0, 0}, {1, 0}, 8.4f, kAllLayers, hits);
    EXPECT_EQ(hits.size(), 4u);  // the far circle starts at 8.5
}

TEST_F(PhysicsCasts, LayerMaskAndDisabledProxiesFilter) {
    ProxyId a = Add(MakeCircle({3, 0}, 0.5f), 0);
    ProxyId b = Add(MakeCircle({5, 0}, 0.5f), 3);
    ProxyId c = Add(MakeCircle({7, 0}, 0.5f), 31, false, 2);
    // Bit n of the mask admits layer n; layer 31 needs the unsigned literal.
    world.RayCastAll({0, 0}, {1, 0}, 10, 1u << 3 | 1u << 31, hits);
    EXPECT_EQ(Ids(), (std::vector<ProxyId>{b, c}));
    world.RayCastAll({0, 0}, {1, 0}, 10, 1u << 0, hits);
    EXPECT_EQ(Ids(), (std::vector<ProxyId>{a}));
    world.SetEnabled(b, false);
    world.SetEnabled(c, false);
    world.RayCastAll({0, 0}, {1, 0}, 10, kAllLayers, hits);
    EXPECT_EQ(Ids(), (std::vector<ProxyId>{a}));
}

TEST_F(PhysicsCasts, InfiniteCastsCrossTheAreaAndReachBeyondIt) {
    ProxyId inGrid = Add(MakeCircle({15, 15}, 0.2f));
    // The edge radius brings the wall's near side to x = 30 - 5 = 25, where the diagonal ray meets
    // it at (25, 25).
    ProxyId wall = Add(MakePolyline({{30, -30}, {30, 30}}, 5));  // beyond the grid area
    ProxyId faraway = Add(MakeCircle({300, 300}, 1));
    world.RayCastAll({-15, -15}, {1, 1}, INFINITY, kAllLayers, hits);
    ASSERT_EQ(Ids(), (std::vector<ProxyId>{inGrid, wall, faraway}));
    EXPECT_NEAR(hits[0].distance, 30 * std::sqrt(2.0f) - 0.2f, 1e-3f);
    EXPECT_NEAR(hits[1].point.x, 25, 1e-3f);
    // A ray starting outside the area still walks the grid cells it crosses.
    world.RayCastAll({15, -100}, {0, 1}, INFINITY, kAllLayers, hits);
    // The wall starts at x = 25 and the far circle at 299, so a ray along x = 15 passes both by.
    // The distance is 100 + 15 - 0.2 = 114.8.
    ASSERT_EQ(Ids(), (std::vector<ProxyId>{inGrid}));
    EXPECT_NEAR(hits[0].distance, 114.8f, 1e-3f);
}

TEST_F(PhysicsCasts, CircleCastPointsAreOnTheHitShape) {
    ProxyId food = Add(MakeCircle({10, 1}, 0.25f));
    ProxyId box = Add(MakeBox({-6, 0}, {1, 1}, 45), 0, true, 3);
    ProxyId worm = Add(MakePolyline({{0, 6}, {2, 6}, {4, 6.5f}}, 0.5f), 0, false, 8);
    world.CircleCastAll({0, 0}, 1.7f, {1, 0}, INFINITY, kAllLayers, hits);
    ASSERT_EQ(Ids(), (std::vector<ProxyId>{food}));
    // Centre stops 1.95 from the food centre.
    EXPECT_NEAR(hits[0].distance, 10 - std::sqrt(1.95f * 1.95f - 1), 1e-4f);
    EXPECT_NEAR(Distance(hits[0].point, {10, 1}), 0.25f, 1e-4f);
    // Turned by 45 degrees, the box with half extent 1 points a corner at the caster, 1.414 from
    // its centre.
    world.CircleCastAll({0, 0}, 1.7f, {-1, 0}, INFINITY, kAllLayers, hits);
    ASSERT_EQ(Ids(), (std::vector<ProxyId>{box}));
    EXPECT_NEAR(hits[0].point.x, -6 + std::sqrt(2.0f), 1e-4f);  // the diamond's corner
    EXPECT_NEAR(hits[0].point.y, 0, 1e-4f);
    world.CircleCastAll({1, 0}, 1.7f, {0, 1}, 100, kAllLayers, hits);
    ASSERT_EQ(Ids(), (std::vector<ProxyId>{worm}));
    EXPECT_NEAR(hits[0].distance, 6 - 0.5f - 1.7f, 1e-4f);
    EXPECT_NEAR(hits[0].point.y, 5.5f, 1e-4f);
    world.CircleCastAll({10.5f, 1}, 0.3f, {0, 1}, 100, kAllLayers, hits);  // overlapping at start
    ASSERT_EQ(Ids(), (std::vector<ProxyId>{food}));
    // The start is 0.5 from the food's centre and the radii add up to 0.55. For such a hit the
    // point is the cast's own start, not a point on the shape.
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_EQ(hits[0].point, Vec2(10.5f, 1));
}

TEST_F(PhysicsCasts, BoxCastAndOverlapQueries) {
    ProxyId a = Add(MakeCircle({0, 0}, 0.5f));
    ProxyId b = Add(MakeCircle({2.2f, 0}, 0.5f), 0, true);
    ProxyId c = Add(MakePolyline({{6, -5}, {6, 5}}, 0.25f), 0, false, 1);
    // maxDist 0: the overlap with a 2x2 box at the origin, rotated so a corner reaches 1.414.
    world.BoxCastAll({0, 0}, {2, 2}, 45, {1, 0}, 0, kAllLayers, hits);
    EXPECT_EQ(Ids(), (std::vector<ProxyId>{a}));
    world.BoxCastAll({0, 0}, {2, 2}, 45, {1, 0}, 0, 0, hits);
    EXPECT_TRUE(hits.empty());
    // The moving box reaches 1 ahead of its centre, so b is met at 1.7 - 1 = 0.7 and c at 5.75 - 1
    // = 4.75.
    world.BoxCastAll({0, 0}, {2, 2}, 0, {1, 0}, INFINITY, kAllLayers, hits);
    ASSERT_EQ(Ids(), (std::vector<ProxyId>{a, b, c}));
    EXPECT_NEAR(hits[1].distance, 0.7f, 1e-4f);
    EXPECT_NEAR(hits[1].point.x, 1.7f, 1e-4f);
    EXPECT_NEAR(hits[2].distance, 4.75f, 1e-4f);
    EXPECT_NEAR(hits[2].point.x, 5.75f, 1e-4f);
    // Both circles are 1.1 from the query's centre and 0.5 + 0.6 just reaches that: touching
    // counts. With radius 0.5 the sum is 1.0 and neither is found.
    world.OverlapCircleAll({1.1f, 0}, 0.6f, kAllLayers, hits);
    EXPECT_EQ(Ids(), (std::vector<ProxyId>{a, b}));
    world.OverlapCircleAll({1.1f, 0}, 0.5f, kAllLayers, hits);
    EXPECT_TRUE(hits.empty());
}

TEST_F(PhysicsCasts, MovedAndReshapedProxiesAreFoundWhereTheyAre) {
    ProxyId p = Add(MakeCircle({-10, -10}, 0.3f));
    world.SetShape(p, MakeCircle({10, 10}, 0.3f));  // other cells
    world.RayCastAll({0, 10}, {1, 0}, 20, kAllLayers, hits);
    EXPECT_EQ(Ids(), (std::vector<ProxyId>{p}));
    world.RayCastAll({0, -10}, {-1, 0}, 20, kAllLayers, hits);
    EXPECT_TRUE(hits.empty());
    world.SetShape(p, MakePolyline({{-19, 0}, {19, 0}}, 1));  // now oversized
    world.RayCastAll({0, 10}, {0, -1}, 20, kAllLayers, hits);
    EXPECT_EQ(Ids(), (std::vector<ProxyId>{p}));
    EXPECT_EQ(world.GetShape(p).kind, ShapeKind::Polyline);
    // The body changes while the shape is oversized and the shape then shrinks again; the proxy
    // must be found once through both changes.
    world.SetBody(p, 6);
    world.SetShape(p, MakeBox({0, 0}, {1, 1}));
    world.RayCastAll({0, 10}, {0, -1}, 20, kAllLayers, hits);
    EXPECT_EQ(Ids(), (std::vector<ProxyId>{p}));
    EXPECT_NEAR(hits[0].distance, 9, 1e-5f);
}

}  // namespace
}  // namespace wm::physics
