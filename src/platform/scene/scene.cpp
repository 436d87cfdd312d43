#include "platform/scene/scene.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <typeinfo>

#include "platform/core/assert.hpp"
#include "platform/physics/collider_system.hpp"
#include "platform/random/random.hpp"
#include "platform/routine/routine.hpp"
#include "platform/time/time.hpp"

namespace wm {

// --- components ---

Scene& Component::scene() const { return owner_->scene(); }

void Behaviour::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!object() || !object()->ActiveInHierarchy()) return;
    if (on) {
        if (!created_) {
            created_ = true;
            OnCreate();
        }
        if (enabled_ && !enabledCalled_) {
            enabledCalled_ = true;
            OnEnable();
        }
    } else if (enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

bool Behaviour::IsActiveAndEnabled() const {
    return enabled_ && object() && object()->ActiveInHierarchy();
}

void Behaviour::NotifyActive(bool active) {
    if (active) {
        if (!created_) {
            created_ = true;
            OnCreate();
        }
        if (enabled_ && !enabledCalled_ && object()->ActiveInHierarchy()) {
            enabledCalled_ = true;
            OnEnable();
        }
    } else {
        if (enabledCalled_) {
            enabledCalled_ = false;
            OnDisable();
        }
        // Routines belong to an active host; deactivation ends them.
        scene().routines().StopAllRoutines(this);
    }
}

// --- scene ---

Scene::Scene(SceneServices services)
    : services_(services),
      physics_(std::make_unique<Physics>(*this)),
      routines_(std::make_unique<RoutineScheduler>(*this)) {
    WM_CHECK(services_.time, "a scene needs a clock");
    if (!services_.random) {
        ownRandom_ = std::make_unique<Random>(1);
        services_.random = ownRandom_.get();
    }
}

Scene::~Scene() {
    // Tear down without callbacks into a half-destroyed scene.
    routines_->Clear();
    std::vector<SceneObject*> roots = roots_;
    for (SceneObject* r : roots) DestroyNow(r);
}

Random& Scene::random() const { return *services_.random; }

void Scene::RegisterObject(SceneObject* o) {
    size_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = owned_.size();
        owned_.emplace_back();
    }
    owned_[slot].reset(o);
    o->slot_ = slot;
    o->Register(registry_);
    ++objectCount_;
}

SceneObject* Scene::CreateObject(std::string_view name, SceneObject* parent) {
    auto* o = new SceneObject(*this, name);
    RegisterObject(o);
    o->JoinSiblings(roots_);
    if (parent) o->SetParent(parent, false);
    return o;
}

void Scene::RegisterComponent(Component* c) {
    c->Register(registry_);
    if (c->IsBehaviour()) AddBehaviour(static_cast<Behaviour*>(c));
}

void Scene::AddBehaviour(Behaviour* b) {
    behaviours_.Add(b);
    b->typedPlaces_.clear();
    for (size_t slot = 0; slot < behavioursBySlot_.size(); ++slot) {
        TypedBehaviours& typed = behavioursBySlot_[slot];
        if (!typed.made || !b->IsOfSlot(static_cast<int>(slot))) continue;
        b->typedPlaces_.emplace_back(static_cast<int>(slot),
                                     static_cast<uint32_t>(typed.list.size()));
        typed.list.push_back(b);
    }
}

// A copy of a listed behaviour of its own class is of the same classes, so it joins the lists
// its original is in without asking every list's class about itself.
void Scene::AddBehaviourLike(Behaviour* b, const Behaviour& original) {
    if (original.scenePlace_ == kNotListed) {
        AddBehaviour(b);
        return;
    }
    behaviours_.Add(b);
    b->typedPlaces_.clear();
    b->typedPlaces_.reserve(original.typedPlaces_.size());
    for (auto [slot, place] : original.typedPlaces_) {
        (void)place;
        TypedBehaviours& typed = behavioursBySlot_[static_cast<size_t>(slot)];
        b->typedPlaces_.emplace_back(slot, static_cast<uint32_t>(typed.list.size()));
        typed.list.push_back(b);
    }
}

// Removal leaves holes, closed at the next look-up of each list, so that a scene that destroys
// thousands of behaviours in a frame pays for each once, not once per behaviour still listed.
void Scene::UnregisterComponent(Component* c) {
    if (!c->IsBehaviour()) return;
    auto* b = static_cast<Behaviour*>(c);
    if (b->scenePlace_ == kNotListed) return;
    behaviours_.Remove(b);
    for (auto [slot, place] : b->typedPlaces_) {
        TypedBehaviours& typed = behavioursBySlot_[static_cast<size_t>(slot)];
        typed.list[place] = nullptr;
        ++typed.holes;
    }
    b->typedPlaces_.clear();
}

