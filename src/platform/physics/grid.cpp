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
    return box.min.x >= min_.x && box.min.y >= min_.y && box.max.x <= max_.x &&
           box.max.y <= max_.y;
}

void Grid::Insert(uint32_t slot, Range r) {
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) cells_[static_cast<size_t>(y) * nx_ + x].push_back(slot);
    ++count_;
}

void Grid::Erase(uint32_t slot, Range r) {
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) {
            std::vector<uint32_t>& cell = cells_[static_cast<size_t>(y) * nx_ + x];
            auto it = std::find(cell.begin(), cell.end(), slot);
            WM_ASSERT(it != cell.end(), "slot missing from its grid cell");
            if (it == cell.end()) continue;
            *it = cell.back();
            cell.pop_back();
        }
    --count_;
}

}  // namespace wm::physics
