#include "platform/physics/grid.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "platform/physics/geometry.hpp"
#include "platform/physics/physics_test_util.hpp"

namespace wm::physics {
namespace {

std::multiset<uint32_t> InRange(const Grid& g, Grid::Range r) {
    std::multiset<uint32_t> out;
    g.VisitRange(r, [&](uint32_t s) { out.insert(s); });
    return out;
}

// A box's cells: the floor of each edge's cell coordinate, clamped to the grid; an edge on a
// cell boundary belongs to the cell above it.
TEST(PhysicsGrid, RangesAreTheFlooredCellsClampedToTheGrid) {
    Grid g({-200, -200}, {200, 200}, 4.0f);  // the game's: 100 by 100 cells
    const float nan = std::nanf("");
    struct Case {
        Aabb box;
        Grid::Range range;
    } cases[] = {
        {{{0, 0}, {0, 0}}, {50, 50, 50, 50}},
        {{{-0.001f, -4}, {3.999f, 4}}, {49, 49, 50, 51}},
        {{{-200, -200}, {-196, -199.9f}}, {0, 0, 1, 0}},
        {{{-203.5f, -250}, {-200.5f, -199}}, {0, 0, 0, 0}},   // below the grid: its edge
        {{{195.9f, 196}, {199.99f, 260}}, {98, 99, 99, 99}},  // above: its edge
        {{{-1e30f, 7.5f}, {1e30f, 8.0f}}, {0, 51, 99, 52}},
        {{{nan, nan}, {nan, 2}}, {0, 0, 0, 50}},
    };
    for (const Case& c : cases) {
        Grid::Range r = g.RangeOf(c.box);
        EXPECT_EQ(r, c.range) << c.box.min.x << "," << c.box.min.y << " " << c.box.max.x << ","
                              << c.box.max.y << " gave " << r.x0 << "," << r.y0 << " " << r.x1
                              << "," << r.y1;
    }
}

// Crowded cells spill past their inline entries; erasing in any order must keep the rest.
TEST(PhysicsGrid, CrowdedCellsKeepEveryEntry) {
    Grid g({0, 0}, {10, 10}, 1);
    const Grid::Range cell = g.RangeOf({{3.2f, 3.2f}, {3.8f, 3.8f}});
    const Grid::Range block = g.RangeOf({{2.5f, 2.5f}, {3.5f, 3.5f}});  // 4 cells, one shared
    ASSERT_EQ(cell.Cells(), 1);
    ASSERT_EQ(block.Cells(), 4);
    std::multiset<uint32_t> want;
    for (uint32_t s = 1; s <= 7; ++s) g.Insert(s, cell), want.insert(s);
    g.Insert(100, block);
    want.insert(100);
    EXPECT_EQ(InRange(g, cell), want);
    for (uint32_t s : {1u, 7u, 4u, 100u, 2u}) {  // inline, last, spilled, shared, inline
        g.Erase(s, s == 100 ? block : cell);
        want.erase(s);
        EXPECT_EQ(InRange(g, cell), want) << "after erasing " << s;
    }
    for (uint32_t s = 8; s <= 12; ++s) g.Insert(s, cell), want.insert(s);  // spill reused
    EXPECT_EQ(InRange(g, cell), want);
    EXPECT_EQ(g.Count(), 8u);  // proxies, not cell entries
    EXPECT_TRUE(InRange(g, g.RangeOf({{2.1f, 2.1f}, {2.9f, 2.9f}})).empty());
}

// Slots leave and enter overlapping ranges in every order, as proxies that move do: every
// cell must list exactly the slots whose range holds it, whatever was erased before.
TEST(PhysicsGrid, ErasingAfterAnyHistoryLeavesExactlyTheOthers) {
    Grid g({0, 0}, {6, 6}, 1);
    testutil::Rng rng(5);
    constexpr uint32_t kSlots = 40;
    std::vector<Grid::Range> placed(kSlots);  // empty range: not in the grid
    std::vector<bool> in(kSlots, false);
    for (int step = 0; step < 4000; ++step) {
        auto s = static_cast<uint32_t>(rng.Int(0, static_cast<int>(kSlots)));
        if (in[s]) {
            g.Erase(s, placed[s]);
            in[s] = false;
        } else {
            Vec2 a = rng.Point(0.1f, 5.9f), b = a + rng.Point(0, 2.5f);
            placed[s] = g.RangeOf({a, b});
            g.Insert(s, placed[s]);
            in[s] = true;
        }
        if (step % 50 != 0) continue;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) {
                std::multiset<uint32_t> want;
                for (uint32_t t = 0; t < kSlots; ++t) {
                    const Grid::Range& r = placed[t];
                    if (in[t] && x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1) want.insert(t);
                }
                ASSERT_EQ(InRange(g, {x, y, x, y}), want)
                    << "step " << step << " cell " << x << "," << y;
            }
    }
}

// The path walk must reach every cell within the radius of the segment, each once.
TEST(PhysicsGrid, SegmentWalkCoversEveryCellInReach) {
    const int n = 24;
    Grid g({-12, -12}, {12, 12}, 1);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float fx = -12.0f + x, fy = -12.0f + y;
            g.Insert(static_cast<uint32_t>(y * n + x),
                     g.RangeOf({{fx + 0.5f, fy + 0.5f}, {fx + 0.5f, fy + 0.5f}}));
        }
    testutil::Rng rng(99);
    for (int iter = 0; iter < 500; ++iter) {
        Vec2 a = rng.Point(-14, 14), b = rng.Chance(0.1f) ? a : rng.Point(-14, 14);
        float radius = rng.Chance(0.3f) ? 0.0f : rng.Uniform(0, 3);
        std::vector<uint32_t> seen;
        g.VisitSegment(a, b, radius, [&](uint32_t s) { seen.push_back(s); });
        std::sort(seen.begin(), seen.end());
        ASSERT_TRUE(std::adjacent_find(seen.begin(), seen.end()) == seen.end()) << iter;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                RoundRect cell{{-11.5f + x, -11.5f + y}, {1, 0}, {0.5f, 0.5f}, 0};
                float d2 = SqDistSegmentCore(a, b, cell);
                if (d2 > radius * radius) continue;
                ASSERT_TRUE(
                    std::binary_search(seen.begin(), seen.end(), static_cast<uint32_t>(y * n + x)))
                    << "iteration " << iter << " missed cell " << x << "," << y;
            }
    }
}

}  // namespace
}  // namespace wm::physics
