#pragma once
// The scene's physics: keeps the collision world in step with the colliders of the scene,
// delivers trigger start/stay/end calls to behaviours, and answers casts.
//
// One step per frame, before the per-frame calls. Trigger calls go to the behaviours on both
// colliders' objects (and on the object of each collider's body when that is another one).
// Casts see the current transforms: moved colliders are brought up to date before a query.
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/ordered_list.hpp"
#include "platform/math/vec.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collider_layers.hpp"
#include "platform/physics/physics_world.hpp"

namespace wm {

class Scene;
class SceneObject;

struct CastHit2D {
    Collider* collider = nullptr;
    Vec2 point;
    float distance = 0;
    SceneObject* object() const;
};

class Physics {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit Physics(Scene& scene);
    ~Physics();

    void Step();

    std::vector<CastHit2D> RaycastAll(Vec2 origin, Vec2 dir, float distance = kInfinity,
                                      uint32_t layerMask = Layers::kDefaultRaycastLayers);
    std::vector<CastHit2D> CircleCastAll(Vec2 origin, float radius, Vec2 dir,
                                         float distance = kInfinity,
                                         uint32_t layerMask = Layers::kDefaultRaycastLayers);
    std::vector<CastHit2D> BoxCastAll(Vec2 center, Vec2 size, float angleDeg, Vec2 dir,
                                      float distance,
                                      uint32_t layerMask = Layers::kDefaultRaycastLayers);
    // Colliders overlapping the box (a box cast of distance 0).
    std::vector<CastHit2D> OverlapBoxAll(Vec2 center, Vec2 size, float angleDeg,
                                         uint32_t layerMask = Layers::kDefaultRaycastLayers);
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);

    // This scene's layer names: `physics().layers().GetMask({"TailCollider"})`.
    Layers& layers() { return layers_; }
    const Layers& layers() const { return layers_; }

    size_t ColliderCount() const { return colliders_.Count(); }
    // Every collider of the scene, participating or not, in order of registration.
    const std::vector<Collider*>& Colliders() const;
    physics::World& world() { return *world_; }

    // Bookkeeping for colliders and bodies.
    void Register(Collider* c);
    void Unregister(Collider* c);
    // The collider's object moved or its shape changed: it syncs before the next query.
    void NoteMoved(Collider* c);
    uint32_t NewBodyId() { return nextBodyId_++; }
    void SyncMoved();

  private:
    void Collect(std::vector<physics::CastHit>& raw, std::vector<CastHit2D>& out);
    static Collider* FromUser(uint64_t user);
    // The world's way to the exact shape of a proxy whose move it deferred.
    static void BuildDeferred(void* physics, uint64_t user, physics::Shape& out);
    void Dispatch(const physics::ContactEvent& e);

    using ColliderList = OrderedList<Collider, &Collider::listPlace_>;

    Layers layers_;
    std::unique_ptr<physics::World> world_;
    mutable ColliderList colliders_;
    // Colliders waiting to sync (gone ones leave a null), and the list being synced: both keep
    // their storage from frame to frame.
    std::vector<Collider*> moved_, syncing_;
    std::vector<physics::ContactEvent> events_;
    std::vector<physics::CastHit> rawHits_;
    uint32_t nextBodyId_ = 1;
};

}  // namespace wm
