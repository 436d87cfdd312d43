/*
 * Keeps the scene tree: links between parents and children, activation, transforms worked out on
 * demand, and the attached components. Transform setters store a local or waiting value and mark
 * the subtree dirty; the first read of a world value then recomputes upward through the dirty
 * ancestors and caches the result. World positions and up directions given to a setter stay
 * unconverted until a read needs them, so the order in which they settle matters. Reparenting and
 * activation call into components, whose callbacks may alter the tree, so the object is looked up
 * again by handle before work continues.
 */
#include "platform/scene/scene_object.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/assert.hpp"
#include "platform/math/det_math.hpp"
#include "platform/physics/collider_system.hpp"
#include "platform/scene/scene.hpp"

namespace wm {

SceneObject::SceneObject(Scene& scene, std::string_view name) : scene_(&scene), name_(name) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
    if (layer_ == layer) return;
    layer_ = layer;
    // A layer change reuses the reparenting callback to reach the components; children keep their
    // own layers and are not told.
    for (auto& c : components_) c->OnParentChanged();
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // With no change here the descendants are already right, so the walk ends. Switching on a
    // child of an inactive parent stops at this point and sends no callbacks.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Callbacks may change the hierarchy; walk copies.
    std::vector<Component*> comps;
    comps.reserve(components_.size());
    for (auto& c : components_) comps.push_back(c.get());
    Handle self = handle();
    for (Component* c : comps) {
        c->OnHierarchyActiveChanged(now);
        if (c->IsBehaviour()) static_cast<Behaviour*>(c)->NotifyActive(now);
        // A callback may have destroyed this object; its members must not be touched unless the
        // handle still leads here.
        if (detail::Resolve(self) != this) return;
    }
    std::vector<SceneObject*> kids = children_;
    for (SceneObject* k : kids)
        if (k->parent_ == this) k->RefreshActive(activeInHierarchy_);
}

SceneObject* SceneObject::FirstLiveChild() const {
    for (SceneObject* c : children_)
        if (!c->destroyQueued_) return c;
    return nullptr;
}

SceneObject* SceneObject::GetChild(int index) const {
    WM_ASSERT(index >= 0 && index < ChildCount(), "child index out of range");
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

static std::vector<SceneObject*>& SiblingList(SceneObject* parent, Scene& scene,
                                              std::vector<SceneObject*>& roots) {
    (void)scene;
    return parent ? const_cast<std::vector<SceneObject*>&>(parent->Children()) : roots;
}

int SceneObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    // Siblings come at the end and go from anywhere, so an object moves toward the front of
    // its list: down from where it stood last, then up. A parent of thousands of children
    // (the arena's worms) answers in a few steps instead of a pass over the list.
    const size_t n = list.size();
    // The hint may lie past the end of a shrunken list. With 3 siblings left and a hint of 4, the
    // search starts at 3, which the bounds test skips, and goes on to 2, 1 and 0.
    const size_t from = std::min(siblingHint_, n);
    for (size_t i = from + 1; i-- > 0;)
        if (i < n && list[i] == this) return static_cast<int>(siblingHint_ = i);
    for (size_t i = from + 1; i < n; ++i)
        if (list[i] == this) return static_cast<int>(siblingHint_ = i);
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = SiblingList(parent_, *scene_, scene_->roots_);
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // The object is already out of the list here, so the size is the last valid place: among 4
    // siblings an index of 4 becomes 3.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void SceneObject::SetAsLastSibling() {
    auto& list = SiblingList(parent_, *scene_, scene_->roots_);
    SetSiblingIndex(static_cast<int>(list.size()));
}

