#pragma once
// The worm's state, grouped by the code that reads it. Plain data; the worm holds one of each.
#include <string>
#include <vector>

#include "platform/physics/collider.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/scene_object.hpp"

namespace wm {

struct FloatRange {
    float min = 0, max = 0;
};

// The easing of a visible worm toward the size its length asks for (read by the growth step).
struct WormGrowth {
    /// Scale at the start of the current easing.
    float StartScale = 0;
    /// Scale the easing ends at.
    float TargetScale = 0;
    /// Progress of the scale easing, 0 to 1.
    float ScaleTick = 0;
    /// Tail spacing at the start of the current easing, world units.
    float StartDensity = 0;
    /// Tail spacing the easing ends at, world units.
    float TargetDensity = 0;
    /// Progress of the spacing easing, 0 to 1.
    float DensityTick = 0;
};

// Bookkeeping of the tail's length and of its collider (read by the tail code).
struct WormTailState {
    /// Distance of the end entry from its predecessor when its removal began, world units.
    float DecreaseDistance = 0;
    /// Progress of the end entry's slide onto its predecessor, 1 down to 0.
    float DecreasingTick = 1;
    /// An inner entry lies closer to its predecessor than the spacing: growth stops.
    bool HasStaticTail = false;
    /// The removal of the end entry is in progress.
    bool InitializeDecrease = false;
    /// The first tail shape exists, so the tail may grow and shrink.
    bool FirstGenerated = false;
    /// Every how many tail positions a collider point is taken.
    int InactiveTailModuloMultiplier = 3;
};

// Timed potion powers (read by the potion code, eating and movement).
struct WormPotions {
    /// The potion's power is on.
    bool MagnetFood = false, ZoomOut = false, SpeedBoost = false, MultiplyPoint = false;
    /// Remaining time of each potion, seconds.
    float TMagnetFood = 0, TZoomOut = 0, TSpeedBoost = 0, TMultiplyPoint = 0;
    /// Forward speed factor of the speed potion, 1 without it.
    float SpeedPotionValue = 1;
    /// The names of the potions whose power is on, magnet, speed, zoom, multiply.
    std::vector<std::string> ActiveNames() const;
};

// A computer-driven worm's steering and length targets: written by the AI, read by the
// worm's steering step.
struct WormSteering {
    /// Range of the wait before the next random destination, seconds.
    FloatRange AIRandomDestinationTick{0.1f, 2};
    /// Range of the wait before the next sprint decision, seconds.
    FloatRange AIRandomSprintPickTick{3, 20};
    /// Range of a sprint's duration, seconds.
    FloatRange AIRandomSprintDuration{1, 5};
    /// Current wait before the next random destination, seconds.
    float AIRandomDestinationTargetTick = 1.5f;
    /// Current wait before the next sprint decision, seconds.
    float AIRandomSprintPickTargetTick = 3;
    /// Time since the last random destination, seconds.
    float AIRandDestTick = 0;
    /// Time since the last sprint decision, seconds.
    float AIRandSprintPickTick = 0;
    /// Time left of the current sprint, seconds.
    float AISprintTick = 0;
    /// Time spent close to the look-at point, seconds; not reset on leaving it.
    float AISurroundingTick = 0;
    /// Time since the avoidance rays were last cast, seconds.
    float AIRayTick = 0;
    /// Interval between avoidance ray casts, seconds: shorter while the way is blocked.
    float AIRayDel = 0.1f;
    /// The worm is swerving from an obstacle.
    bool AIAvoiding = false;
    /// Angle of the swerve from the heading, degrees counter-clockwise.
    float AIAvoidAngl = 0;
    /// Frame time gathered by clear probes while a swerve is ending, seconds.
    float AIAvoidingSwitchTick = 0;
    /// The worm's own tail collider, which its probes look past.
    Ref<Collider> AITailCol;
    /// Side of the next weave offset: 1 clockwise (negative), 0 counter-clockwise.
    float AICurrentDirState = 0;
    /// Current weave offset from the direction to the look-at point, degrees.
    float AIDirMultiplier = 0;
    /// Largest weave offset, degrees.
    float AIMaxDirRot = 60;
    /// Progress of the current weave offset, 0 to 1.
    float AiDirTick = 0;
    /// How long the current weave offset lasts, seconds.
    float AIDirSpeed = 1;
    /// Turn-rate factor of the steering.
    float AIRotPower = 0.9f;
    /// Turn-rate factor while swerving.
    float AIAvoidPower = 0.8f;
    /// Turn-rate factor while wandering.
    float AINormalPower = 0.8f;
    /// Turn-rate factor while tracking a corpse.
    float AITrackingPower = 0.9f;
    /// The corpse piece the worm heads for; none while it wanders.
    Ref<SceneObject> AITrackedCorpse;
    /// Where the length lies: -1 below the band, 0 inside, 1 at or above its top.
    int AILengthState = 0;
    /// Lower edge of the worm's length band, points.
    int AITargetMinLength = 0;
    /// Upper edge of the worm's length band, points.
    int AITargetMaxLength = 5000;
    /// Points of length added or taken per correction.
    int AILengthCorrectionCount = 100;
};

}  // namespace wm
