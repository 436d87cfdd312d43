#pragma once
// The arena: one match's square field, every worm in it, the match timers and counters, and
// the links to the match's interface pieces. One per scene; its operations are spread over
// files by concern (lifecycle and spawning, the per-frame step, input, near worms, the tail
// pool and walls, leaderboard, potions, results).
//
// The manager's object has one fixed child, the pool of idle tail segments; worm roots
// follow in order of spawning (the player first), which the rivals' length slots rely on:
// a rival's slot is its place among the children less two, so the first rival is slot 0.
#include <functional>
#include <string>
#include <vector>

#include "arena/arena_records.hpp"
#include "arena/match_host.hpp"
#include "arena/nickname_index.hpp"
#include "arena/steering_mode.hpp"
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
#include "worm/worm_arena.hpp"

namespace wm {

class Worm;
class FoodManager;
class InGameNotification;
class VirtualJoystick;

class WormManager final : public Cloneable<WormManager, WormArena> {
  public:
    // The ranked list: the player and the rivals each match starts with.
    int RealWormCount = 10;
    int NearWormCount = 6;
    float AreaSize = 300;
    float EatVolume = 1;
    bool AndroidSimulated = false;
    bool Paused = false;
    Ref<SceneObject> PotionNotif;
    Ref<SceneObject> WormPref;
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
    Ref<MatchHost> GManager;
    float PotionDuration = 30;
    float LeaderboardUpdateTick = 0, FPSUpdateTick = 0;
    float InactiveWormTick = 0;
    int JoystickTouchId = 0, SprintTouchId = 0;
    bool PlayerSprint = false;
    std::vector<Ref<Worm>> Worms;
    std::vector<Ref<Worm>> NearWorms;
    Bounds NearBounds, AreaBounds;
    Bounds SpawnBounds;
    bool playing = false;
    std::vector<FoodGroups> Corpses;
    Ref<Worm> Player;
    Ref<SceneObject> IdleWorm;
    float idleSprintTick = 0, idleSprintDur = 0, idleSprintRate = 3;
    float NearWormUpdateTick = 0, IntersectedWormTick = 0, FakeDeathTick = 0;
    std::string latestPoint = "0";
    int CollectedCoinCount = 0;
    float EstimatedTime = 0;
    // Deaths: run statistics (worms that died, corpse pieces eaten by any worm).
    int DeathCount = 0;
    int CorpsesEaten = 0;

    // --- state grouped by its readers ---
    TailPool tailPool;
    MatchSounds sounds;
    PotionBars potionBars;
    LeaderboardView leaderboard;

    // --- lifecycle and spawning (worm_manager_lifecycle.cpp) ---
    void OnCreate() override;
    void Init();
    void Play();
    void Exit();
    void RestartGame();
    // The results screen's share: the host shares a screenshot with the final length.
    void SharePoint();
    void Restart();
    void ServerNotif();
    Worm* SpawnWorm(bool AutoPlayer, bool initLength, bool isIdleWorm);
    Worm* SpawnWorm(bool AutoPlayer, bool initLength) {
        return SpawnWorm(AutoPlayer, initLength, false);
    }
    void SpawnWorm(int prevIdx) override;
    void RemoveWorm(Worm* w) override;

    // --- per-frame step (arena_step.cpp) ---
    void OnUpdate() override;

    // --- player input (player_input.cpp) ---
    void DetectTouch();
    void GetMovementInput(Worm* worm) override;
    bool TouchPath() const;
    // --- pointer steering (player_input.cpp): a setting the program keeps in its options ---
    SteeringMode Steering() const { return steering_; }
    // Tells SteeringChanged when the mode is another than before.
    void SetSteering(SteeringMode mode);
    std::function<void(SteeringMode)> SteeringChanged;

    // --- near worms (near_worms.cpp) ---
    void UpdateNearWormCount();

    // --- tail pool, background, walls (tail_pool.cpp) ---
    SceneObject* GetTail(Vec3 SpawnPos, SceneObject* parent) override;
    void UnuseTail(SceneObject* tail) override;
    void UnuseTails(const std::vector<Ref<SceneObject>>& tails) override;
    void ResetTailColor(SceneObject* T);
    void SetBackground();
    void SetBorder(SceneObject* col, Vec2 pos, float scale, float Rad, float BorderWidth);
    void DrawCube(Vec3 center, Vec3 size, Color c);
    // The debug view's category for the near range and the spawn box.
    static constexpr const char* kNearRangeDebug = "Near range";

    // --- leaderboard and notices (leaderboard.cpp) ---
    void UpdateLeaderboard();
    void HideLeaderboard();
    int GetWormIndex(Worm* w) override;
    static std::string GetLengthString(int Length);
    void ShowNotif(NotificationType NotifType, Worm* w) override;
    // Leaderboard and results: the rank a length takes in the padded table (1 = longest),
    // the rows as shown, and the last ended match's results texts.
    int RankInTable(int length) const;
    std::vector<LeaderboardRowTexts> LeaderboardRows() const;
    MatchResults lastResults;

    // --- potions (potions.cpp) ---
    float GetPotionDuration() const override { return PotionDuration; }
    void UsePotion(PotionType type) override;
    void ShowPotionNotif(const std::string& text, Color color);
    Routine HidePotionBar(Ref<SceneObject> bar);
    void PlayPotionSound() override;
    void StartPlayerZoomOut() override;  // player_view.cpp, beside the length's zoom
    void EndPlayerZoomOut() override;

    // --- results and sounds (game_over.cpp) ---
    void GameOver(Worm* w) override;
    void PlayerAddCoin(Worm* p) override;
    void PlayEatSound() override;
    void PlayCoinSound() override;
    void PlayWoohooSound();
    // Leaderboard and results: the results screen's headings and its time survived.
    static const char* const kCollectedCoinHeading;
    static const char* const kEstimatedTimeHeading;
    static std::string EstimatedTimeText(float seconds);

    // --- helpers ---
    // The nicknames of the list (WormName::Names) that a ranked worm wears, once each: all a
    // newcomer's draw asks about.
    std::vector<std::string> NamesInUse() const;
    // The same by place in the list: entry i is true where a ranked worm wears that nickname.
    std::vector<bool> NicknamesWorn() const;
    Worm* PlayerWorm() const override;
    bool Playing() const override { return playing; }
    float ArenaAreaSize() const override { return AreaSize; }
    void FollowPlayer(Worm* player) override;
    void SetPlayerZoom(float ZoomSize) override;
    // Deaths: the arena's side of a worm's death.
    std::vector<FoodGroups>& CorpseGroups() override { return Corpses; }
    Camera* ArenaCamera() const override { return Cam.get(); }
    void CountDeath() override { ++DeathCount; }
    void CountCorpseEaten() override { ++CorpsesEaten; }
    // Plays the audio source on child `index` of a pool and moves that child last.
    void PlayFromPool(SceneObject* pool, int index);

  private:
    mutable NicknameIndex nicknames_;
    int lastPlayerLength_ = 0;  // the near range still follows a player who has died
    SteeringMode steering_ = SteeringMode::FollowPointer;  // pointer steering
};

}  // namespace wm