const std::vector<Behaviour*>& Scene::BehavioursOfSlot(int slot) const {
    auto i = static_cast<size_t>(slot);
    if (behavioursBySlot_.size() <= i) behavioursBySlot_.resize(i + 1);
    TypedBehaviours& typed = behavioursBySlot_[i];
    if (!typed.made) {
        typed.made = true;
        for (Behaviour* b : behaviours_.WithHoles())
            if (b && b->IsOfSlot(slot)) {
                b->typedPlaces_.emplace_back(slot, static_cast<uint32_t>(typed.list.size()));
                typed.list.push_back(b);
            }
    }
    if (typed.holes) {
        size_t kept = 0;
        for (Behaviour* b : typed.list) {
            if (!b) continue;
            for (auto& [s, place] : b->typedPlaces_)
                if (s == slot) place = static_cast<uint32_t>(kept);
            typed.list[kept++] = b;
        }
        typed.list.resize(kept);
        typed.holes = 0;
    }
    return typed.list;
}

SceneObject* Scene::CloneTree(const SceneObject& src, SceneObject* parent, CopyPlan& plan) {
    auto* o = new SceneObject(*this, src.name_);
    RegisterObject(o);
    o->tag_ = src.tag_;
    o->layer_ = src.layer_;
    o->activeSelf_ = src.activeSelf_;
    o->activeInHierarchy_ = false;  // settled once the whole copy exists
    o->localPos_ = src.LocalPosition();
    o->localRot_ = src.LocalRotation();
    o->localScale_ = src.localScale_;
    o->parent_ = parent;
    o->children_.reserve(src.children_.size());
    o->components_.reserve(src.components_.size());
    if (parent) o->JoinSiblings(parent->children_);
    plan.objects.push_back({&src, o});
    plan.remap.push_back({src.handle().Key(), o->handle()});
    plan.componentCount += src.components_.size();
    for (const SceneObject* k : src.children_) CloneTree(*k, o, plan);
    return o;
}

namespace {
// The template's handles with their copies' beside them, sorted by the template's key: the
// copy log asks it about every handle copied from the template.
struct SortedRemap {
    const std::vector<std::pair<uint64_t, Handle>>& entries;
    using Iter = std::vector<std::pair<uint64_t, Handle>>::const_iterator;
    Iter find(uint64_t key) const {
        auto it = std::lower_bound(
            entries.begin(), entries.end(), key,
            [](const std::pair<uint64_t, Handle>& e, uint64_t k) { return e.first < k; });
        return it != entries.end() && it->first == key ? it : entries.end();
    }
    Iter end() const { return entries.end(); }
};
}  // namespace

