// Switching a worm between fully simulated (visible) and cheap (inactive).
#include <algorithm>
#include <climits>

#include "platform/math/scalar.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/collider_system.hpp"
#include "platform/scene/scene.hpp"
#include "worm/worm.hpp"

namespace wm {

void Worm::SetVisible() {
    // A worm that has died this frame is on its way out: it never comes into view again.
    if (Death) return;
    SceneObject* root = Root();
    auto* body = root->AddComponent<KinematicBody>();
    body->Sleep();
    body->SetContinuous(true);
    CalculateSize();

    // Spawn check: a worm that comes into view with its head on another worm's body dies.
    float s = Head()->LocalScale().Length();
    Vec3 up = Head()->Up();
    auto hits =
        scene().physics().CircleCastAll(Head()->Position().xy(), 0.25f * s, up.xy(), 0.25f * s,
                                        scene().physics().layers().GetMask({"TailCollider"}));
    // Once, however many bodies it lies on. The worm goes at the end of the frame; until then
    // it stays out of view, so it lends no segments, eats nothing and meets no one.
    for (const auto& h : hits) {
        const SceneObject* owner = h.collider->object()->Parent();
        // A body on its way out (a dead or culled worm's, or at the match's end) is no longer
        // in the arena.
        if (h.collider != TailCollider.get() && !(owner && owner->DestroyQueued())) {
            DeathWithoutFood();
            return;
        }
    }

    Vec3 prev = Head()->Position();
    for (size_t i = 0; i < TailPos.size(); ++i) {
        if (i > 0) prev = TailPos[i - 1];
        if (Distance(prev, TailPos[i]) > Density)
            TailPos[i] = prev + (TailPos[i] - prev).Normalized() * Density;
    }
    SyncTailCollider();
    CalculateSize();
    InvisibleTick = 0;
    IVisibleGenerate = scene().routines().Start(this, VisibleGenerate());
    ControlTails();
    if (isAI) AISetVisible();
    Visible = true;
}

void Worm::SetInvisible() {
    if (!Playing()) return;
    Worm* player = WManager ? WManager->PlayerWorm() : nullptr;
    if (player) {
        bool overlap = player->TailCollider && TailCollider &&
                       player->TailCollider->GetBounds().IntersectsXY(TailCollider->GetBounds());
        InsidePlayerBounds = overlap;
        if (overlap) return;
    } else if (InsidePlayerBounds) {
        return;
    }
    if (auto* body = Root()->GetComponent<KinematicBody>()) Root()->RemoveComponent(body);
    CalculateSize();
    if (IVisibleGenerate) scene().routines().Stop(IVisibleGenerate);
    IVisibleGenerate = {};
    SyncTailCollider();
    if (WormArena* m = WManager.get()) m->UnuseTails(TailSkin);
    TailSkin.clear();
    FinishConsumedFoods();
    if (isAI) AISetInvisible();
    UpdateInactiveState();
    Visible = false;
}

void Worm::UpdateInactiveState() {
    if (!isAI) {
        tail.InactiveTailModuloMultiplier = 3;
        return;
    }
    if (PolylineCollider* tc = TailCollider.get()) {
        TailBounds = tc->GetBounds();
        float r2 = 2 * tc->EdgeRadius();
        TailBounds.Expand({r2, r2, 0});
    }
    if (Worm* player = WManager ? WManager->PlayerWorm() : nullptr)
        PlayerPos = player->Head()->Position();
    float d = TailBounds.Distance(PlayerPos);
    AreaDistance = AreaSize > 0 ? d / AreaSize : 0;
    // A lost position (NaN, or a huge one) must not turn into an undefined conversion.
    tail.InactiveTailModuloMultiplier = std::min(TruncToInt(AreaDistance * 45), INT_MAX - 5) + 5;
    InactiveUpdateRange = AreaDistance * 14.9f + 0.1f;
}

}  // namespace wm
