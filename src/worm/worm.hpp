#pragma once
// One worm, the player's or a computer-driven rival's: the behaviour on the worm's head.
//
// Scene layout of a worm (a copy of the worm template under the arena manager's object):
//   root
//     head        Worm, head sprite, circle trigger; child 0 eyes, child 1 mouth
//       ...
//     detector    WormDetector and its circle collider (rides on the head)
//     tail        tail collider object: PolylineCollider, tag "Tail", layer "TailCollider"
//     segments    pooled tail segments, parented here while in use
//
// The record is read and written directly by the arena, the food field and the AI; its
// operations are spread over files by concern (growth, movement, tail, skin, activation,
// collisions, eating, potions, AI).
#include <memory>
#include <string>
#include <vector>

#include "food/field_player.hpp"
#include "platform/math/bounds.hpp"
#include "platform/math/color.hpp"
#include "platform/math/vec.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/property_set.hpp"
#include "platform/routine/routine.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/scene_object.hpp"
#include "worm/food_consume.hpp"
#include "worm/worm_arena.hpp"
#include "worm/worm_skin.hpp"

namespace wm {

class FoodManager;
class WormDetector;

struct FloatRange {
    float min = 0, max = 0;
};

class Worm final : public Cloneable<Worm>, public FoodFieldPlayer {
  public:
    // --- identity, set on the template or at spawn ---
    std::string Name;
    float MoveSpeed = 0;       // world units per second at normal power (template)
    float DefaultDensity = 0;  // tail spacing per unit of scale (template)
    Ref<WormDetector> Detector;
    Ref<PolylineCollider> TailCollider;
    Color DefaultColor{0.5f, 0.5f, 0.5f, 0.5f};
    Color GlowColor{1, 1, 1, 1};
    Ref<FoodManager> FManager;
    Ref<WormArena> WManager;
    std::shared_ptr<WormSkin> Skin;  // shared with the shop list or the saved player skin

    // --- state ---
    int Length = 0;
    int KillCount = 0;
    float WormScale = 1;
    float AreaDistance = 0;
    bool Visible = false;
    bool isAI = true;
    bool Sprint = false;
    bool InsidePlayerBounds = false;
    bool MagnetFood = false, ZoomOut = false, SpeedBoost = false, MultiplyPoint = false;
    Vec3 LookatPos;
    float MovePower = 1;
    float SpeedPotionValue = 1;
    float InactiveUpdateRange = 10;
    float Density = 0;
    float TargetDensity = 0, StartDensity = 0;
    float StartScale = 0, TargetScale = 0;
    float ScaleTick = 0;
    float RotateSpeed = 0;
    float DensityTick = 0;
    float DecreaseDistance = 0;
    float WaveTick = 0, WaveVTick = 0;
    float InvisibleTick = 0;
    float AreaSize = 0;
    float SpawnTime = 0;
    float SprintDecreaseTick = 0;
    float DecreasingTick = 1;
    float EatRoutineTick = 0.3f;
    float TMagnetFood = 0, TZoomOut = 0, TSpeedBoost = 0, TMultiplyPoint = 0;
    int InactiveTailModuloMultiplier = 3;
    int TailCount = 0;
    int EatQueuedPoint = 0;
    bool HasStaticTail = false;
    bool Initialized = false;
    bool InitializeDecrease = false;
    bool FirstGenerated = false;
    bool Death = false;
    Bounds TailBounds;
    Vec3 PlayerPos;
    RoutineHandle IVisibleGenerate;
    PropertySet HeadProp;
    std::vector<FoodConsume> ConsumedFoods;
    std::vector<Vec3> TailPos;
    std::vector<Ref<SceneObject>> TailSkin;
    int EatenCount = 0;  // items eaten, for the run statistics