SceneObject* SceneObject::Root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    WM_CHECK(!parent || !parent->IsChildOf(this), "an object cannot become its own descendant");
    // Read before the link changes: this also settles a waiting position or up direction against
    // the old parent.
    WorldTf keep = World();
    auto& oldList = SiblingList(parent_, *scene_, scene_->roots_);
    oldList.erase(std::remove(oldList.begin(), oldList.end(), this), oldList.end());
    parent_ = parent;
    JoinSiblings(SiblingList(parent_, *scene_, scene_->roots_));
    if (worldPositionStays) {
        if (parent_) {
            localPos_ = parent_->InverseTransformPoint(keep.pos);
            localRot_ = keep.rot - parent_->Rotation();
            upWaiting_ = false;
            Vec3 ps = parent_->LossyScale();
            // An axis on which the parent's scale is zero cannot be undone, so the local scale
            // there becomes 0.
            localScale_ = {ps.x != 0 ? keep.scale.x / ps.x : 0, ps.y != 0 ? keep.scale.y / ps.y : 0,
                           ps.z != 0 ? keep.scale.z / ps.z : 0};
        } else {
            localPos_ = keep.pos;
            localRot_ = keep.rot;
            upWaiting_ = false;
            localScale_ = keep.scale;
        }
    }
    MarkDirty();
    Handle self = handle();
    NotifyParentChanged();
    if (detail::Resolve(self) != this) return;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::NotifyParentChanged() {
    for (auto& c : components_) c->OnParentChanged();
    for (SceneObject* k : children_) k->NotifyParentChanged();
}

// --- transform ---

void SceneObject::MarkDirty() {
    // A dirty object has only dirty descendants, because a child's recompute first brings its
    // parent up to date. Stopping here is therefore enough, and several moves with no read between
    // them raise the version once.
    if (dirty_) return;
    dirty_ = true;
    ++version_;
    for (Collider* c = firstCollider_; c; c = c->nextOnObject_) scene_->physics().NoteMoved(c);
    for (SceneObject* c : children_) c->MarkDirty();
}

void SceneObject::Recompute() const {
    // Waiting children were placed against the world_ still held here, so they must become local
    // before it is overwritten below.
    if (childrenWaiting_) SettleWaitingChildren();
    SettlePosition();
    SettleUp();
    if (parent_) {
        const WorldTf& p = parent_->World();
        Vec3 sp = Scale(p.scale, localPos_);
        world_.pos = {p.pos.x + p.cosR * sp.x - p.sinR * sp.y,
                      p.pos.y + p.sinR * sp.x + p.cosR * sp.y, p.pos.z + sp.z};
        world_.rot = p.rot + localRot_;
        world_.scale = Scale(p.scale, localScale_);
    } else {
        world_.pos = localPos_;
        world_.rot = localRot_;
        world_.scale = localScale_;
    }
    SinCosDeg(world_.rot, world_.sinR, world_.cosR);
    dirty_ = false;
}

void SceneObject::SetLocalPosition(Vec3 p) {
    localPos_ = p;
    // Drops a waiting world position, which would otherwise overwrite p when it settles. The
    // parent's count is left too high, which costs at most one needless pass over its children.
    posWaiting_ = false;
    MarkDirty();
}

void SceneObject::SetLocalRotation(float degrees) {
    localRot_ = degrees;
    upWaiting_ = false;
    MarkDirty();
}

void SceneObject::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkDirty();
}

void SceneObject::SetPosition(Vec3 p) {
    if (parent_) {
        (void)parent_->World();  // the transform p is given under, made current now
        waitingPos_ = p;
        // A second position given while one still waits replaces it without being counted again.
        if (!posWaiting_) {
            posWaiting_ = true;
            ++parent_->childrenWaiting_;
        }
    } else {
        localPos_ = p;
    }
    MarkDirty();
}

void SceneObject::SettlePositionNow() const {
    // Uses the parent's stored world_, not World(), which could already include a later move. With
    // no rotation or scaling, a child placed at x 13 under a parent at x 10 gets local x 3; if the
    // parent then moves to 20, the child reads 23.
    localPos_ = InverseOf(parent_->world_, waitingPos_);
    posWaiting_ = false;
    if (parent_->childrenWaiting_) --parent_->childrenWaiting_;
}

void SceneObject::SettleWaitingChildren() const {
    for (const SceneObject* c : children_)
        if (c->posWaiting_) c->SettlePositionNow();
    childrenWaiting_ = 0;
}

