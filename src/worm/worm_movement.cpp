// The worm's per-frame step: forward motion, sprint and its length charge, steering, and the
// order in which the body's other steps run; the cheap path of a worm out of view.
#include "platform/math/scalar.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"
#include "worm/worm.hpp"

namespace wm {

namespace {

constexpr float kSpawnProtection = 3;  // seconds before a collision can kill
constexpr float kPowerRate = 10;       // sprint power change per second
constexpr float kSprintPower = 2;
constexpr float kChargeShare = 0.02f;  // share of the length paid per second of sprint
constexpr int kMinCharge = 3, kMaxCharge = 100000;

}  // namespace

void Worm::OnUpdate() {
    // A worm that has died goes at the end of the frame; until then it stands still.
    if (!Initialized || Death) return;
    Scene& s = scene();
    float dt = s.time().DeltaTime();
    float sdt = s.time().SmoothDeltaTime();
    SceneObject* head = Head();

    head->SetPosition(head->Position() +
                      head->Up() * (sdt * MoveSpeed * MovePower * potions.SpeedPotionValue));
    if (PolylineCollider* tail = TailCollider.get()) {
        tail->object()->SetPosition(head->Position());
        tail->object()->SetLocalScale(head->LocalScale());
    }

    ControlMovement();

    if (Visible) {
        if (Sprint) {
            if (Playing()) {
                SprintDecreaseTick += dt;
                if (SprintDecreaseTick >= 1) {
                    SprintDecreaseTick = 0;
                    // Single-precision product, truncated toward zero, then clamped.
                    int charge = static_cast<int>(static_cast<float>(Length) * kChargeShare);
                    AddLength(-Clamp(charge, kMinCharge, kMaxCharge));
                }
            }
            if (MovePower < kSprintPower) MovePower += kPowerRate * sdt;
            if (Length < 1) {
                MovePower = 1;
                Sprint = false;
            }
        } else if (MovePower > 1) {
            MovePower -= kPowerRate * sdt;
        }

        Vec3 up = head->Up();
        Vec3 pos = head->Position();
        Vec3 target;
        float factor;
        if (isAI) {
            if (steering.AIAvoiding) {
                target = Rotate(up, steering.AIAvoidAngl);
                factor = 10 * steering.AIRotPower;
            } else if (!steering.AITrackedCorpse) {
                target = Rotate((LookatPos - pos).Normalized(), steering.AIDirMultiplier);
                factor = 10 * steering.AIRotPower;
            } else {
                target = LookatPos - pos;
                factor = 5 * steering.AIRotPower;
            }
        } else if (Playing()) {
            target = LookatPos;
            factor = 10;
        } else {
            target = Rotate((LookatPos - pos).Normalized(), 0.1f);
            factor = 6 * steering.AIRotPower;
        }
        head->SetUp(Lerp(up, target, sdt * RotateSpeed * factor));
        if (!isAI) ShowEatenPoints();

        EaseGrowth();
        AnimateConsumedFoods();
        ControlTails();
        ControlWavingSkin();
        ControlPotions();
        SyncTailCount();
        SyncTailCollider();
    } else {
        Vec3 pos = head->Position();
        head->SetUp(Lerp(head->Up(), LookatPos - pos, sdt * RotateSpeed));
        // The tail advances as a chain of recorded head positions; segments stay untouched.
        if (!TailPos.empty() && Distance(pos, TailPos[0]) > Density) {
            TailPos.pop_back();
            TailPos.insert(TailPos.begin(), pos);
        }
        InvisibleTick += sdt;
        if (InvisibleTick > InactiveUpdateRange) {
            InvisibleTick = 0;
            SyncTailCollider();
            UpdateInactiveState();
        }
    }

    if (SpawnTime < kSpawnProtection) SpawnTime += dt;
    if (isAI) AIUpdate();
}

void Worm::ControlMovement() {
    if (isAI) return;
    if (WormArena* m = WManager.get()) m->GetMovementInput(this);
}

void Worm::SetLookatPoint(Vec3 Pos) {
    if (isAI) {
        // The x range really ends at AreaSize, not at half of it.
        LookatPos = {Clamp(Pos.x, -0.5f * AreaSize, AreaSize), Clamp(Pos.y, -AreaSize, AreaSize),
                     0};
    } else if (Playing()) {
        LookatPos = (Vec3{Pos.x, Pos.y, 0} - Head()->Position()).Normalized();
    } else {
        LookatPos = {Pos.x, Pos.y, 0};
    }
}

}  // namespace wm
