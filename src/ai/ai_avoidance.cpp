// The obstacle probe of a computer-driven worm: a fan of nine short rays from the head against
// other worms' bodies and the arena's border. Something straight ahead starts a swerve away
// from the side with more hits, the sharper the nearer it is; enough clear probes end it.
#include <algorithm>
#include <array>

#include "ai/collider_owner.hpp"
#include "platform/math/scalar.hpp"
#include "platform/physics/collider_system.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"
#include "worm/worm.hpp"

namespace wm {

namespace {

struct Probe {
    float angle;   // degrees from the heading, counter-clockwise (the worm's left)
    float length;  // in units of the worm's scale
    int side;      // +1 left, -1 right, 0 neither
};

// Straight ahead first, then pairs left and right from the flanks to the front; the last one
// (straight ahead, counted to the right) decides whether the way is blocked.
constexpr std::array<Probe, 9> kProbes = {{
    {0, 3.0f, 0},
    {90, 0.3f, 1},
    {-90, 0.3f, -1},
    {60, 1.2f, 1},
    {-60, 1.2f, -1},
    {30, 2.1f, 1},
    {-30, 2.1f, -1},
    {0, 3.0f, 1},
    {0, 3.0f, -1},
}};

constexpr float kClearDistance = 3;  // world units: nearest hits are measured against this
constexpr float kMinSwerve = 0.5f;   // shares of a right angle
constexpr float kMaxSwerve = 1;
constexpr float kLookAhead = 2;  // the swerve's look-at point, units of scale ahead
constexpr float kBlockedProbeDelay = 0.05f, kClearProbeDelay = 0.1f;
constexpr float kSwerveEnd = 0.1f;         // frame time of clear probes that ends a swerve
constexpr float kSprintWhileSwerving = 1;  // seconds a running sprint is cut to

}  // namespace

bool Worm::CheckRaycast(Vec3 Dir, float Dis, int SideIdx, float& OutDis, int& SVal, int& RayLen) {
    Physics& physics = scene().physics();
    const uint32_t mask = physics.layers().GetMask({"TailCollider", "Border"});
    bool counted = false;
    for (const CastHit2D& hit : physics.RaycastAll(Head()->Position().xy(), Dir.xy(), Dis, mask)) {
        const SceneObject* o = hit.object();
        if (!o) continue;
        if (const Worm* owner = OwnerOf(*o)) {
            if (hit.collider == steering.AITailCol.get() || owner->Length <= RayLen) continue;
        } else if (!o->CompareTag("Border")) {
            continue;
        }
        SVal += SideIdx;
        OutDis = std::min(OutDis, hit.distance);
        counted = true;
    }
    return counted;
}

void Worm::AvoidObject() {
    WormSteering& s = steering;
    const Vec3 up = Head()->Up();
    float OutDis = kClearDistance;
    int SVal = 0;
    int RayLen = 0;
    bool ahead = false;
    for (const Probe& p : kProbes)
        ahead =
            CheckRaycast(Rotate(up, p.angle), p.length * WormScale, p.side, OutDis, SVal, RayLen);

    if (ahead) {
        // Balanced hits swerve clockwise, as more hits on the left do.
        const int side = SVal == 0 ? 1 : SVal;
        s.AICurrentDirState = side > 0 ? 0.0f : 1.0f;
        if (!s.AIAvoiding && s.AISprintTick > 0)
            s.AISprintTick = std::min(s.AISprintTick, kSprintWhileSwerving);
        s.AIRayDel = kBlockedProbeDelay;
        // The distance is in world units and does not scale with the worm.
        s.AIAvoidAngl = -Sign(static_cast<float>(side)) * 90 *
                        Clamp(1 - OutDis / kClearDistance, kMinSwerve, kMaxSwerve);
        SetLookatPoint(Head()->Position() + Rotate(up, s.AIAvoidAngl) * (kLookAhead * WormScale));
        s.AIRotPower = s.AIAvoidPower;
        s.AIAvoiding = true;
    } else if (s.AIAvoiding) {
        s.AIRayDel = kClearProbeDelay;
        // Only this frame's time counts, so a swerve outlasts several clear probes.
        s.AIAvoidingSwitchTick += scene().time().DeltaTime();
        if (s.AIAvoidingSwitchTick > kSwerveEnd) {
            s.AIRotPower = s.AINormalPower;
            s.AIAvoidAngl = 0;
            s.AIAvoidingSwitchTick = 0;
            s.AIAvoiding = false;
        }
    }
}

}  // namespace wm
