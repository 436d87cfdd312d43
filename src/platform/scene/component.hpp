#pragma once
// Components live on scene objects. Behaviours are the components the game writes: the scene
// calls them when created, on their first frame, once per frame, and when enabled or disabled.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/component_type.hpp"
#include "platform/scene/ref.hpp"

namespace wm {

class SceneObject;
class Scene;
class Collider;

class Component : public Object {
  public:
    Component() = default;
    Component(const Component& o) : Object(o) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    SceneObject* object() const { return owner_; }
    Scene& scene() const;
    // A copy of this component with the same settings, for copies of templates. Ref fields
    // copied during instantiation point into the copy's tree.
    virtual std::unique_ptr<Component> Clone() const = 0;
    bool IsBehaviour() const { return isBehaviour_; }
    // Whether this is a component of the class of `slot` (detail::TypeSlot<T>()).
    bool IsOfSlot(int slot) const {
        if (!type_) type_ = &detail::ComponentType::Of(*this);
        return type_->Is(slot, *this);
    }

  protected:
    // Engine hooks for built-in components (colliders register with physics, and so on).
    virtual void OnAttach() {}
    virtual void OnDetach() {}
    virtual void OnHierarchyActiveChanged(bool /*active*/) {}
    virtual void OnParentChanged() {}
    bool isBehaviour_ = false;

  private:
    SceneObject* owner_ = nullptr;
    mutable const detail::ComponentType* type_ = nullptr;  // found at the first look-up
    friend class SceneObject;
    friend class Scene;
};

class Behaviour : public Component {
  public:
    Behaviour() { isBehaviour_ = true; }
    Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_) { isBehaviour_ = true; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    // Named events raised by an animator on the same object.
    virtual void OnAnimationEvent(const std::string& /*name*/) {}

  private:
    void NotifyActive(bool active);
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    // Where the scene lists it: among all behaviours, and (type slot, position) in each list
    // of behaviours by type that has been made.
    uint32_t scenePlace_ = 0xffffffffu;
    std::vector<std::pair<int, uint32_t>> typedPlaces_;
    friend class Scene;
    friend class SceneObject;
};

// Gives a component its Clone by copy construction.
template <class Derived, class Base = Behaviour>
class Cloneable : public Base {
  public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace wm
