/*
 * Files proxy slots into the cells of a fixed grid and takes them out again without searching a
 * cell. Insert records in placed_ the index each cell gave the slot; Erase uses those indices and
 * fills each hole with the cell's last entry. Crowded cells borrow a list from spills_, and
 * emptied lists are recycled through freeSpills_.
 */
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
    // Multiplied as double, since the int product could overflow before the check.
    WM_CHECK(static_cast<double>(nx_) * ny_ <= 16.0 * 1024 * 1024, "grid has too many cells");
    // The area grows to whole cells: a width of 10 with cells of 4 gives 3 columns, ending 12 past
    // the minimum.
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
    if (placed_.size() <= slot) placed_.resize(slot + 1);
    Placement& p = placed_[slot];
    p.range = r;
    p.entries.clear();
    p.entries.reserve(static_cast<size_t>(r.Cells()));
    // Row by row, the order in which EntryOf computes its index into entries.
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x)
            p.entries.push_back(InsertInCell(cells_[static_cast<size_t>(y) * nx_ + x], slot));
    ++count_;
}

void Grid::Erase(uint32_t slot, Range r) {
    WM_ASSERT(slot < placed_.size() && placed_[slot].range == r,
              "slot erased from cells it is not in");
    if (slot >= placed_.size() || placed_[slot].range != r) return;
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x)
            EraseFromCell(cells_[static_cast<size_t>(y) * nx_ + x], EntryOf(slot, x, y), x, y);
    // The empty range no longer equals the old one, so erasing the slot twice with that range is
    // caught above.
    placed_[slot].range = Range{};
    --count_;
}

uint32_t Grid::InsertInCell(Cell& cell, uint32_t slot) {
    if (cell.count < kInline) {
        cell.items[cell.count] = slot;
        return cell.count++;
    }
    if (cell.spill == 0) {
        if (freeSpills_.empty()) {
            spills_.emplace_back();
            // The size after the append is the new list's index plus one, which keeps 0 free to
            // mean no spill.
            cell.spill = static_cast<uint32_t>(spills_.size());
        } else {
            cell.spill = freeSpills_.back() + 1;
            freeSpills_.pop_back();
        }
    }
    spills_[cell.spill - 1].push_back(slot);
    return cell.count++;
}

// The spill holds exactly the entries past the inline ones, in order: entry i of the cell is
// items[i] below kInline and spill[i - kInline] above. The last entry fills the hole.
void Grid::EraseFromCell(Cell& cell, uint32_t i, int x, int y) {
    WM_ASSERT(i < cell.count, "grid entry past its cell's end");
    uint32_t last = cell.count - 1;
    if (i != last) {
        uint32_t moved = EntryAt(cell, last);
        EntryAt(cell, i) = moved;
        // The moved slot must learn its new index, or its own Erase would hit the wrong entry.
        // Erasing entry 1 of a, b, c, d puts d at 1 and leaves c alone in the spill.
        EntryOf(moved, x, y) = i;
    }
    if (last >= kInline) {
        std::vector<uint32_t>& spill = spills_[cell.spill - 1];
        spill.pop_back();
        if (spill.empty()) {
            freeSpills_.push_back(cell.spill - 1);
            cell.spill = 0;
        }
    }
    --cell.count;
}

}  // namespace wm::physics
