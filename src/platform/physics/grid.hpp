#pragma once
// Uniform grid of proxy slots over a fixed area. A slot is listed in every cell its bounds
// touch; visitors may see a slot once per cell, so callers dedupe (the world stamps slots).
// A cell keeps its first entries inline, so walking a path reads one small record per cell
// (no second hop to a heap block) unless the cell is crowded. The grid remembers where in
// each cell a slot's entry is, so erasing costs the same in a crowded cell as in an empty one.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/math/vec.hpp"
#include "platform/physics/shapes.hpp"

namespace wm::physics {

class Grid {
  public:
    struct Range {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive cell indices
        constexpr bool operator==(const Range&) const = default;
        constexpr int Cells() const { return (x1 - x0 + 1) * (y1 - y0 + 1); }
    };

    Grid(Vec2 areaMin, Vec2 areaMax, float cellSize);

    // Cells touched by the box, clamped to the grid.
    Range RangeOf(const Aabb& box) const;
    bool Contains(const Aabb& box) const;
    void Insert(uint32_t slot, Range r);
    void Erase(uint32_t slot, Range r);
    size_t Count() const { return count_; }
    Vec2 AreaMin() const { return min_; }
    Vec2 AreaMax() const { return max_; }

    template <class F>
    void VisitRange(Range r, F&& f) const {
        for (int y = r.y0; y <= r.y1; ++y) {
            const Cell* row = &cells_[static_cast<size_t>(y) * nx_];
            for (int x = r.x0; x <= r.x1; ++x) VisitCell(row[x], f);
        }
    }

    // Every cell within `radius` of segment p0-p1 (a superset, each cell once): column by
    // column along the major axis, the rows the fattened segment can reach there.
    template <class F>
    void VisitSegment(Vec2 p0, Vec2 p1, float radius, F&& f) const {
        if (count_ == 0) return;
        bool xMajor = std::fabs(p1.x - p0.x) >= std::fabs(p1.y - p0.y);
        float u0 = xMajor ? p0.x : p0.y, v0 = xMajor ? p0.y : p0.x;
        float u1 = xMajor ? p1.x : p1.y, v1 = xMajor ? p1.y : p1.x;
        if (u0 > u1) std::swap(u0, u1), std::swap(v0, v1);
        float umin = xMajor ? min_.x : min_.y, vmin = xMajor ? min_.y : min_.x;
        float vmax = xMajor ? max_.y : max_.x;
        int nu = xMajor ? nx_ : ny_, nv = xMajor ? ny_ : nx_;
        float slope = u1 > u0 ? (v1 - v0) / (u1 - u0) : 0;
        float margin = radius + cell_ * 1e-3f;
        int c0 = CellIndex(u0 - margin, umin, nu), c1 = CellIndex(u1 + margin, umin, nu);
        for (int c = c0; c <= c1; ++c) {
            float lo = std::max(u0, umin + c * cell_ - margin);
            float hi = std::min(u1, umin + (c + 1) * cell_ + margin);
            if (c == 0) lo = u0;  // edge columns stand for everything beyond them
            if (c == nu - 1) hi = u1;
            if (lo > hi) continue;
            float va = v0 + (lo - u0) * slope, vb = v0 + (hi - u0) * slope;
            float vlo = std::min(va, vb) - margin, vhi = std::max(va, vb) + margin;
            if (vhi < vmin || vlo > vmax) continue;
            int r0 = CellIndex(vlo, vmin, nv), r1 = CellIndex(vhi, vmin, nv);
            for (int r = r0; r <= r1; ++r)
                VisitCell(xMajor ? cells_[static_cast<size_t>(r) * nx_ + c]
                                 : cells_[static_cast<size_t>(c) * nx_ + r],
                          f);
        }
    }

  private:
    static constexpr uint32_t kInline = 2;
    struct Cell {
        uint32_t count = 0;
        uint32_t spill = 0;  // 1 + index into spills_ of the entries past the inline ones
        uint32_t items[kInline] = {};
    };

    template <class F>
    void VisitCell(const Cell& cell, F& f) const {
        uint32_t n = std::min(cell.count, kInline);
        for (uint32_t i = 0; i < n; ++i) f(cell.items[i]);
        if (cell.count > kInline)
            for (uint32_t s : spills_[cell.spill - 1]) f(s);
    }
    // A listed slot's range and, cell by cell in row order over it, its entry's index there.
    struct Placement {
        Range range;
        std::vector<uint32_t> entries;
    };
    uint32_t& EntryOf(uint32_t slot, int x, int y) {
        Placement& p = placed_[slot];
        int w = p.range.x1 - p.range.x0 + 1;
        return p.entries[static_cast<size_t>(y - p.range.y0) * static_cast<size_t>(w) +
                         static_cast<size_t>(x - p.range.x0)];
    }
    uint32_t& EntryAt(Cell& cell, uint32_t i) {
        return i < kInline ? cell.items[i] : spills_[cell.spill - 1][i - kInline];
    }
    uint32_t InsertInCell(Cell& cell, uint32_t slot);
    void EraseFromCell(Cell& cell, uint32_t i, int x, int y);

    // The floor of the cell coordinate, clamped to the grid. Below 0 everything clamps, and at
    // 0 or above truncation is the floor: no call to floor (a library call on plain x86-64).
    int CellIndex(float v, float lo, int n) const {
        float f = (v - lo) * inv_;
        if (!(f >= 0)) return 0;  // also catches NaN
        if (f >= static_cast<float>(n - 1)) return n - 1;
        return static_cast<int>(f);
    }

    Vec2 min_, max_;
    float cell_ = 1, inv_ = 1;
    int nx_ = 1, ny_ = 1;
    size_t count_ = 0;
    std::vector<Cell> cells_;
    std::vector<std::vector<uint32_t>> spills_;
    std::vector<uint32_t> freeSpills_;
    std::vector<Placement> placed_;  // by slot
};

}  // namespace wm::physics
