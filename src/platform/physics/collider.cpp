/*
 * Keeps a collider's proxy in the physics world in step with its object. Setters and hierarchy
 * callbacks push flags, layer and body id at once, while a shape change only marks the collider
 * and queues it with NoteMoved. Sync later either hands the world a plain shift to hold, or has
 * the subclass's BuildShape make the world shape and swaps it in. With no proxy these pushes are
 * skipped, and settings just stay in the fields.
 */
#include "platform/physics/collider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/body.hpp"
#include "platform/physics/collider_system.hpp"
#include "platform/scene/scene.hpp"

namespace wm {

void Collider::SetTrigger(bool on) {
    isTrigger_ = on;
    if (proxy_) scene().physics().world().SetTrigger(proxy_, on);
}

void Collider::SetEnabled(bool on) {
    enabled_ = on;
    // Passes Participating rather than the flag itself: a collider enabled on an inactive object
    // stays out of the world.
    if (proxy_) scene().physics().world().SetEnabled(proxy_, Participating());
}

void Collider::SetOffset(Vec2 o) {
    offset_ = o;
    MarkShapeDirty();
}

bool Collider::Participating() const {
    return enabled_ && object() && object()->ActiveInHierarchy();
}

// Walks from the object up to the root and passes over a body that is detaching, so its colliders
// fall to the next body above, or to none.
KinematicBody* Collider::AttachedBody() const {
    for (SceneObject* o = object(); o; o = o->Parent()) {
        std::vector<KinematicBody*> bodies;
        o->GetComponents(bodies);
        for (KinematicBody* b : bodies)
            if (!b->detaching_) return b;
    }
    return nullptr;
}

Bounds Collider::GetBounds() const {
    if (!proxy_) return {};
    // The world's box may lag behind a moved object, so the shape is synced before the box is
    // read.
    const_cast<Collider*>(this)->Sync();
    physics::Aabb box = scene().physics().world().Bounds(proxy_);
    float z = object()->Position().z;
    return Bounds::FromMinMax({box.min.x, box.min.y, z}, {box.max.x, box.max.y, z});
}

physics::Shape Collider::WorldShape() const {
    physics::Shape s;
    BuildShape(object()->World(), s);
    return s;
}

void Collider::MarkShapeDirty() {
    shapeDirty_ = true;
    if (proxy_ && object()) scene().physics().NoteMoved(this);
}

void Collider::BuildExact(physics::Shape& out) {
    BuildShape(syncedTf_, out);
    exactTf_ = syncedTf_;
}

void Collider::Sync() {
    if (!proxy_) return;
    SceneObject* o = object();
    uint32_t v = o->TransformVersion();
    if (!shapeDirty_ && v == syncedVersion_) return;
    physics::World& world = scene().physics().world();
    syncedVersion_ = v;
    syncedTf_ = o->World();
    if (!shapeDirty_) {
        // A move that only shifts the object leaves every point's offset from the object's
        // position as it was: the world may wait with the new shape until a query needs it
        // (most moved colliders are far rivals' that nothing asks about).
        const SceneObject::WorldTf& w = syncedTf_;
        if ((w.rot == exactTf_.rot || !TurnsWithObject()) && w.scale == exactTf_.scale) {
            // The shift is measured from the last exact build, not from the last sync: a shape
            // built at x 10 and moved to 12, then 15, with no build between, passes 2, then 5.
            // reach is the largest absolute coordinate of the two positions. A refused shift falls
            // through to a full rebuild.
            Vec2 pos = w.pos.xy(), was = exactTf_.pos.xy();
            float reach = std::max(std::max(std::fabs(pos.x), std::fabs(pos.y)),
                                   std::max(std::fabs(was.x), std::fabs(was.y)));
            if (world.DeferMove(proxy_, pos - was, reach)) return;
        }
    }
    BuildExact(scratch_);
    world.SwapShape(proxy_, scratch_);
    shapeDirty_ = false;
}

void Collider::OnAttach() {
    // Walks the links themselves, so that starting an empty list and appending after the last
    // collider take the same path.
    Collider** end = &object()->firstCollider_;
    while (*end) end = &(*end)->nextOnObject_;
    *end = this;
    scene().physics().Register(this);
}

void Collider::OnDetach() {
    scene().physics().Unregister(this);
    for (Collider** c = &object()->firstCollider_; *c; c = &(*c)->nextOnObject_) {
        if (*c == this) {
            *c = nextOnObject_;
            break;
        }
    }
    nextOnObject_ = nullptr;
}

void Collider::OnHierarchyActiveChanged(bool) {
    if (proxy_) scene().physics().world().SetEnabled(proxy_, Participating());
}

void Collider::OnParentChanged() {
    if (!proxy_) return;
    auto& w = scene().physics().world();
    w.SetLayer(proxy_, object()->Layer());
    RefreshBody();
    w.SetEnabled(proxy_, Participating());
}

void Collider::RefreshBody() {
    if (!proxy_) return;
    KinematicBody* b = AttachedBody();
    // Id 0 stands for no body.
    scene().physics().world().SetBody(proxy_, b ? b->Id() : 0);
}

// --- shapes ---

void CircleCollider::SetRadius(float r) {
    radius_ = r;
    MarkShapeDirty();
}

float CircleCollider::WorldRadius() const { return ScaledRadius(object()->LossyScale()); }

float CircleCollider::ScaledRadius(Vec3 s) const {
    return radius_ * std::max(std::fabs(s.x), std::fabs(s.y));
}

void CircleCollider::BuildShape(const SceneObject::WorldTf& w, physics::Shape& out) const {
    out.kind = physics::ShapeKind::Circle;
    out.center = SceneObject::TransformPoint(w, Vec3(Offset(), 0)).xy();
    out.radius = ScaledRadius(w.scale);
    out.points.clear();
}

void BoxCollider::SetSize(Vec2 s) {
    size_ = s;
    MarkShapeDirty();
}

void BoxCollider::BuildShape(const SceneObject::WorldTf& w, physics::Shape& out) const {
    Vec3 s = w.scale;
    out.kind = physics::ShapeKind::Box;
    out.center = SceneObject::TransformPoint(w, Vec3(Offset(), 0)).xy();
    // Absolute values keep a mirrored box positive: size 2 by 1 at scale -3, 4 gives half sizes 3
    // and 2.
    out.halfSize = {std::fabs(size_.x * s.x) * 0.5f, std::fabs(size_.y * s.y) * 0.5f};
    out.angleDeg = w.rot;
    out.points.clear();
}

void PolylineCollider::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    MarkShapeDirty();
}

void PolylineCollider::SetEdgeRadius(float r) {
    if (edgeRadius_ == r) return;
    edgeRadius_ = r;
    MarkShapeDirty();
}

void PolylineCollider::BuildShape(const SceneObject::WorldTf& w, physics::Shape& out) const {
    out.kind = physics::ShapeKind::Polyline;
    out.edgeRadius = edgeRadius_;
    out.points.resize(points_.size());
    // The offset is added in local space, so it goes through the same transform as the points.
    Vec2 off = Offset();
    for (size_t i = 0; i < points_.size(); ++i)
        out.points[i] = SceneObject::TransformPoint(w, Vec3(points_[i] + off, 0)).xy();
}

}  // namespace wm
