#include "platform/physics/grid.hpp"

#include <algorithm>

#include "platform/core/assert.hpp"

namespace wm::physics {

Grid::Grid(Vec2 areaMin, Vec2 areaMax, float cellSize) {
    WM_CHECK(cellSize > 0 && areaMax.x > areaMin.x && areaMax.y > areaMin.y,
             "grid needs a positive cell size and a non-empty area");
    min_ = areaMin;
    cell_ = cellSize;
    inv_ = 1.0f / cellSize;
    nx_ = std::max(1, static_cast<int>(std::ceil((areaMax.x - areaMin.x) * inv_)));
    ny_ = std::max(1, static_cast<int>(std::ceil((areaMax.y - areaMin.y) * inv_)));
    WM_CHECK(static_cast<double>(nx_) * ny_ <= 16.0 * 1024 * 1024, "grid has too many cells");
    max_ = {areaMin.x + nx_ * cellSize, areaMin.y + ny_ * cellSize};
    cells_.resize(static_cast<size_t>(nx_) * ny_);
}

Grid::Range Grid::RangeOf(const Aabb& box) const {
    return {CellIndex(box.min.x, min_.x, nx_), CellIndex(box.min.y, min_.y, ny_),
            CellIndex(box.max.x, min_.x, nx_), CellIndex(box.max.y, min_.y, ny_)};
}

bool Grid::Contains(const Aabb& box) const {
    return box.min.x >= min_.x && box.min.y >= min_.y && box.max.x <= max_.x && box.max.y <= max_.y;
}

void Grid::Insert(uint32_t slot, Range r) {
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x)
            InsertInCell(cells_[static_cast<size_t>(y) * nx_ + x], slot);
    ++count_;
}

void Grid::Erase(uint32_t slot, Range r) {
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x)
            EraseFromCell(cells_[static_cast<size_t>(y) * nx_ + x], slot);
    --count_;
}

void Grid::InsertInCell(Cell& cell, uint32_t slot) {
    if (cell.count < kInline) {
        cell.items[cell.count++] = slot;
        return;
    }
    if (cell.spill == 0) {
        if (freeSpills_.empty()) {
            spills_.emplace_back();
            cell.spill = static_cast<uint32_t>(spills_.size());
        } else {
            cell.spill = freeSpills_.back() + 1;
            freeSpills_.pop_back();
        }
    }
    spills_[cell.spill - 1].push_back(slot);
    ++cell.count;
}

// The spill holds exactly the entries past the inline ones, in order: entry i of the cell is
// items[i] below kInline and spill[i - kInline] above.
void Grid::EraseFromCell(Cell& cell, uint32_t slot) {
    std::vector<uint32_t>* spill = cell.spill ? &spills_[cell.spill - 1] : nullptr;
    auto entry = [&](uint32_t i) -> uint32_t& {
        return i < kInline ? cell.items[i] : (*spill)[i - kInline];
    };
    uint32_t i = 0;
    while (i < cell.count && entry(i) != slot) ++i;
    WM_ASSERT(i < cell.count, "slot missing from its grid cell");
    if (i == cell.count) return;
    uint32_t last = cell.count - 1;
    entry(i) = entry(last);  // fill the hole with the last entry
    if (last >= kInline) {
        spill->pop_back();
        if (spill->empty()) {
            freeSpills_.push_back(cell.spill - 1);
            cell.spill = 0;
        }
    }
    --cell.count;
}

}  // namespace wm::physics