    // --- computer-driven steering and length targets ---
    FloatRange AIRandomDestinationTick{0.1f, 2};
    FloatRange AIRandomSprintPickTick{3, 20};
    FloatRange AIRandomSprintDuration{1, 5};
    float AIRandomDestinationTargetTick = 1.5f;
    float AIRandomSprintPickTargetTick = 3;
    float AIRandDestTick = 0, AIRandSprintPickTick = 0, AISprintTick = 0;
    float AISurroundingTick = 0, AIRayTick = 0;
    float AIRayDel = 0.1f;
    bool AIAvoiding = false;
    float AIAvoidAngl = 0;
    float AIAvoidingSwitchTick = 0;
    Ref<Collider> AITailCol;
    float AICurrentDirState = 0;
    float AIDirMultiplier = 0;
    float AIMaxDirRot = 60;
    float AiDirTick = 0;
    float AIDirSpeed = 1;
    float AIRotPower = 0.9f, AIAvoidPower = 0.8f, AINormalPower = 0.8f, AITrackingPower = 0.9f;
    Ref<SceneObject> AITrackedCorpse;
    int AILengthState = 0;
    int AITargetMinLength = 0;
    int AITargetMaxLength = 5000;
    int AILengthCorrectionCount = 100;

    // --- initialisation and growth (worm_growth.cpp) ---
    void Initialize(int StartLength, Collider* CameraCol);
    void AddLength(int Count, bool WaitForSprint, bool FirstTime, Collider* CameraCol);
    void AddLength(int Count) { AddLength(Count, false, false, nullptr); }
    void AddLength(int Count, bool WaitForSprint) {
        AddLength(Count, WaitForSprint, false, nullptr);
    }
    void CalculateSize();
    void SetSkin();
    // The food field's layout around this worm while it is the player.
    FoodGrid FieldGrid() const override;
    void EaseGrowth();  // scale, then density, once per frame of a visible worm

    // --- movement (worm_movement.cpp) ---
    void OnUpdate() override;
    void ControlMovement();
    void SetLookatPoint(Vec3 Pos);

    // --- tail (worm_tail.cpp, worm_tail_shape.cpp) ---
    void ControlTails();
    void SyncTailCount();
    void SyncTailCollider();
    void GenerateTailWaves(Collider* CameraCol, float AreaSize_, Vec2 MinMaxBendDis,
                           float MaxBendAngl);
    Routine VisibleGenerate();
    // Takes a segment for TailPos[k] from the pool with the skin's colour and size.
    void CreateSegment(int k);

    // --- skin animation (worm_skin_wave.cpp) ---
    void ControlWavingSkin();
    void SetTailColor(SceneObject* T, Color Tint);

    // --- activation (worm_activation.cpp) ---
    void SetVisible();
    void SetInvisible();
    void UpdateInactiveState();
    void AISetVisible();
    void AISetInvisible();

    // --- collisions and death (worm_collision.cpp) ---
    void OnTriggerStay(Collider& Col) override;
    void SpawnDeathFood();
    void DeathWithoutFood();
    void AddKill();

    // --- eating (worm_eating.cpp) ---
    void ConsumeFood(SceneObject* food);
    void EatFood(SceneObject* food);
    void AnimateConsumedFoods();
    void ShowEatenPoints();

    // --- potions (worm_potions.cpp) ---
    void SetPotion_MagnetFood();
    void SetPotion_SpeedBoost();
    void SetPotion_ZoomOut();
    void SetPotion_MultiplyPoint();
    void ControlPotions();

    // --- computer-driven steering and length (ai/) ---
    void InitAI();
    void AIUpdate();
    void GetRandomDestination();
    void TrackCorpse(SceneObject* Corpse);
    void AIUpdateLength(int l);
    void AIUpdateLength();

    // --- helpers ---
    SceneObject* Head() const { return object(); }
    SceneObject* Root() const { return object()->Parent(); }
    bool IsPlayer() const;
    bool Playing() const;  // a match is in progress
};

}  // namespace wm
