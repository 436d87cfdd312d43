// The surroundings detector: it rides on its worm's head and keeps the lists the rival's
// steering picks its targets from.
#include "ai/worm_detector.hpp"

#include <algorithm>
#include <string_view>

#include "ai/collider_owner.hpp"
#include "food/food_item.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"
#include "worm/generation.hpp"
#include "worm/worm.hpp"

namespace wm {

namespace {

constexpr std::string_view kFoodTag = food_item::kTag;
constexpr std::string_view kSweptWormTag = "WormTail";  // the head stands for its worm
constexpr std::string_view kTailTag = "Tail";

bool IsCorpse(const SceneObject& o) { return o.Name() == food_item::kCorpse; }

bool Holds(const std::vector<Ref<SceneObject>>& list, const SceneObject* o) {
    return std::find(list.begin(), list.end(), o) != list.end();
}

template <class Drop>
void DropIf(std::vector<Ref<SceneObject>>& list, Drop drop) {
    list.erase(std::remove_if(list.begin(), list.end(), drop), list.end());
}

bool Gone(const Ref<SceneObject>& r) { return !r; }

}  // namespace

void WormDetector::OnStart() {
    if (Radius != 0) return;
    if (const auto* c = object()->GetComponent<CircleCollider>()) Radius = 0.5f * c->Radius();
}

void WormDetector::FollowWorm(const Worm& w) {
    object()->SetPosition(w.Head()->Position());
    object()->SetLocalScale(w.WormScale);
}

void WormDetector::OnUpdate() {
    Worm* w = worm.get();
    if (!w) return;
    FollowWorm(*w);
    UpdateTick += scene().time().DeltaTime();
    if (UpdateTick < (w->Visible ? kVisibleCadence : kHiddenCadence)) return;
    UpdateTick = 0;
    UpdateNearby();
}

float WormDetector::SweepRadius() const { return object()->LocalScale().Length() * Radius; }

std::vector<CastHit2D> WormDetector::Sweep() {
    return scene().physics().CircleCastAll(object()->Position().xy(), SweepRadius(),
                                           object()->Up().xy());
}

void WormDetector::UpdateNearby() {
    NearbyFoods.clear();
    NearbyWorms.clear();
    Worm* w = worm.get();
    if (!w) return;
    const Vec3 at = object()->Position();
    for (const CastHit2D& hit : Sweep()) {
        SceneObject* o = hit.object();
        if (!o) continue;
        if (o->CompareTag(kFoodTag)) {
            NearbyFoods.emplace_back(o);
            if (w->isAI && IsCorpse(*o) && !w->steering.AITrackedCorpse) w->TrackCorpse(o);
            // Read afresh for every item: the bite above may have grown the worm.
            if (w->potions.MagnetFood &&
                Distance(o->Position(), at) <
                    Generation::GetZoomSize(w->Length) / kMagnetReachDivisor)
                w->ConsumeFood(o->Parent());
        } else if (o->CompareTag(kSweptWormTag)) {
            if (Worm* other = OwnerOf(*o)) NearbyWorms.emplace_back(other->Head());
        }
    }
}

void WormDetector::TriggerUpdate() {
    Worm* w = worm.get();
    if (!w) return;
    // A detector out of view stood still where its worm left the view; the scan is of the
    // worm's surroundings now.
    FollowWorm(*w);
    bool foundFood = false;
    for (const CastHit2D& hit : Sweep()) {
        SceneObject* o = hit.object();
        if (!o) continue;
        if (o->CompareTag(kFoodTag)) {
            if (!Holds(NearbyFoods, o)) NearbyFoods.emplace_back(o);
            foundFood = true;
        }
        if (o->CompareTag(kTailTag)) {
            Worm* other = OwnerOf(*o);
            if (other && !Holds(NearbyWorms, other->Head()))
                NearbyWorms.emplace_back(other->Head());
        }
    }
    // Re-targeting after every food hit of the scan ends where re-targeting once after the
    // last one does: each only overwrites the same target with the nearest piece listed.
    if (!foundFood || !w->isAI) return;
    DropIf(NearbyFoods, Gone);
    if (SceneObject* piece = Nearest(NearbyFoods, IsCorpse)) w->TrackCorpse(piece);
}

void WormDetector::UpdateNearbyWorm() {
    DropIf(NearbyWorms, Gone);
    // A copy: a rescan of this very worm's detector would change the list under the walk.
    const std::vector<Ref<SceneObject>> neighbours = NearbyWorms;
    for (const Ref<SceneObject>& head : neighbours) {
        const Worm* other = head ? head->GetComponent<Worm>() : nullptr;
        if (WormDetector* d = other ? other->Detector.get() : nullptr) d->TriggerUpdate();
    }
}

SceneObject* WormDetector::GetNearestFood() {
    if (NearbyFoods.empty()) return nullptr;
    DropIf(NearbyFoods, Gone);
    DropIf(NearbyFoods, [](const Ref<SceneObject>& r) { return !r->ActiveInHierarchy(); });
    if (SceneObject* piece = Nearest(NearbyFoods, IsCorpse)) return piece;
    return Nearest(NearbyFoods, [](const SceneObject&) { return true; });
}

template <class Wanted>
SceneObject* WormDetector::Nearest(const std::vector<Ref<SceneObject>>& list, Wanted wanted) const {
    const Vec3 at = object()->Position();
    SceneObject* best = nullptr;
    float bestDistance = 0;
    for (const Ref<SceneObject>& r : list) {
        SceneObject* o = r.get();
        if (!o || !wanted(*o)) continue;
        float d = Distance(o->Position(), at);
        if (!best || d < bestDistance) {
            best = o;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace wm
