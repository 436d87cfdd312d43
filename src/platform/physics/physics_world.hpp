#pragma once
// The collision world: overlap events and casts over world-space proxies, no dynamics.
// Static proxies (no body) live in uniform grids, bodied proxies (few, moving every frame) in
// a list of their own, and shapes too large for the grid or outside its area in a third list.
// Casts write a per-proxy stamp, so a World is not safe to query from several threads.
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/physics/grid.hpp"
#include "platform/physics/narrow_phase.hpp"
#include "platform/physics/shapes.hpp"

namespace wm::physics {

using ProxyId = uint32_t;  // 0 = none; an id is not handed out again while its proxy lives
inline constexpr int kLayerCount = 32;
inline constexpr uint32_t kAllLayers = 0xffffffffu;

struct ProxyDesc {
    Shape shape;
    int layer = 0;
    bool isTrigger = false;
    uint32_t body = 0;  // 0 = no body
    // The owner's key for the proxy, given back with its events and hits: 64 bits on every
    // target (the colliders keep their handles here, which a 32-bit pointer would cut short).
    uint64_t user = 0;
    bool enabled = true;
};

struct CastHit {
    ProxyId proxy;
    uint64_t user;
    Vec2 point;
    float distance;
};

enum class ContactPhase { Enter, Stay, Exit };

// Where the world gets the exact shape of a proxy whose moves it deferred: the owner builds
// the proxy's shape for its current place into `out` (reusing its storage).
using ShapeSource = void (*)(void* context, uint64_t user, Shape& out);

struct ContactEvent {
    ProxyId a, b;  // a < b
    uint64_t userA;
    uint64_t userB;
    ContactPhase phase;
};

class World {
  public:
    World(Vec2 areaMin, Vec2 areaMax, float cellSize);
    // Views point into the world's own shape storage: moving keeps it, copying would not.
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    World(World&&) = default;
    World& operator=(World&&) = default;

    ProxyId Add(const ProxyDesc& desc);
    // Forgets the proxy's pairs without Exit events. Unknown ids are ignored.
    void Remove(ProxyId id);
    bool Contains(ProxyId id) const;
    void SetShape(ProxyId id, const Shape& shape);
    // SetShape without a copy: the proxy takes `shape` and leaves its previous shape there, so
    // a caller that rebuilds a shape every frame reuses the same two point buffers.
    void SwapShape(ProxyId id, Shape& shape);
    void SetBody(ProxyId id, uint32_t body);
    void SetLayer(ProxyId id, int layer);
    void SetTrigger(ProxyId id, bool isTrigger);
    void SetEnabled(ProxyId id, bool enabled);
    void SetUser(ProxyId id, uint64_t user);
    void SetShapeSource(ShapeSource source, void* context);
    // The proxy's shape is its last given one shifted by `delta`, up to the rounding of a
    // rebuild whose coordinates reach `reach` in magnitude. Instead of taking the new shape
    // now, the world lists the proxy under its shifted bounds, widened to cover that rounding,
    // and asks the shape source for the exact shape when a step or a query first needs it;
    // what they find is the same. False when that cannot be (no source, a body, a shape
    // kept outside the grids): then give the shape.
    bool DeferMove(ProxyId id, Vec2 delta, float reach);
    // Bounds and shape are the exact ones, fetched from the source for a deferred proxy.
    Aabb Bounds(ProxyId id) const;
    const Shape& GetShape(ProxyId id) const;
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;
    size_t ProxyCount() const { return live_; }

    // Replaces `out` with this step's events, sorted by (a, b). A pair qualifies when both are
    // enabled, one is a trigger, one has a body, the bodies differ, the layers collide and the
    // shapes overlap (touching counts): Enter on its first qualifying step, Stay on each later
    // one, Exit on the first step it no longer qualifies.
    void Step(std::vector<ContactEvent>& out);

