#include "platform/scene/scene.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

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

SceneObject* Scene::CloneTree(const SceneObject& src, SceneObject* parent, RemapTable& table,
                              size_t& componentCount) {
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
    if (parent) o->JoinSiblings(parent->children_);
    table[src.handle().Key()] = o->handle();
    componentCount += src.components_.size();
    for (const SceneObject* k : src.children_) CloneTree(*k, o, table, componentCount);
    return o;
}

SceneObject* Scene::Instantiate(const SceneObject& tmpl, SceneObject* parent,
                                std::optional<Vec3> position, std::optional<float> rotation) {
    WM_CHECK(&tmpl.scene() == this, "a template is copied within its own scene");
    RemapTable table;
    size_t componentCount = 0;
    SceneObject* copy = CloneTree(tmpl, nullptr, table, componentCount);

    std::vector<SceneObject*> dstOrder;
    std::vector<const SceneObject*> srcOrder;
    {
        std::vector<SceneObject*> stack{copy};
        std::vector<const SceneObject*> srcStack{&tmpl};
        while (!stack.empty()) {
            SceneObject* d = stack.back();
            const SceneObject* s = srcStack.back();
            stack.pop_back();
            srcStack.pop_back();
            dstOrder.push_back(d);
            srcOrder.push_back(s);
            for (size_t i = d->children_.size(); i-- > 0;) {
                stack.push_back(d->children_[i]);
                srcStack.push_back(s->children_[i]);
            }
        }
    }
    // Every component of the copy has its handle before any is copied, so that references
    // between components of the tree find their counterpart whatever the order.
    std::vector<Handle> reserved;
    reserved.reserve(componentCount);
    for (const SceneObject* s : srcOrder)
        for (const auto& c : s->components_) {
            Handle h = registry_.Reserve();
            table[c->handle().Key()] = h;
            reserved.push_back(h);
        }
    {
        // The components are copied as they are; then, in one step, the handles that were
        // copied from the template's tree are pointed at the copy's counterparts.
        detail::Registry::CopyLog copies(registry_);
        size_t next = 0;
        for (size_t i = 0; i < srcOrder.size(); ++i) {
            for (const auto& srcComp : srcOrder[i]->components_) {
                std::unique_ptr<Component> c = srcComp->Clone();
                c->AdoptHandle(registry_, reserved[next++]);
                c->owner_ = dstOrder[i];
                if (c->IsBehaviour()) AddBehaviour(static_cast<Behaviour*>(c.get()));
                dstOrder[i]->components_.push_back(std::move(c));
            }
        }
        copies.Rewrite(table);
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
    for (SceneObject* o : dstOrder)
        for (auto& c : o->components_) c->OnAttach();
    // Settle activation top-down; this runs the created and enabled calls.
    Handle h = copy->handle();
    copy->activeInHierarchy_ = false;
    for (SceneObject* o : dstOrder) o->activeInHierarchy_ = false;
    SettleActivation(copy, parent ? parent->activeInHierarchy_ : true);
    return detail::Resolve(h) ? copy : nullptr;
}

void Scene::SettleActivation(SceneObject* o, bool parentActive) {
    if (parentActive && o->activeSelf_) {
        o->activeInHierarchy_ = true;
        std::vector<Component*> comps;
        for (auto& c : o->components_) comps.push_back(c.get());
        Handle self = o->handle();
        for (Component* c : comps) {
            c->OnHierarchyActiveChanged(true);
            if (c->IsBehaviour()) static_cast<Behaviour*>(c)->NotifyActive(true);
            if (detail::Resolve(self) != o) return;
        }
    }
    std::vector<SceneObject*> kids = o->children_;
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
