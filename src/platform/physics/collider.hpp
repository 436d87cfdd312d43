#pragma once
// 2D colliders on scene objects. Shapes are given in the object's local space and follow its
// transform. Scale rule, stated once: circle radii scale with the larger of |scale.x| and
// |scale.y|, box sizes and polyline points scale per axis, and a polyline's edge radius is in
// world units and never scales (a wall scaled to 320 units keeps an edge radius of 10).
#include <vector>

#include "platform/core/ordered_list.hpp"
#include "platform/math/bounds.hpp"
#include "platform/math/vec.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/scene_object.hpp"

namespace wm {

class KinematicBody;

class Collider : public Component {
  public:
    Collider() = default;
    Collider(const Collider& o)
        : Component(o), isTrigger_(o.isTrigger_), enabled_(o.enabled_), offset_(o.offset_) {}

    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool on);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 o);
    // The body this collider belongs to: the nearest one on its object or above.
    KinematicBody* AttachedBody() const;
    // World box of the shape with its radii; z of the centre is the object's z, depth 0.
    Bounds GetBounds() const;
    // Takes part in physics: enabled and on an object that is active in the hierarchy.
    bool Participating() const;
    // The world shape for the current transform, built afresh: reading it leaves the
    // collision world as it is (drawing must not change what the next step sees).
    physics::Shape WorldShape() const;

    physics::ProxyId Proxy() const { return proxy_; }
    // Brings the world shape up to the transform (the physics step calls it for moved objects).
    void Sync();
    void MarkShapeDirty();

  protected:
    // The world shape for the object standing at `w`.
    virtual void BuildShape(const SceneObject::WorldTf& w, physics::Shape& out) const = 0;
    // Whether the shape turns with its object (a circle on the object's centre does not).
    virtual bool TurnsWithObject() const { return true; }
    void OnAttach() override;
    void OnDetach() override;
    void OnHierarchyActiveChanged(bool active) override;
    void OnParentChanged() override;

  private:
    friend class Physics;
    friend class KinematicBody;
    friend class SceneObject;
    void RefreshBody();
    // Builds the world shape for the transform of the last sync into `out`, and notes it.
    void BuildExact(physics::Shape& out);
    bool isTrigger_ = false;
    bool enabled_ = true;
    Vec2 offset_;
    physics::ProxyId proxy_ = 0;
    uint32_t syncedVersion_ = 0;
    uint32_t listPlace_ = kNotListed;   // in the physics' list of colliders
    uint32_t movedPlace_ = kNotListed;  // in the physics' list of colliders waiting to sync
    Collider* nextOnObject_ = nullptr;
    bool shapeDirty_ = true;
    // The object's world transform at the last sync, and when the world last got the exact
    // shape: a shape the world fetches later is built for the first, so that it is the one
    // an immediate rebuild would have given.
    SceneObject::WorldTf syncedTf_, exactTf_;
    mutable physics::Shape scratch_;
};

class CircleCollider final : public Cloneable<CircleCollider, Collider> {
  public:
    float Radius() const { return radius_; }
    void SetRadius(float r);
    // Radius in world units (scaled by the larger of |scale.x|, |scale.y|).
    float WorldRadius() const;

  protected:
    void BuildShape(const SceneObject::WorldTf& w, physics::Shape& out) const override;

    bool TurnsWithObject() const override { return Offset() != Vec2{}; }

  private:
    float ScaledRadius(Vec3 scale) const;
    float radius_ = 0.5f;
};

class BoxCollider final : public Cloneable<BoxCollider, Collider> {
  public:
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 s);

  protected:
    void BuildShape(const SceneObject::WorldTf& w, physics::Shape& out) const override;

  private:
    Vec2 size_{1, 1};
};

// An open chain of points; every segment is a capsule of the edge radius.
class PolylineCollider final : public Cloneable<PolylineCollider, Collider> {
  public:
    const std::vector<Vec2>& Points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);
    // Reuses the collider's storage: fill the vector, then call CommitPoints.
    std::vector<Vec2>& EditPoints() { return points_; }
    void CommitPoints() { MarkShapeDirty(); }
    float EdgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float r);

  protected:
    void BuildShape(const SceneObject::WorldTf& w, physics::Shape& out) const override;

  private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
    float edgeRadius_ = 0;
};

}  // namespace wm