    // Casts replace `out` with every hit, nearest first (ties by id), on layers in `layerMask`
    // (bit i = layer i), triggers included. A cast starting inside a shape hits it at distance
    // 0 with the point at the cast origin. maxDist may be infinite. Other hit points lie on
    // the hit shape. BoxCastAll takes the full size; maxDist 0 makes it an overlap test.
    void RayCastAll(Vec2 origin, Vec2 dir, float maxDist, uint32_t layerMask,
                    std::vector<CastHit>& out) const;
    void CircleCastAll(Vec2 origin, float radius, Vec2 dir, float maxDist, uint32_t layerMask,
                       std::vector<CastHit>& out) const;
    void BoxCastAll(Vec2 center, Vec2 size, float angleDeg, Vec2 dir, float maxDist,
                    uint32_t layerMask, std::vector<CastHit>& out) const;
    // Hits at distance 0 with the point at `c`.
    void OverlapCircleAll(Vec2 c, float r, uint32_t layerMask, std::vector<CastHit>& out) const;

  private:
    enum class Home : uint8_t { None, SolidGrid, TriggerGrid, Oversized, Bodied };
    // What the broad phase reads for every candidate, kept small and dense.
    struct Hot {
        // Exact, or for a deferred proxy covering its exact bounds.
        mutable Aabb box;
        mutable uint32_t stamp = 0;
        uint32_t id = 0;  // 0 = free slot
        uint32_t body = 0;
        uint8_t layer = 0;
        bool enabled = false;
        bool trigger = false;
    };
    // A deferred proxy's shape is fetched on its first read, from const queries too; its
    // shape, view and bounds are therefore mutable.
    struct Slot {
        mutable Shape shape;
        mutable std::vector<Aabb> chunks;
        mutable ShapeView view;
        mutable Aabb exactBox;  // the bounds of `shape`
        mutable bool deferred = false;
        uint64_t user = 0;
        Home home = Home::None;
        Grid::Range range;
        uint32_t listIndex = 0;
        uint32_t generation = 0;
    };

    int SlotOf(ProxyId id) const;
    void Reshape(uint32_t slot);  // after a shape change
    // A deferred proxy's exact shape from the source. It stays listed where it is: its exact
    // bounds lie within the bounds it is listed under.
    void FetchDeferred(uint32_t slot) const;
    void MakeExact(uint32_t slot) const {
        if (slots_[slot].deferred) FetchDeferred(slot);
    }
    void Place(uint32_t slot);  // into the grid or list its state calls for
    void Unplace(uint32_t slot);
    std::vector<Aabb>& BoxesOf(const std::vector<uint32_t>& list) {
        return &list == &bodied_ ? bodiedBoxes_ : oversizedBoxes_;
    }
    uint32_t NextStamp() const;
    bool Qualifies(const Hot& p, const Hot& q) const;
    void TestPair(uint32_t p, uint32_t q);
    // Fills scratch_ with the enabled proxies on `layerMask` that the fattened segment
    // from origin along unit dir over [0, maxDist] may touch.
    void Candidates(Vec2 origin, Vec2 dir, float maxDist, float radius, uint32_t layerMask) const;
    void FinishHits(std::vector<CastHit>& out) const;

    Grid solid_, triggers_;
    std::vector<Hot> hot_;
    std::vector<Slot> slots_;
    std::deque<uint32_t> free_;
    std::vector<uint32_t> oversized_, bodied_;
    std::vector<Aabb> oversizedBoxes_, bodiedBoxes_;  // beside the lists, for fast scans
    uint32_t layerMatrix_[kLayerCount];
    size_t live_ = 0;
    mutable uint32_t stamp_ = 0;
    mutable std::vector<uint32_t> scratch_;
    ShapeSource source_ = nullptr;
    void* sourceContext_ = nullptr;
    std::vector<uint64_t> pairs_, prevPairs_;
};

}  // namespace wm::physics
