#pragma once
// The scene: owns every scene object, runs the behaviours once per frame, hosts the routines
// and applies destruction at the end of the frame. Engine services (time, input, physics,
// drawing, audio) hang off the scene so that behaviours reach them through scene().
//
// Everything a scene's things share is the scene's own: the handle registry, the physics
// with its layer names, the generator when none is given. Two scenes in one process (a
// preview beside the match, a replay checker, tests) do not see each other.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/ordered_list.hpp"
#include "platform/scene/scene_object.hpp"

namespace wm {

class Time;
class Input;
class Physics;
class RoutineScheduler;
class Graphics;
class AudioDevice;
class Random;

struct SceneServices {
    Time* time = nullptr;
    Input* input = nullptr;
    Graphics* graphics = nullptr;  // may be none: headless scene with no drawing
    AudioDevice* audio = nullptr;  // may be none: silent
    Random* random = nullptr;      // none: the scene's own generator, seeded with 1
};

class Scene {
  public:
    explicit Scene(SceneServices services);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // --- objects ---
    SceneObject* CreateObject(std::string_view name, SceneObject* parent = nullptr);
    // Copies a template tree (a live object of this scene, usually kept under an inactive
    // holder). The copy is parented under `parent` (none: a root) and keeps the template's own
    // active flag. With a position or rotation given they are set in world space. References
    // that point into the template's tree point into the copy; others stay.
    SceneObject* Instantiate(const SceneObject& tmpl, SceneObject* parent = nullptr,
                             std::optional<Vec3> position = std::nullopt,
                             std::optional<float> rotation = std::nullopt);
    // Queued: the object and its descendants go at the end of the frame.
    void Destroy(SceneObject* obj);
    void DestroyAfter(SceneObject* obj, float seconds);
    const std::vector<SceneObject*>& Roots() const { return roots_; }
    size_t ObjectCount() const { return objectCount_; }

    // Every component of type T on objects active in the hierarchy (or all with
    // includeInactive), in registration order.
    template <class T>
    void FindAll(std::vector<T*>& out, bool includeInactive = false) const {
        if constexpr (std::is_base_of_v<Behaviour, T>) {
            for (Behaviour* b : BehavioursOfSlot(detail::TypeSlot<T>()))
                if (includeInactive || b->object()->ActiveInHierarchy())
                    out.push_back(static_cast<T*>(b));
        } else {
            for (SceneObject* r : roots_) r->GetComponentsInChildren(out, includeInactive);
        }
    }
    template <class T>
    T* FindFirst(bool includeInactive = false) const {
        std::vector<T*> all;
        FindAll(all, includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    // --- one frame, once its input events are in and the clock has moved on ---
    // The one list of a frame's phases, for the application loop and for tests alike: the
    // physics step (trigger calls), first-frame then per-frame calls, routines waiting for a
    // frame or for time and the delayed calls, destruction; then `draw` (none: a frame that
    // draws nothing), the routines waiting for the end of the frame, destruction again.
    void RunFrame(const std::function<void()>& draw = {});

    // --- services ---
    Time& time() const { return *services_.time; }
    Input& input() const { return *services_.input; }
    Physics& physics() const { return *physics_; }
    RoutineScheduler& routines() const { return *routines_; }
    Graphics* graphics() const { return services_.graphics; }
    AudioDevice* audio() const { return services_.audio; }
    Random& random() const;

    // Hash of every live object's name, activation and transform, in hierarchy order.
    uint64_t StateHash() const;
    // What the hash covers, one line an object in the hash's order, indented by depth: the
    // name, the active flags, the local position, rotation and scale as their bits and as
    // numbers, and the child count. Two runs that part show where in a diff of these.
    std::string StateDump() const;

  private:
    friend class SceneObject;
    friend class Behaviour;
    void UpdateBehaviours();  // first-frame calls, then per-frame calls
    void FlushDestroyed();    // applies queued destruction
    void RegisterObject(SceneObject* o);
    void RegisterComponent(Component* c);
    void AddBehaviour(Behaviour* b);
    void UnregisterComponent(Component* c);
    // The behaviours of the class of a type slot, in registration order; the list is made at
    // the first look-up and then kept as behaviours come and go.
    const std::vector<Behaviour*>& BehavioursOfSlot(int slot) const;
    void DestroyNow(SceneObject* o);
    void DestroyComponentNow(Component* c);
    void SettleActivation(SceneObject* o, bool parentActive);
    void AddBehaviourLike(Behaviour* b, const Behaviour& original);
    // A template copy in the making: the template's objects in depth-first order beside their
    // copies, and every template handle (objects, then components) beside its copy's.
    struct CopyPlan {
        std::vector<std::pair<const SceneObject*, SceneObject*>> objects;
        std::vector<std::pair<uint64_t, Handle>> remap;
        size_t componentCount = 0;
    };
    SceneObject* CloneTree(const SceneObject& src, SceneObject* parent, CopyPlan& plan);

    // First in, last out: every handle of the scene's things is removed before it goes.
    detail::Registry registry_;
    SceneServices services_;
    std::unique_ptr<Random> ownRandom_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::vector<SceneObject*> roots_;
    std::vector<std::unique_ptr<SceneObject>> owned_;  // slot per object; null when free
    std::vector<size_t> freeSlots_;
    size_t objectCount_ = 0;
    OrderedList<Behaviour, &Behaviour::scenePlace_> behaviours_;  // compacted after updates
    struct TypedBehaviours {
        bool made = false;
        std::vector<Behaviour*> list;  // null where removed until the next look-up
        size_t holes = 0;
    };
    mutable std::vector<TypedBehaviours> behavioursBySlot_;  // by type slot
    bool updating_ = false;
    CopyPlan copyPlan_;  // the lists of the last copy, kept for the next
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    struct Timed {
        Ref<SceneObject> obj;
        double at;
    };
    std::vector<Timed> timedDestroy_;
};

}  // namespace wm