SceneObject* Scene::Instantiate(const SceneObject& tmpl, SceneObject* parent,
                                std::optional<Vec3> position, std::optional<float> rotation) {
    WM_CHECK(&tmpl.scene() == this, "a template is copied within its own scene");
    // The plan's lists are the scene's, kept from one copy to the next so that a crowd of
    // copies allocates them once; a copy made while another is being made has its own.
    CopyPlan plan = std::move(copyPlan_);
    plan.objects.clear();
    plan.remap.clear();
    plan.componentCount = 0;
    SceneObject* copy = CloneTree(tmpl, nullptr, plan);

    // Every component of the copy has its handle before any is copied, so that references
    // between components of the tree find their counterpart whatever the order.
    const size_t firstComponent = plan.remap.size();
    plan.remap.reserve(firstComponent + plan.componentCount);
    for (const auto& [s, d] : plan.objects)
        for (const auto& c : s->components_)
            plan.remap.push_back({c->handle().Key(), registry_.Reserve()});
    {
        // The components are copied as they are; then, in one step, the handles that were
        // copied from the template's tree are pointed at the copy's counterparts.
        detail::Registry::CopyLog copies(registry_);
        size_t next = firstComponent;
        for (const auto& [s, d] : plan.objects) {
            for (const auto& srcComp : s->components_) {
                std::unique_ptr<Component> c = srcComp->Clone();
                c->AdoptHandle(registry_, plan.remap[next++].second);
                c->owner_ = d;
                // A copy of the original's own class (a class may leave its base's copy in
                // place) shares what the original knows of its class.
                const Component& copy = *c;
                const Component& original = *srcComp;
                const bool sameClass = typeid(copy) == typeid(original);
                if (sameClass) c->type_ = srcComp->type_;
                if (c->IsBehaviour()) {
                    auto* b = static_cast<Behaviour*>(c.get());
                    if (sameClass)
                        AddBehaviourLike(b, static_cast<const Behaviour&>(*srcComp));
                    else
                        AddBehaviour(b);
                }
                d->components_.push_back(std::move(c));
            }
        }
        std::sort(plan.remap.begin(), plan.remap.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        copies.Rewrite(SortedRemap{plan.remap});
    }

    if (parent) {
        copy->parent_ = parent;
        copy->JoinSiblings(parent->children_);
    } else {
        copy->JoinSiblings(roots_);
    }
    if (position) copy->SetPosition(*position);
    if (rotation) copy->SetRotation(*rotation);
    copy->MarkDirty();
    for (const auto& [s, d] : plan.objects)
        for (auto& c : d->components_) c->OnAttach();
    // Settle activation top-down; this runs the created and enabled calls, which may make
    // copies of their own.
    Handle h = copy->handle();
    for (const auto& [s, d] : plan.objects) d->activeInHierarchy_ = false;
    copyPlan_ = std::move(plan);
    SettleActivation(copy, parent ? parent->activeInHierarchy_ : true);
    return detail::Resolve(h) ? copy : nullptr;
}

namespace {
// A copy of a short list of pointers, on the stack while it fits there: the walks below copy
// a list before calling out, as the calls may change it.
template <class T>
class ListCopy {
  public:
    explicit ListCopy(const std::vector<T*>& from) : size_(from.size()) {
        if (size_ > kInline)
            heap_.assign(from.begin(), from.end());
        else
            std::copy(from.begin(), from.end(), inline_);
    }
    T* const* begin() const { return size_ > kInline ? heap_.data() : inline_; }
    T* const* end() const { return begin() + size_; }

  private:
    static constexpr size_t kInline = 8;
    size_t size_;
    T* inline_[kInline];
    std::vector<T*> heap_;
};
}  // namespace

void Scene::SettleActivation(SceneObject* o, bool parentActive) {
    if (parentActive && o->activeSelf_) {
        o->activeInHierarchy_ = true;
        // Components added by the calls hear of the activation as they come; only the ones
        // there now are told here. None goes before the end of the frame.
        const size_t count = o->components_.size();
        Handle self = o->handle();
        for (size_t i = 0; i < count; ++i) {
            Component* c = o->components_[i].get();
            c->OnHierarchyActiveChanged(true);
            if (c->IsBehaviour()) static_cast<Behaviour*>(c)->NotifyActive(true);
            if (detail::Resolve(self) != o) return;
        }
    }
    ListCopy<SceneObject> kids(o->children_);
    for (SceneObject* k : kids)
        if (k->parent_ == o) SettleActivation(k, o->activeInHierarchy_);
}

void Scene::Destroy(SceneObject* obj) {
    if (!obj || obj->destroyQueued_) return;
    obj->destroyQueued_ = true;
    destroyQueue_.push_back(obj);
}

void Scene::DestroyAfter(SceneObject* obj, float seconds) {
    if (!obj) return;
    timedDestroy_.push_back({obj, time().TimeSinceStart() + seconds});
}

void Scene::DestroyComponentNow(Component* c) {
    SceneObject* o = c->owner_;
    if (!o) return;
    if (c->IsBehaviour()) {
        auto* b = static_cast<Behaviour*>(c);
        if (b->enabledCalled_) {
            b->enabledCalled_ = false;
            b->OnDisable();
        }
        if (b->created_) b->OnDestroy();
        routines_->ForgetHost(b);
    }
    c->OnDetach();
    UnregisterComponent(c);
    o->DetachComponent(c);
}

void Scene::DestroyNow(SceneObject* root) {
    std::vector<SceneObject*> subtree{root};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (SceneObject* k : subtree[i]->children_) subtree.push_back(k);
    std::vector<Handle> handles;
    handles.reserve(subtree.size());
    for (SceneObject* o : subtree) handles.push_back(o->handle());
    // Behaviours hear of it first, while the whole tree is still intact.
    for (size_t i = 0; i < subtree.size(); ++i) {
        if (detail::Resolve(handles[i]) != subtree[i]) continue;
        for (auto& c : subtree[i]->components_) {
            if (!c->IsBehaviour()) continue;
            auto* b = static_cast<Behaviour*>(c.get());
            if (b->enabledCalled_) {
                b->enabledCalled_ = false;
                b->OnDisable();
            }
            if (b->created_) {
                b->created_ = false;
                b->OnDestroy();
            }
        }
    }
    if (detail::Resolve(handles[0]) != root) return;
    // The callbacks may have added children; collect again.
    subtree.assign(1, root);
    for (size_t i = 0; i < subtree.size(); ++i)
        for (SceneObject* k : subtree[i]->children_) subtree.push_back(k);
    auto& list = root->parent_ ? root->parent_->children_ : roots_;
    list.erase(std::remove(list.begin(), list.end(), root), list.end());
    root->parent_ = nullptr;
    for (SceneObject* o : subtree) {
        for (auto& c : o->components_) {
            if (c->IsBehaviour()) routines_->ForgetHost(static_cast<Behaviour*>(c.get()));
            c->OnDetach();
            UnregisterComponent(c.get());
        }
    }
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        SceneObject* o = *it;
        o->children_.clear();
        size_t slot = o->slot_;
        owned_[slot].reset();  // destroys components, then the object
        freeSlots_.push_back(slot);
        --objectCount_;
    }
}

