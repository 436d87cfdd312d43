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

#include "food/food_grid.hpp"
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
#include "worm/worm_records.hpp"
#include "worm/worm_skin.hpp"

namespace wm {

class FoodManager;
class WormDetector;

class Worm final : public Cloneable<Worm> {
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
    Vec3 LookatPos;
    float MovePower = 1;
    float InactiveUpdateRange = 10;
    float Density = 0;
    float RotateSpeed = 0;
    float WaveTick = 0, WaveVTick = 0;
    float InvisibleTick = 0;
    float AreaSize = 0;
    float SpawnTime = 0;
    float SprintDecreaseTick = 0;
    float EatRoutineTick = 0.3f;
    int TailCount = 0;
    int EatQueuedPoint = 0;
    bool Initialized = false;
    bool Death = false;
    Bounds TailBounds;
    Vec3 PlayerPos;
    RoutineHandle IVisibleGenerate;
    PropertySet HeadProp;
    std::vector<FoodConsume> ConsumedFoods;
    std::vector<Vec3> TailPos;
    std::vector<Ref<SceneObject>> TailSkin;
    int EatenCount = 0;  // items eaten, for the run statistics

    // --- state grouped by its readers ---
    WormGrowth growth;
    WormTailState tail;
    WormPotions potions;
    WormSteering steering;

    // --- initialisation and growth (worm_growth.cpp) ---
    void Initialize(int StartLength, Collider* CameraCol);
    void AddLength(int Count, bool WaitForSprint, bool FirstTime, Collider* CameraCol);
    void AddLength(int Count) { AddLength(Count, false, false, nullptr); }
    void AddLength(int Count, bool WaitForSprint) {
        AddLength(Count, WaitForSprint, false, nullptr);
    }
    void CalculateSize();
    void SetSkin();
    // Puts on Skin at once: face pictures, head and segment colours, segment sizes.
    void DressInSkin();
    // The layout the food field uses around the worm whose head `player` is.
    static FoodGrid FieldGridOf(const SceneObject& player);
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
    void WearHeadProp(SceneObject* T);  // the renderer of T takes HeadProp as it stands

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
    // Deaths: a point lies within 45 degrees of the heading, seen from the head.
    bool InFrontOfHead(Vec3 point) const;
    // Deaths: the dead worm's neighbours look around again at once (ai/ai_death.cpp).
    void TellNeighboursOfDeath();

    // --- eating (worm_eating.cpp) ---
    void ConsumeFood(SceneObject* food);
    void EatFood(SceneObject* food);
    void AnimateConsumedFoods();
    void ShowEatenPoints();
    // Deaths: the next piece of a corpse (the look-around after a bite of one), and the
    // items being swallowed handed back to the field (a worm that leaves view or dies).
    SceneObject* NextCorpsePiece() const;
    void FinishConsumedFoods();

    // --- potions (worm_potions.cpp) ---
    void SetPotion_MagnetFood();
    void SetPotion_SpeedBoost();
    void SetPotion_ZoomOut();
    void SetPotion_MultiplyPoint();
    void ControlPotions();

    // --- computer-driven steering, avoidance and length targets (ai/) ---
    void InitAI();
    void AIUpdate();
    void GetRandomDestination();
    void GetRandomDirMultiplier();
    void AvoidObject();
    // One probe ray: counts its hits on other bodies and the border into the accumulators
    // (sum of sides, nearest distance); whether it counted any.
    bool CheckRaycast(Vec3 Dir, float Dis, int SideIdx, float& OutDis, int& SVal, int& RayLen);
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
