// The head's trigger: food it touches is eaten; bodies and the border are what kills. A death
// turns the body into corpse food near the player's view, credits the player's kills, brings
// in a ranked rival's replacement or ends the player's match, and removes the worm.
#include <utility>
#include <vector>

#include "food/food_groups.hpp"
#include "food/food_item.hpp"
#include "food/food_manager.hpp"
#include "platform/math/scalar.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collider_system.hpp"
#include "platform/random/random.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "worm/worm.hpp"

namespace wm {

namespace {

constexpr float kSpawnProtection = 3;  // seconds before a collision can kill
constexpr float kFrontAngle = 45;      // degrees either side of the heading
constexpr float kFoodViewRange = 3;    // in camera half-heights from the camera to the body
constexpr float kCorpseScatter = 0.25f * 0.5f;  // of the worm's scale
constexpr float kCorpseSize = 0.25f * 0.5f;     // of the worm's scale
constexpr float kCorpseMaxSize = 0.5f;
constexpr int kLastReplacedRank = 10;

// The worm whose root `root` is, or none (the border's parent holds no worm).
Worm* WormUnder(const SceneObject* root) {
    return root ? root->GetComponentInChildren<Worm>() : nullptr;
}

}  // namespace

bool Worm::InFrontOfHead(Vec3 point) const {
    const Vec3 head = Head()->Position();
    return Angle(Head()->Up(), Vec3{point.x, point.y, 0} - head) < kFrontAngle;
}

void Worm::OnTriggerStay(Collider& Col) {
    if (!Initialized || !Visible) return;
    // On its way out (dead, culled or at the match's end): it takes no further part.
    if (Root()->DestroyQueued()) return;
    SceneObject* o = Col.object();
    SceneObject* parent = o->Parent();
    if (o->CompareTag("Food") || (parent && parent->CompareTag("Food"))) {
        if (parent) ConsumeFood(parent);
    }
    if (SpawnTime < kSpawnProtection) return;
    if (!o->CompareTag("Border") && !o->CompareTag("Tail")) return;

    // A short line across the front of the head, from just left of its centre line rightwards.
    SceneObject* head = Head();
    const float s = WormScale;
    const Vec3 start = head->Position() - head->Right() * (s / 16) + head->Up() * (s / 4);
    Physics& physics = scene().physics();
    const auto hits = physics.RaycastAll(start.xy(), head->Right().xy(), s / 4.5f,
                                         physics.layers().GetMask({"TailCollider"}));
    for (const CastHit2D& hit : hits) {
        SceneObject* h = hit.object();
        if (!h) continue;
        if (h->CompareTag("Tail")) {
            if (Death || h->Parent() == Root()) continue;
            // A body on its way out kills nobody.
            if (h->Parent() && h->Parent()->DestroyQueued()) continue;
            if (!InFrontOfHead(Vec3(hit.point, 0))) continue;
            // The killer owns the collider the head overlaps. When that is the border or this
            // worm's own body, nobody else owns it, and the body the sensor met stands in.
            Worm* killer = WormUnder(parent);
            if (!killer || killer == this) killer = WormUnder(h->Parent());
            if (!killer || killer->Death) continue;
            SpawnDeathFood();  // sets Death: later hits of this call are passed over
            killer->AddKill();
        } else if (h->CompareTag("Border") && !Death) {
            if (!InFrontOfHead(Vec3(hit.point, 0))) continue;
            SpawnDeathFood();
        }
    }
}

void Worm::SpawnDeathFood() {
    if (Death) return;
    SceneObject* head = Head();
    if (auto* trigger = head->GetComponent<CircleCollider>()) trigger->SetEnabled(false);
    const Vec3 at = head->Position();
    FoodManager* food = FManager.get();
    if (food) food->ShowDeathMark(at);

    bool nearView = InsidePlayerBounds;
    if (!nearView && WManager && TailCollider) {
        if (const Camera* cam = WManager->ArenaCamera()) {
            const Vec3 c = cam->object()->Position();
            const float d = TailCollider->GetBounds().Distance({c.x, c.y, 0});
            nearView = d < kFoodViewRange * cam->OrthographicSize();
        }
    }
    if (nearView && food) {
        food->SpawnCoin(at);
        Random& rng = scene().random();
        const float s = WormScale;
        const float size = Clamp(s * kCorpseSize, food->FoodMinSize, kCorpseMaxSize);
        std::vector<Ref<SceneObject>> pieces;
        pieces.reserve(TailPos.size());
        for (size_t k = 0; k < TailPos.size(); ++k) {
            const Vec2 r = rng.InsideUnitCircle();
            SceneObject* piece = food->SpawnCorpse(TailPos[k] + Vec3(r, 0) * (s * kCorpseScatter));
            if (!piece) continue;
            food_item::ApplyName(piece, food_item::kCorpse);
            if (SceneObject* body = food_item::Body(piece)) body->SetLocalScale(size);
            // Each piece glows in the colour its part of the body had.
            if (SceneObject* inner = food_item::Innermost(piece); inner && Skin)
                if (auto* glow = inner->GetComponent<SpriteRenderer>())
                    glow->SetColor(Skin->GetColorByIndex(static_cast<int>(k) + 1));
            pieces.emplace_back(piece);
        }
        if (WManager) WManager->CorpseGroups().emplace_back(std::move(pieces));
    }
    DeathWithoutFood();
}

void Worm::DeathWithoutFood() {
    // A death is final: neither a second death nor a kill through this body can follow. A
    // worm already on its way out (culled, or at the match's end) does not die any more.
    if (Death || Root()->DestroyQueued()) return;
    Death = true;
    if (IVisibleGenerate) scene().routines().Stop(IVisibleGenerate);
    IVisibleGenerate = {};
    FinishConsumedFoods();
    // The segments go back to the pool rather than with the body: they are what the pool
    // keeps for the next worm that comes into view.
    if (WormArena* m = WManager.get()) m->UnuseTails(TailSkin);
    TailSkin.clear();
    if (WormArena* arena = WManager.get()) {
        arena->CountDeath();
        const int rank = arena->GetWormIndex(this);
        if (rank <= kLastReplacedRank && isAI) {
            // The dead rival gives up its place in the ranked list at once, and its
            // replacement takes it, rather than finding the list full and starting as an
            // extra worm that the next near-worm update culls far from the player.
            arena->RemoveWorm(this);
            arena->SpawnWorm(rank);
        } else if (IsPlayer()) {
            arena->GameOver(this);
        }
    }
    TellNeighboursOfDeath();
    scene().Destroy(Root());
}

void Worm::AddKill() {
    if (!IsPlayer()) return;
    ++KillCount;
    if (WManager) WManager->ShowNotif(NotificationType::Kill, this);
}

}  // namespace wm