void Scene::FlushDestroyed() {
    if (!timedDestroy_.empty()) {
        double now = time().TimeSinceStart();
        for (size_t i = 0; i < timedDestroy_.size();) {
            if (!timedDestroy_[i].obj) {
                timedDestroy_.erase(timedDestroy_.begin() + static_cast<long>(i));
            } else if (timedDestroy_[i].at <= now + 1e-9) {
                Destroy(timedDestroy_[i].obj.get());
                timedDestroy_.erase(timedDestroy_.begin() + static_cast<long>(i));
            } else {
                ++i;
            }
        }
    }
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Component*> comps;
        comps.swap(componentDestroyQueue_);
        for (Component* c : comps) DestroyComponentNow(c);
        std::vector<Ref<SceneObject>> queue;
        queue.swap(destroyQueue_);
        for (auto& r : queue)
            if (SceneObject* o = r.get()) DestroyNow(o);
    }
}

void Scene::UpdateBehaviours() {
    const std::vector<Behaviour*>& all = behaviours_.WithHoles();
    size_t n = all.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = all[i];
        if (!b || !b->enabled_ || !b->object()->activeInHierarchy_) continue;
        if (!b->started_) {
            b->started_ = true;
            b->OnStart();
            if (all[i] != b || !b->enabled_ || !b->object()->activeInHierarchy_) continue;
        }
        b->OnUpdate();
    }
    behaviours_.Compact();
}

void Scene::RunFrame(const std::function<void()>& draw) {
    physics_->Step();
    UpdateBehaviours();
    routines_->ResumeFrame();
    FlushDestroyed();
    if (draw) draw();
    routines_->ResumeEndOfFrame();
    FlushDestroyed();
}

namespace {
// The values of one object that the state hash covers, in the order it mixes them.
struct ObjectState {
    const SceneObject* object;
    int depth;
    bool active[2];      // own flag, in the hierarchy
    float transform[7];  // local position x y z, rotation, scale x y z
    int childCount;
};

void VisitState(const std::vector<SceneObject*>& roots,
                const std::function<void(const ObjectState&)>& visit) {
    std::function<void(const SceneObject*, int)> walk = [&](const SceneObject* o, int depth) {
        Vec3 p = o->LocalPosition(), s = o->LocalScale();
        ObjectState st{o,
                       depth,
                       {o->ActiveSelf(), o->ActiveInHierarchy()},
                       {p.x, p.y, p.z, o->LocalRotation(), s.x, s.y, s.z},
                       o->ChildCount()};
        visit(st);
        for (const SceneObject* k : o->Children()) walk(k, depth + 1);
    };
    for (const SceneObject* r : roots) walk(r, 0);
}
}  // namespace

uint64_t Scene::StateHash() const {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    };
    VisitState(roots_, [&](const ObjectState& st) {
        mix(st.object->Name().data(), st.object->Name().size());
        mix(st.active, sizeof st.active);
        mix(st.transform, sizeof st.transform);
        mix(&st.childCount, sizeof st.childCount);
    });
    return h;
}

std::string Scene::StateDump() const {
    std::string out;
    VisitState(roots_, [&](const ObjectState& st) {
        out.append(static_cast<size_t>(st.depth) * 2, ' ');
        out += st.object->Name();
        char buf[64];
        std::snprintf(buf, sizeof buf, " %d%d", st.active[0], st.active[1]);
        out += buf;
        for (float v : st.transform) {
            uint32_t bits = 0;
            std::memcpy(&bits, &v, sizeof bits);
            std::snprintf(buf, sizeof buf, " %08x(%.9g)", static_cast<unsigned>(bits),
                          static_cast<double>(v));
            out += buf;
        }
        std::snprintf(buf, sizeof buf, " children %d\n", st.childCount);
        out += buf;
    });
    return out;
}

}  // namespace wm