void SceneObject::SetRotation(float degrees) {
    // Angles are not wrapped: 10 degrees under a parent at 350 is stored as -340.
    localRot_ = parent_ ? degrees - parent_->Rotation() : degrees;
    upWaiting_ = false;
    MarkDirty();
}

void SceneObject::SetPositionAndRotation(Vec3 p, float degrees) {
    SetPosition(p);
    SetRotation(degrees);
}

Vec3 SceneObject::Up() const {
    const WorldTf& w = World();
    return {-w.sinR, w.cosR, 0};
}

Vec3 SceneObject::Right() const {
    const WorldTf& w = World();
    return {w.cosR, w.sinR, 0};
}

void SceneObject::SetUp(Vec3 dir) {
    if (dir.x * dir.x + dir.y * dir.y < 1e-12f) return;
    // Up() is (-sin, cos), so the sine comes from -x and the cosine from y; dir (-1, 0) gives
    // arguments 1 and 0, an angle of 90 degrees. The length of dir does not matter.
    upY_ = -dir.x;
    upX_ = dir.y;
    upUnderParent_ = parent_ != nullptr;
    if (upUnderParent_) upParentRot_ = parent_->Rotation();
    upWaiting_ = true;
    MarkDirty();
}

void SceneObject::SettleUpNow() const {
    const float degrees = Atan2Deg(upY_, upX_);
    localRot_ = upUnderParent_ ? degrees - upParentRot_ : degrees;
    upWaiting_ = false;
}

Vec3 SceneObject::TransformPoint(Vec3 local) const { return TransformPoint(World(), local); }

Vec3 SceneObject::TransformPoint(const WorldTf& w, Vec3 local) {
    Vec3 s = Scale(w.scale, local);
    return {w.pos.x + w.cosR * s.x - w.sinR * s.y, w.pos.y + w.sinR * s.x + w.cosR * s.y,
            w.pos.z + s.z};
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const { return InverseOf(World(), world); }

Vec3 SceneObject::InverseOf(const WorldTf& w, Vec3 world) {
    Vec3 d = world - w.pos;
    // Undoes the parent's steps in reverse: offset, rotation, then scale. For a transform at (10,
    // 0) turned 90 degrees with scale 2, the world point (10, 4) has offset (0, 4), turns back to
    // (4, 0) and becomes local (2, 0).
    Vec3 r{w.cosR * d.x + w.sinR * d.y, -w.sinR * d.x + w.cosR * d.y, d.z};
    return {w.scale.x != 0 ? r.x / w.scale.x : 0, w.scale.y != 0 ? r.y / w.scale.y : 0,
            w.scale.z != 0 ? r.z / w.scale.z : 0};
}

Vec3 SceneObject::TransformDirection(Vec3 local) const {
    const WorldTf& w = World();
    return {w.cosR * local.x - w.sinR * local.y, w.sinR * local.x + w.cosR * local.y, local.z};
}

// --- components ---

void SceneObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner and list entry are set before registration and OnAttach, so the callback can
    // already find the component through its object.
    raw->owner_ = this;
    components_.push_back(std::move(c));
    scene_->RegisterComponent(raw);
    raw->OnAttach();
    // On an inactive object this call is left to RefreshActive, when the object becomes active.
    if (raw->IsBehaviour() && activeInHierarchy_) static_cast<Behaviour*>(raw)->NotifyActive(true);
}

void SceneObject::RemoveComponent(Component* c) {
    if (!c || c->owner_ != this) return;
    scene_->componentDestroyQueue_.push_back(c);
}

void SceneObject::DetachComponent(Component* c) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [c](const auto& p) { return p.get() == c; });
    if (it == components_.end()) return;
    // Taken out of the list before it is destroyed, so its destructor does not run while the list
    // still holds it.
    std::unique_ptr<Component> keep = std::move(*it);
    components_.erase(it);
    keep.reset();
}

}  // namespace wm
