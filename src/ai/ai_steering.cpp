// How a computer-driven worm steers while it is in view: a destination every so often (the
// food its detector recommends, else a random point nearby), sprints at random moments, a
// weave from side to side on the way, a new destination once it has lingered at the old one,
// and the obstacle probe (ai_avoidance.cpp) ten times a second. A corpse piece it notices is
// tracked straight on, without weaving.
#include "ai/worm_detector.hpp"
#include "platform/physics/collider.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"
#include "worm/worm.hpp"

namespace wm {

namespace {

// A worm this close to its look-at point, in units of its scale, is there (six quarters).
constexpr float kArrivalRadius = 6 * 0.25f;
// Seconds spent there before it moves on.
constexpr float kArrivalTime = 1.5f;
// Random destinations lie within this many units of scale of the head.
constexpr float kWanderRadius = 8;
// Each weave offset lasts a random time in this range, seconds.
constexpr float kMinWeaveTime = 0.2f, kMaxWeaveTime = 1;

}  // namespace

void Worm::InitAI() {
    if (WormDetector* d = Detector.get()) d->worm = this;
    if (const PolylineCollider* tail = TailCollider.get())
        steering.AITailCol = tail->object()->GetComponent<Collider>();
}

void Worm::AIUpdate() {
    if (!Visible) return;
    WormSteering& s = steering;
    Random& rng = scene().random();
    const float dt = scene().time().DeltaTime();

    s.AIRandDestTick += dt;
    if (s.AIRandDestTick >= s.AIRandomDestinationTargetTick) {
        s.AIRandDestTick = 0;
        s.AIRandomDestinationTargetTick =
            rng.Range(s.AIRandomDestinationTick.min, s.AIRandomDestinationTick.max);
        GetRandomDestination();
    }

    if (s.AISprintTick <= 0) {
        s.AIRandSprintPickTick += dt;
        if (s.AIRandSprintPickTick >= s.AIRandomSprintPickTargetTick) {
            s.AIRandomSprintPickTargetTick =
                rng.Range(s.AIRandomSprintPickTick.min, s.AIRandomSprintPickTick.max);
            s.AIRandSprintPickTick = 0;
            if (!s.AIAvoiding) {
                s.AISprintTick =
                    rng.Range(s.AIRandomSprintDuration.min, s.AIRandomSprintDuration.max);
                Sprint = true;
            }
        }
    } else {
        s.AISprintTick -= dt;
        if (s.AISprintTick <= 0) Sprint = false;
    }

    // Not reset on leaving: short visits add up.
    if (Distance(Head()->Position(), LookatPos) < kArrivalRadius * WormScale) {
        s.AISurroundingTick += dt;
        if (s.AISurroundingTick >= kArrivalTime) {
            s.AISurroundingTick = 0;
            GetRandomDestination();
        }
    }

    s.AIRayTick += dt;
    if (s.AIRayTick >= s.AIRayDel) {
        s.AIRayTick = 0;
        AvoidObject();
    }

    if (s.AiDirTick < 1 && !s.AIAvoiding) {
        s.AiDirTick += dt / s.AIDirSpeed;
        if (s.AiDirTick >= 1) GetRandomDirMultiplier();
    }
}

void Worm::GetRandomDestination() {
    WormSteering& s = steering;
    if (s.AIAvoiding || !Initialized) return;
    if (!s.AITrackedCorpse) s.AIRotPower = s.AINormalPower;
    WormDetector* d = Detector.get();
    if (SceneObject* target = d ? d->GetNearestFood() : nullptr) {
        SetLookatPoint(target->Position());
    } else {
        Vec2 offset = scene().random().InsideUnitCircle() * (kWanderRadius * WormScale);
        SetLookatPoint(Head()->Position() + Vec3(offset));
    }
    // The weave starts over at full offset; the next one it draws turns the other way.
    s.AICurrentDirState = 1;
    s.AIDirMultiplier = s.AIMaxDirRot;
}

void Worm::GetRandomDirMultiplier() {
    WormSteering& s = steering;
    // The weave tick stays where it is, at 1 or more: a weave that falls due while a piece is
    // tracked ends the weaving for good, and from then on only a new destination sets the
    // offset, always to its largest.
    if (s.AITrackedCorpse || s.AIAvoiding) {
        s.AIDirMultiplier = 0;
        return;
    }
    Random& rng = scene().random();
    if (s.AICurrentDirState != 0) {
        s.AIDirMultiplier = rng.Range(-0.5f * s.AIMaxDirRot, -s.AIMaxDirRot);
        s.AICurrentDirState = 0;
    } else {
        s.AIDirMultiplier = rng.Range(0.5f * s.AIMaxDirRot, s.AIMaxDirRot);
        s.AICurrentDirState = 1;
    }
    s.AiDirTick = 0;
    s.AIDirSpeed = rng.Range(kMinWeaveTime, kMaxWeaveTime);
}

void Worm::TrackCorpse(SceneObject* Corpse) {
    WormSteering& s = steering;
    if (!Corpse) {
        s.AIRotPower = s.AIAvoidPower;
        return;
    }
    s.AIRotPower = s.AITrackingPower;
    s.AITrackedCorpse = Corpse;
    SetLookatPoint(Corpse->Position());
}

}  // namespace wm
