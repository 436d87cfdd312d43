#pragma once
// A node of the scene: name, tag, physics layer, activation, an ordered list of children, a
// parent-relative 2D transform with depth, and components.
//
// Transform: position (x, y, z), rotation in degrees about the axis perpendicular to the arena
// (counter-clockwise positive), and a local scale. World values compose with the parent's:
// world position = parent position + rotate(parent rotation, parent scale * local position),
// world rotation adds, world ("lossy") scale multiplies per axis.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/math/vec.hpp"
#include "platform/scene/component.hpp"

namespace wm {

class Scene;

class SceneObject final : public Object {
  public:
    ~SceneObject() override;

    // --- identity ---
    const std::string& Name() const { return name_; }
    void SetName(std::string_view n) { name_.assign(n); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string_view t) { tag_.assign(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);
    Scene& scene() const { return *scene_; }

    // --- activation ---
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // --- hierarchy ---
    SceneObject* Parent() const { return parent_; }
    // Keeps the world position, rotation and scale unless worldPositionStays is false.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    SceneObject* GetChild(int index) const;
    const std::vector<SceneObject*>& Children() const { return children_; }
    // The first child not queued for destruction: a pool emptied this frame still lists its
    // doomed children, which must not be handed out again.
    SceneObject* FirstLiveChild() const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    SceneObject* Root();
    bool IsChildOf(const SceneObject* ancestor) const;  // true for itself too

    // --- transform ---
    Vec3 LocalPosition() const {
        SettlePosition();
        return localPos_;
    }
    void SetLocalPosition(Vec3 p);
    float LocalRotation() const {
        SettleUp();
        return localRot_;
    }
    void SetLocalRotation(float degrees);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);
    void SetLocalScale(float s) { SetLocalScale({s, s, s}); }
    Vec3 Position() const { return World().pos; }
    void SetPosition(Vec3 p);
    float Rotation() const { return World().rot; }
    void SetRotation(float degrees);
    Vec3 LossyScale() const { return World().scale; }
    Vec3 Up() const;
    Vec3 Right() const;
    // Turns the object so that its up direction points along dir (x and y); zero keeps it.
    void SetUp(Vec3 dir);
    void SetPositionAndRotation(Vec3 p, float degrees);
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const;  // rotation only
    // Changes whenever the world transform of this object changes.
    uint32_t TransformVersion() const { return version_; }

    // --- components ---
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Look-ups by a component class go through its type slot; by any other class (an
    // interface a component may implement), through a cast.
    template <class T>
    T* GetComponent() const {
        if constexpr (std::is_base_of_v<Component, T>) {
            const int slot = detail::TypeSlot<T>();
            for (const auto& c : components_)
                if (c->IsOfSlot(slot)) return static_cast<T*>(c.get());
        } else {
            for (const auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        if constexpr (std::is_base_of_v<Component, T>) {
            const int slot = detail::TypeSlot<T>();
            for (const auto& c : components_)
                if (c->IsOfSlot(slot)) out.push_back(static_cast<T*>(c.get()));
        } else {
            for (const auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    // Depth-first over this object and its descendants, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (SceneObject* c : children_)
            if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents(out);
        for (SceneObject* c : children_) c->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Removal takes effect at the end of the frame, like destroying an object.
    void RemoveComponent(Component* c);
    bool DestroyQueued() const { return destroyQueued_; }

    // The world transform as a value, for whoever must place things as the object stood at
    // some moment (the collision world fetches shapes later than it is told of moves).
    struct WorldTf {
        Vec3 pos;
        float rot = 0;
        Vec3 scale{1, 1, 1};
        float cosR = 1, sinR = 0;
    };
    static Vec3 TransformPoint(const WorldTf& w, Vec3 local);

  private:
    explicit SceneObject(Scene& scene, std::string_view name);
    const WorldTf& World() const {
        if (dirty_) Recompute();
        return world_;
    }
    void Recompute() const;
    // SetUp's arc tangent waits for the first reader of the angle: a body segment is turned
    // every frame, but its angle is read only where it is drawn or the state is taken.
    void SettleUp() const {
        if (upWaiting_) SettleUpNow();
    }
    void SettleUpNow() const;
    // A position given in the world under a parent waits the same way (a body segment is
    // placed every frame): it is made local against the parent's world transform of that
    // moment, which the parent keeps until it settles its waiting children and takes a new one.
    void SettlePosition() const {
        if (posWaiting_) SettlePositionNow();
    }
    void SettlePositionNow() const;
    void SettleWaitingChildren() const;
    static Vec3 InverseOf(const WorldTf& w, Vec3 world);
    void MarkDirty();
    void Attach(std::unique_ptr<Component> c);
    void DetachComponent(Component* c);
    void RefreshActive(bool parentActive);
    void NotifyParentChanged();
    // Appends this object to its new sibling list and notes its place there.
    void JoinSiblings(std::vector<SceneObject*>& list) {
        list.push_back(this);
        siblingHint_ = list.size() - 1;
    }

    Scene* scene_;
    size_t slot_ = 0;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyQueued_ = false;
    // This object's colliders in the order they came, linked through each collider, so that
    // a move reaches them without a look through the components.
    Collider* firstCollider_ = nullptr;
    SceneObject* parent_ = nullptr;
    // Where this object last stood among its siblings: the search for its place starts there.
    mutable size_t siblingHint_ = 0;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;

    mutable Vec3 localPos_;
    mutable bool posWaiting_ = false;
    Vec3 waitingPos_;                       // in the world
    mutable uint32_t childrenWaiting_ = 0;  // at most this many children's positions wait
    mutable float localRot_ = 0;
    // A SetUp not yet turned into localRot_: the arc tangent's arguments and the parent's
    // rotation as it stood then, so that the angle comes out as it would have at once.
    mutable bool upWaiting_ = false;
    bool upUnderParent_ = false;
    float upY_ = 0, upX_ = 0, upParentRot_ = 0;
    Vec3 localScale_{1, 1, 1};
    mutable WorldTf world_;
    mutable bool dirty_ = true;
    uint32_t version_ = 1;

    friend class Scene;
    friend class Behaviour;
    friend class Physics;
    friend class Collider;
};

}  // namespace wm
