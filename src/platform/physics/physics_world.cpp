/*
 * Stores the proxies and files each where it can be looked up: one of two grids, the list of
 * bodied proxies or the list of oversized ones. hot_ and slots_ are parallel arrays indexed by the
 * low bits of an id. Shape changes run through Reshape, which rebuilds view and bounds and calls
 * Place if the listing may have changed; Place calls Unplace before listing anew. DeferMove skips
 * the rebuild and lists a static proxy under widened bounds, until MakeExact has FetchDeferred
 * obtain the real shape, even from const getters.
 */
#include "platform/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

#include "platform/core/assert.hpp"

namespace wm::physics {
namespace {

// Ids carry the slot in the low bits and a per-slot generation above, so a stale id never
// names the proxy that later reuses its slot (freed slots are also reused oldest first).
constexpr uint32_t kSlotBits = 20;
constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;
// The 12 bits above the slot leave generations 1 to 4095, since Add skips 0.
constexpr uint32_t kGenerationLimit = 1u << (32 - kSlotBits);
// Static shapes spanning more cells than this are cheaper to test from a list.
constexpr int kMaxGridCells = 64;

// The clamp keeps the result usable as a matrix row and as a shift count even where the assert
// does not stop the program.
uint8_t ClampLayer(int layer) {
    WM_ASSERT(layer >= 0 && layer < kLayerCount, "physics layer out of range");
    return static_cast<uint8_t>(layer < 0 ? 0 : (layer >= kLayerCount ? kLayerCount - 1 : layer));
}

}  // namespace

World::World(Vec2 areaMin, Vec2 areaMax, float cellSize)
    : solid_(areaMin, areaMax, cellSize), triggers_(areaMin, areaMax, cellSize) {
    // Slot views point into the slot's own vectors; growing slots_ must move them, not copy.
    static_assert(std::is_nothrow_move_constructible_v<Slot>);
    for (uint32_t& row : layerMatrix_) row = kAllLayers;
}

int World::SlotOf(ProxyId id) const {
    uint32_t s = id & kSlotMask;
    // Id 0 needs its own check: it decodes to slot 0, whose stored id is also 0 while that slot is
    // free. Comparing the whole id rejects one from an earlier generation.
    if (id == 0 || s >= hot_.size() || hot_[s].id != id) return -1;
    return static_cast<int>(s);
}

bool World::Contains(ProxyId id) const { return SlotOf(id) >= 0; }

ProxyId World::Add(const ProxyDesc& desc) {
    uint32_t s;
    if (!free_.empty()) {
        s = free_.front();
        free_.pop_front();
    } else {
        s = static_cast<uint32_t>(hot_.size());
        WM_CHECK(s <= kSlotMask, "too many physics proxies");
        hot_.emplace_back();
        slots_.emplace_back();
    }
    uint32_t gen = (slots_[s].generation + 1) % kGenerationLimit;
    // Generation 0 in slot 0 would produce id 0, which means none, so 4095 is followed by 1.
    if (gen == 0) gen = 1;
    slots_[s].generation = gen;
    Hot& h = hot_[s];
    // Slot 5 in generation 3 gives 3 * 1048576 + 5 = 3145733.
    h.id = gen << kSlotBits | s;
    h.body = desc.body;
    h.layer = ClampLayer(desc.layer);
    h.enabled = desc.enabled;
    h.trigger = desc.isTrigger;
    Slot& slot = slots_[s];
    slot.user = desc.user;
    slot.shape = desc.shape;
    slot.deferred = false;
    ++live_;
    // Comes last because Place reads the body and trigger flag set above. A new or reused slot has
    // no home, so it gets listed even if its bounds equal the ones left in the slot.
    Reshape(s);
    return h.id;
}

void World::Remove(ProxyId id) {
    int s = SlotOf(id);
    if (s < 0) return;
    // Must run while the slot still records its range or list index. The generation stays in the
    // slot, so the next Add there makes a different id.
    Unplace(s);
    hot_[s].id = 0;
    hot_[s].enabled = false;
    slots_[s].user = 0;
    slots_[s].deferred = false;
    free_.push_back(s);
    --live_;
}

void World::SetShape(ProxyId id, const Shape& shape) {
    int s = SlotOf(id);
    WM_ASSERT(s >= 0, "SetShape on an unknown proxy");
    if (s < 0) return;
    slots_[s].shape = shape;
    Reshape(s);
}

void World::SwapShape(ProxyId id, Shape& shape) {
    int s = SlotOf(id);
    WM_ASSERT(s >= 0, "SwapShape on an unknown proxy");
    if (s < 0) return;
    std::swap(slots_[s].shape, shape);
    Reshape(s);
}

void World::SetBody(ProxyId id, uint32_t body) {
    int s = SlotOf(id);
    WM_ASSERT(s >= 0, "SetBody on an unknown proxy");
    if (s < 0 || hot_[s].body == body) return;
    hot_[s].body = body;
    // Moves the proxy when it gains or loses a body; going from one body to another leaves it in
    // the same list.
    Place(s);
}

void World::SetLayer(ProxyId id, int layer) {
    int s = SlotOf(id);
    WM_ASSERT(s >= 0, "SetLayer on an unknown proxy");
    // Layers play no part in where a proxy is listed, so no Place is needed; the same holds for
    // the enabled flag.
    if (s >= 0) hot_[s].layer = ClampLayer(layer);
}

void World::SetTrigger(ProxyId id, bool isTrigger) {
    int s = SlotOf(id);
    WM_ASSERT(s >= 0, "SetTrigger on an unknown proxy");
    if (s < 0 || hot_[s].trigger == isTrigger) return;
    hot_[s].trigger = isTrigger;
    Place(s);
}

void World::SetEnabled(ProxyId id, bool enabled) {
    int s = SlotOf(id);
    WM_ASSERT(s >= 0, "SetEnabled on an unknown proxy");
    if (s >= 0) hot_[s].enabled = enabled;
}

void World::SetUser(ProxyId id, uint64_t user) {
    int s = SlotOf(id);
    WM_ASSERT(s >= 0, "SetUser on an unknown proxy");
    if (s >= 0) slots_[s].user = user;
}

// Proxies already deferred are fetched through the source set at that later time, so it and its
// context must stay usable while any are pending.
void World::SetShapeSource(ShapeSource source, void* context) {
    source_ = source;
    sourceContext_ = context;
}

bool World::DeferMove(ProxyId id, Vec2 delta, float reach) {
    int s = SlotOf(id);
    WM_ASSERT(s >= 0, "DeferMove on an unknown proxy");
    if (s < 0 || !source_) return false;
    Hot& h = hot_[s];
    Slot& slot = slots_[s];
    Grid* grid = slot.home == Home::SolidGrid     ? &solid_
                 : slot.home == Home::TriggerGrid ? &triggers_
                                                  : nullptr;
    // An empty polyline's bounds stay at the origin wherever it is moved.
    bool empty = slot.shape.kind == ShapeKind::Polyline && slot.shape.points.empty();
    if (h.body != 0 || !grid || empty) return false;
    // The shift counts from the last exact bounds, which this method leaves alone. Deferring by 1
    // and then by 3 ends at 3, not 4, and the slack does not pile up.
    const Aabb& e = slot.exactBox;
    // A rebuild rounds each coordinate a few times, each time by at most half a unit in the
    // last place of the largest magnitude it met; 2^-18 of the magnitudes is 32 such units.
    float magnitude = std::max(std::max(std::fabs(e.min.x), std::fabs(e.min.y)),
                               std::max(std::fabs(e.max.x), std::fabs(e.max.y))) +
                      std::fabs(delta.x) + std::fabs(delta.y) + 3 * reach;
    // Coordinates adding up to 1000 give a slack of about 0.004. The tiny constant keeps it above
    // zero when every magnitude is zero.
    float slack = magnitude * 0x1p-18f + 0x1p-100f;
    Aabb box{{e.min.x + delta.x - slack, e.min.y + delta.y - slack},
             {e.max.x + delta.x + slack, e.max.y + delta.y + slack}};
    // The negated comparison also turns away NaN bounds. Each refusal comes before anything is
    // changed, so the proxy keeps its old listing.
    if (!(box.min.x <= box.max.x && box.min.y <= box.max.y) || !solid_.Contains(box)) return false;
    // Both grids are built with the same area and cell size, so solid_ can answer for triggers_
    // too.
    Grid::Range range = solid_.RangeOf(box);
    if (range != slot.range) {
        if (range.Cells() > kMaxGridCells) return false;
        grid->Erase(s, slot.range);
        grid->Insert(s, range);
        slot.range = range;
    }
    h.box = box;
    slot.deferred = true;
    return true;
}

void World::FetchDeferred(uint32_t s) const {
    const Slot& slot = slots_[s];
    // Cleared before the call, so a source that reads this proxy back does not start a second
    // fetch.
    slot.deferred = false;
    source_(sourceContext_, slot.user, slot.shape);
    slot.view = MakeView(slot.shape, &slot.chunks);
    WM_ASSERT(slot.view.bounds.min.x >= hot_[s].box.min.x &&
                  slot.view.bounds.min.y >= hot_[s].box.min.y &&
                  slot.view.bounds.max.x <= hot_[s].box.max.x &&
                  slot.view.bounds.max.y <= hot_[s].box.max.y,
              "a deferred shape left the bounds it was listed under");
    slot.exactBox = slot.view.bounds;
    hot_[s].box = slot.view.bounds;
}

Aabb World::Bounds(ProxyId id) const {
    int s = SlotOf(id);
    WM_ASSERT(s >= 0, "Bounds of an unknown proxy");
    if (s < 0) return {};
    MakeExact(s);
    return hot_[s].box;
}

const Shape& World::GetShape(ProxyId id) const {
    static const Shape kNone;
    int s = SlotOf(id);
    WM_ASSERT(s >= 0, "GetShape of an unknown proxy");
    // The result refers into slots_, so an Add that grows the vector may invalidate it. The static
    // empty shape stands in for an unknown id.
    if (s < 0) return kNone;
    MakeExact(s);
    return slots_[s].shape;
}

void World::SetLayerCollision(int layerA, int layerB, bool collide) {
    uint8_t a = ClampLayer(layerA), b = ClampLayer(layerB);
    if (collide) {
        // Both rows are written to keep the matrix symmetric: layers 2 and 5 set bit 5 in row 2
        // and bit 2 in row 5. LayersCollide can then read either one.
        layerMatrix_[a] |= 1u << b;
        layerMatrix_[b] |= 1u << a;
    } else {
        layerMatrix_[a] &= ~(1u << b);
        layerMatrix_[b] &= ~(1u << a);
    }
}

bool World::LayersCollide(int layerA, int layerB) const {
    return (layerMatrix_[ClampLayer(layerA)] >> ClampLayer(layerB)) & 1u;
}

void World::Reshape(uint32_t s) {
    Slot& slot = slots_[s];
    slot.deferred = false;
    slot.view = MakeView(slot.shape, &slot.chunks);
    slot.exactBox = slot.view.bounds;
    Aabb was = hot_[s].box;
    hot_[s].box = slot.view.bounds;
    // A shape that moved within its bounds (or not at all) stays where it is listed.
    bool same = was.min.x == hot_[s].box.min.x && was.min.y == hot_[s].box.min.y &&
                was.max.x == hot_[s].box.max.x && was.max.y == hot_[s].box.max.y;
    if (!same || slot.home == Home::None) Place(s);
    // Place returns early when the home is unchanged, so the box copy beside the list has to be
    // refreshed here.
    if (slot.home == Home::Bodied) bodiedBoxes_[slot.listIndex] = hot_[s].box;
    if (slot.home == Home::Oversized) oversizedBoxes_[slot.listIndex] = hot_[s].box;
}

void World::Place(uint32_t s) {
    const Hot& h = hot_[s];
    Slot& slot = slots_[s];
    // Only the grids hold deferred proxies: the lists keep exact boxes beside them.
    if (h.body != 0) MakeExact(s);
    Home want;
    Grid::Range range;
    // A body outranks everything else, and size outranks the trigger flag. A range of 8 by 8 cells
    // still goes into a grid, one of 5 by 13 into the oversized list.
    if (h.body != 0) {
        want = Home::Bodied;
    } else if (!solid_.Contains(h.box)) {
        want = Home::Oversized;
    } else {
        range = solid_.RangeOf(h.box);
        want = range.Cells() > kMaxGridCells ? Home::Oversized
                                             : (h.trigger ? Home::TriggerGrid : Home::SolidGrid);
    }
    bool inGrid = want == Home::SolidGrid || want == Home::TriggerGrid;
    if (want == slot.home && (!inGrid || range == slot.range)) return;  // the common, cheap case
    // Has to precede the new home and range, because it erases by the old ones.
    Unplace(s);
    slot.home = want;
    if (inGrid) {
        slot.range = range;
        (want == Home::SolidGrid ? solid_ : triggers_).Insert(s, range);
    } else {
        std::vector<uint32_t>& list = want == Home::Bodied ? bodied_ : oversized_;
        slot.listIndex = static_cast<uint32_t>(list.size());
        list.push_back(s);
        BoxesOf(list).push_back(h.box);
    }
}

void World::Unplace(uint32_t s) {
    Slot& slot = slots_[s];
    switch (slot.home) {
        case Home::None:
            break;
        case Home::SolidGrid:
            solid_.Erase(s, slot.range);
            break;
        case Home::TriggerGrid:
            triggers_.Erase(s, slot.range);
            break;
        case Home::Oversized:
        case Home::Bodied: {
            std::vector<uint32_t>& list = slot.home == Home::Bodied ? bodied_ : oversized_;
            std::vector<Aabb>& boxes = BoxesOf(list);
            // Removes in constant time by moving the last entry into the gap, so list order is not
            // kept. Taking 7 out of {4, 7, 9} leaves {4, 9}, and slot 9 gets list index 1. If the
            // entry is itself the last, it is written over itself and popped.
            uint32_t moved = list.back();
            list[slot.listIndex] = moved;
            boxes[slot.listIndex] = boxes.back();
            slots_[moved].listIndex = slot.listIndex;
            list.pop_back();
            boxes.pop_back();
            break;
        }
    }
    slot.home = Home::None;
}

uint32_t World::NextStamp() const {
    // Stamps start at 0, so 0 is never handed out. When the counter wraps, all slots are cleared,
    // or an old stamp could equal a new one.
    if (++stamp_ == 0) {
        for (const Hot& h : hot_) h.stamp = 0;
        stamp_ = 1;
    }
    return stamp_;
}

}  // namespace wm::physics
