#pragma once
// The arena: one match's square field, every worm in it, the match timers and counters, and
// the links to the match's interface pieces. One per scene; its operations are spread over
// files by concern (lifecycle and spawning, the per-frame step, input, near worms, the tail
// pool and walls, leaderboard, potions, results).
//
// The manager's object has one fixed child, the pool of idle tail segments; worm roots
// follow in order of spawning (the player first), which the rivals' length slots rely on:
// a rival's slot is its place among the children less two, so the first rival is slot 0.
#include <string>
#include <vector>

#include "food/food_groups.hpp"
#include "platform/math/bounds.hpp"
#include "platform/math/color.hpp"
#include "platform/math/curve.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/property_set.hpp"
#include "platform/routine/routine.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/ui_text.hpp"

namespace wm {

class Worm;
class FoodManager;
class Game_Manager;
class InGameNotification;
class VirtualJoystick;

enum class NotificationType { None = 0, Kill = 1, Rank = 2, Coin = 3, MissionCompleted = 4 };
enum class PotionType {
    MagnetFood = 0,
    SpeedBoost = 1,
    ZoomOut = 2,
    MultiplyPoint = 3,
    Shield = 4
};

class WormManager final : public Cloneable<WormManager> {
  public:
    int TailCount = 0;
    int RealWormCount = 10;
    int NearWormCount = 6;
    float AreaSize = 300;
    float EatVolume = 1;
    bool AndroidSimulated = false;
    bool Paused = false;
    Ref<SceneObject> PotionNotif;
    Ref<SceneObject> WormPref;
    Ref<SceneObject> TailPref;
    Ref<SceneObject> FoodEatSounds, PotionEatSounds, WoohooSounds, CoinEatSound;
    Ref<SceneObject> PotionPanel;
    Ref<SceneObject> LeaderboardListPanel;
    Ref<SceneObject> MagnetFoodBar, SpeedBoostBar, ZoomOutBar, MultiplyPointBar;
    Ref<SceneObject> InactiveTailParent;
    Ref<SceneObject> Background;
    Ref<SceneObject> PlayerArrow;
    Ref<UIText> FPSText;
    Ref<UIText> GO_KillText, GO_LengthText, GO_RankText, GO_EstTimeText, GO_CollectedCoin;
    Ref<Camera> Cam;
    Ref<BoxCollider> ViewportCol;
    Ref<InGameNotification> Notification;
    Ref<VirtualJoystick> JoystickControl;
    Ref<SceneObject> SprintIcon;
    Curve GenerationGraph;
    Ref<FoodManager> FManager;
    Ref<Game_Manager> GManager;
    Color DefaultTailTint{0.5f, 0.5f, 0.5f, 0.5f};
    float PotionDuration = 30;
    float TMagnetFood = 0, TSpeedBoost = 0, TZoomOut = 0, TMultiplyPoint = 0;
    float LeaderboardUpdateTick = 0, FPSUpdateTick = 0;
    bool BMagnetFood = false, BSpeedBoost = false, BZoomOut = false, BMultiplyPoint = false;
    float InactiveWormTick = 0;
    int JoystickTouchId = 0, SprintTouchId = 0;
    bool PlayerSprint = false;
    bool PlayerInTopTen = false;
    std::vector<Ref<SceneObject>> ActiveTails;
    std::vector<Ref<Worm>> Worms;
    std::vector<Ref<Worm>> NearWorms;
    std::vector<int> Lengths;
    PropertySet TailBlock;
    Bounds NearBounds, AreaBounds;
    Bounds SpawnBounds;
    bool HasBlock = false;
    bool playing = false;
    std::vector<FoodGroups> Corpses;
    Ref<Worm> Player;
    Ref<SceneObject> IdleWorm;
    float idleSprintTick = 0, idleSprintDur = 0, idleSprintRate = 3;
    float NearWormUpdateTick = 0, IntersectedWormTick = 0, FakeDeathTick = 0;
    std::string latestPoint = "0";
    int LatestPlayerRank = 0;
    int CollectedCoinCount = 0;
    float EstimatedTime = 0;

    // --- lifecycle and spawning (worm_manager_lifecycle.cpp) ---
    void OnCreate() override;
    void Init();
    void Play();
    void Exit();
    void RestartGame();
    void Restart();
    void ServerNotif();
    Worm* SpawnWorm(bool AutoPlayer, bool initLength, bool isIdleWorm);
    Worm* SpawnWorm(bool AutoPlayer, bool initLength) {
        return SpawnWorm(AutoPlayer, initLength, false);
    }
    void SpawnWorm(int prevIdx);
    void RemoveWorm(Worm* w);

    // --- per-frame step (arena_step.cpp) ---
    void OnUpdate() override;

    // --- player input (player_input.cpp) ---
    void DetectTouch();
    void GetMovementInput(Worm* worm);
    bool TouchPath() const;

    // --- near worms (near_worms.cpp) ---
    void UpdateNearWormCount();

    // --- tail pool, background, walls (tail_pool.cpp) ---
    SceneObject* GetTail(Vec3 SpawnPos, SceneObject* parent);
    void UnuseTail(SceneObject* tail);
    void ResetTailColor(SceneObject* T);
    void SetBackground();
    void SetBorder(SceneObject* col, Vec2 pos, float scale, float Rad, float BorderWidth);
    void DrawCube(Vec3 center, Vec3 size, Color c);
    // The debug view's category for the near range and the spawn box.
    static constexpr const char* kNearRangeDebug = "Near range";

    // --- leaderboard and notices (leaderboard.cpp) ---
    void UpdateLeaderboard();
    void HideLeaderboard();
    int GetWormIndex(Worm* w);
    static std::string GetLengthString(int Length);
    void ShowNotif(NotificationType NotifType, Worm* w);

    // --- potions (potions.cpp) ---
    void UsePotion(PotionType type);
    void ShowPotionNotif(const std::string& text, Color color);
    Routine HidePotionBar(Ref<SceneObject> bar);
    void PlayPotionSound();

    // --- results and sounds (game_over.cpp) ---
    void GameOver(Worm* w);
    void PlayerAddCoin(Worm* p);
    void PlayEatSound();
    void PlayCoinSound();
    void PlayWoohooSound();

    // --- helpers ---
    std::vector<std::string> NamesInUse() const;
    Worm* PlayerWorm() const;
    // Plays the audio source on child `index` of a pool and moves that child last.
    void PlayFromPool(SceneObject* pool, int index);

  private:
    int lastPlayerLength_ = 0;  // the near range still follows a player who has died
};

}  // namespace wm
