/*
 * Mirrors the scene's colliders as proxies in a collision world and turns the world's answers,
 * which carry handle keys, back into live colliders. Register adds a proxy and lists the collider
 * in moved_; Step and the casts drain that list through SyncMoved before they ask the world
 * anything. Step then gathers contact events and passes them one by one to Dispatch, which calls
 * the trigger methods of behaviours. The casts share rawHits_ as scratch space and return vectors
 * of their own.
 */
#include "platform/physics/collider_system.hpp"

#include <algorithm>

#include "platform/physics/body.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/scene.hpp"

namespace wm {

namespace {
// The collision world stores a collider's handle, so a collider that went away in the middle
// of a step resolves to none instead of dangling.
uint64_t ToUser(const Collider* c) { return c->handle().Key(); }
}  // namespace

SceneObject* CastHit2D::object() const { return collider ? collider->object() : nullptr; }

Collider* Physics::FromUser(uint64_t user) {
    Handle h = Handle::FromKey(user);
    // The cast is unchecked: keys must come from ToUser, because a handle to another kind of
    // object would be misread as a Collider.
    return static_cast<Collider*>(detail::Resolve(h));
}

Physics::Physics(Scene& /*scene*/)
    : world_(std::make_unique<physics::World>(Vec2{-200, -200}, Vec2{200, 200}, 4.0f)) {
    world_->SetShapeSource(&Physics::BuildDeferred, this);
}

void Physics::BuildDeferred(void* /*physics*/, uint64_t user, physics::Shape& out) {
    // The key alone finds the collider, so the physics pointer goes unused. When the collider is
    // gone, `out` stays as the caller passed it.
    if (Collider* c = FromUser(user)) c->BuildExact(out);
}

Physics::~Physics() = default;

void Physics::Register(Collider* c) {
    physics::ProxyDesc d;
    c->syncedTf_ = c->object()->World();
    c->BuildExact(d.shape);
    d.layer = c->object()->Layer();
    d.isTrigger = c->IsTrigger();
    KinematicBody* b = c->AttachedBody();
    // Body id 0 stands for no body; NewBodyId starts at 1 to keep it free.
    d.body = b ? b->Id() : 0;
    d.user = ToUser(c);
    d.enabled = c->Participating();
    c->proxy_ = world_->Add(d);
    c->syncedVersion_ = c->object()->TransformVersion();
    c->shapeDirty_ = false;
    colliders_.Add(c);
    NoteMoved(c);
}

void Physics::Unregister(Collider* c) {
    if (c->proxy_) world_->Remove(c->proxy_);
    c->proxy_ = 0;
    colliders_.Remove(c);
    // The entry is nulled, not erased: other colliders hold their own index into moved_, and
    // erasing would shift those behind this one.
    if (c->movedPlace_ != kNotListed) moved_[c->movedPlace_] = nullptr;
    c->movedPlace_ = kNotListed;
}

const std::vector<Collider*>& Physics::Colliders() const {
    colliders_.Compact();
    return colliders_.WithHoles();
}

void Physics::NoteMoved(Collider* c) {
    // movedPlace_ doubles as the "already listed" flag, so several moves between two syncs leave
    // one entry and one Sync.
    if (c->movedPlace_ != kNotListed) return;
    c->movedPlace_ = static_cast<uint32_t>(moved_.size());
    moved_.push_back(c);
}

void Physics::SyncMoved() {
    if (moved_.empty()) return;
    // Syncing moves nothing and removes no collider, so the list cannot change under us.
    syncing_.swap(moved_);
    for (Collider* c : syncing_) {
        if (!c) continue;
        // The index belonged to the list just swapped out. Once it is reset, a later NoteMoved can
        // list the collider in moved_ again.
        c->movedPlace_ = kNotListed;
        c->Sync();
    }
    syncing_.clear();
}

void Physics::Step() {
    colliders_.Compact();
    // Must come before the world's step, so that contacts are found at the current transforms.
    SyncMoved();
    events_.clear();
    world_->Step(events_);
    // Handlers may move things, start casts or add colliders; keep our own copy of the list.
    std::vector<physics::ContactEvent> events;
    events.swap(events_);
    for (const auto& e : events) Dispatch(e);
}

void Physics::Dispatch(const physics::ContactEvent& e) {
    auto send = [&](Collider* self, Collider* other) {
        // The body's object is added only when it differs from the collider's own; otherwise its
        // behaviours would get the same call twice.
        SceneObject* targets[2] = {self->object(), nullptr};
        if (KinematicBody* b = self->AttachedBody())
            if (b->object() != self->object()) targets[1] = b->object();
        for (SceneObject* t : targets) {
            if (!t || !t->ActiveInHierarchy()) continue;
            std::vector<Behaviour*> bs;
            t->GetComponents(bs);
            Handle oh = other->handle();
            for (Behaviour* b : bs) {
                if (!b->Enabled()) continue;
                // An earlier handler may have destroyed `other`. Resolving its handle before each
                // call ends the delivery, for the remaining target too, before a dangling
                // reference is passed.
                if (detail::Resolve(oh) != other) return;
                switch (e.phase) {
                    case physics::ContactPhase::Enter:
                        b->OnTriggerEnter(*other);
                        break;
                    case physics::ContactPhase::Stay:
                        b->OnTriggerStay(*other);
                        break;
                    case physics::ContactPhase::Exit:
                        b->OnTriggerExit(*other);
                        break;
                }
            }
        }
    };
    Collider* a = FromUser(e.userA);
    Collider* b = FromUser(e.userB);
    if (!a || !b) return;
    send(a, b);
    // Handlers run by the first send may have destroyed either collider, so both are looked up
    // again from their keys.
    a = FromUser(e.userA);
    b = FromUser(e.userB);
    if (!a || !b) return;
    send(b, a);
}

// Keeps the order of the raw hits but drops those whose collider no longer resolves, so `out` can
// be shorter than `raw`.
void Physics::Collect(std::vector<physics::CastHit>& raw, std::vector<CastHit2D>& out) {
    out.reserve(raw.size());
    for (const auto& h : raw)
        if (Collider* c = FromUser(h.user)) out.push_back({c, h.point, h.distance});
}

std::vector<CastHit2D> Physics::RaycastAll(Vec2 origin, Vec2 dir, float distance,
                                           uint32_t layerMask) {
    SyncMoved();
    rawHits_.clear();
    // With the direction normalized, distance is in world units: dir {0, 5} with distance 2
    // reaches 2 units, not 10.
    world_->RayCastAll(origin, dir.Normalized(), distance, layerMask, rawHits_);
    std::vector<CastHit2D> out;
    Collect(rawHits_, out);
    return out;
}

std::vector<CastHit2D> Physics::CircleCastAll(Vec2 origin, float radius, Vec2 dir, float distance,
                                              uint32_t layerMask) {
    SyncMoved();
    rawHits_.clear();
    world_->CircleCastAll(origin, radius, dir.Normalized(), distance, layerMask, rawHits_);
    std::vector<CastHit2D> out;
    Collect(rawHits_, out);
    return out;
}

std::vector<CastHit2D> Physics::BoxCastAll(Vec2 center, Vec2 size, float angleDeg, Vec2 dir,
                                           float distance, uint32_t layerMask) {
    SyncMoved();
    rawHits_.clear();
    world_->BoxCastAll(center, size, angleDeg, dir.Normalized(), distance, layerMask, rawHits_);
    std::vector<CastHit2D> out;
    Collect(rawHits_, out);
    return out;
}

std::vector<CastHit2D> Physics::OverlapBoxAll(Vec2 center, Vec2 size, float angleDeg,
                                              uint32_t layerMask) {
    // At distance 0 the direction moves nothing; {0, 1} merely supplies a unit vector. The sync
    // happens inside BoxCastAll.
    return BoxCastAll(center, size, angleDeg, {0, 1}, 0, layerMask);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The flag is negated because the world is told which layer pairs do collide.
    world_->SetLayerCollision(layerA, layerB, !ignore);
}

}  // namespace wm
