#pragma once
// What a worm asks of the arena it lives in. The worm sits below the arena in the game's
// layers, so it owns this small interface and the arena (WormManager) implements it: tail
// segments from the arena's pool, the player's input, camera and zoom, the match's sounds and
// notices.
#include <vector>

#include "food/food_groups.hpp"
#include "platform/math/vec.hpp"
#include "platform/scene/component.hpp"

namespace wm {

class Camera;
class Worm;
class SceneObject;

enum class NotificationType { None = 0, Kill = 1, Rank = 2, Coin = 3, MissionCompleted = 4 };
enum class PotionType {
    MagnetFood = 0,
    SpeedBoost = 1,
    ZoomOut = 2,
    MultiplyPoint = 3,
    Shield = 4
};

class WormArena : public Behaviour {
  public:
    // --- the match ---
    virtual bool Playing() const = 0;  // a match is in progress
    virtual Worm* PlayerWorm() const = 0;
    virtual float ArenaAreaSize() const = 0;  // side of the square arena, world units

    // --- the player ---
    // This frame's steering and sprint for a worm that is not computer-driven.
    virtual void GetMovementInput(Worm* worm) = 0;
    // The camera follows the new player's head and its surroundings detector serves it.
    virtual void FollowPlayer(Worm* player) = 0;
    // The camera's zoom the player's length asks for (half-height, world units).
    virtual void SetPlayerZoom(float ZoomSize) = 0;

    // --- tail segments ---
    virtual SceneObject* GetTail(Vec3 SpawnPos, SceneObject* parent) = 0;
    virtual void UnuseTail(SceneObject* tail) = 0;
    // A whole body's segments (those still there), as UnuseTail one after another would.
    virtual void UnuseTails(const std::vector<Ref<SceneObject>>& tails) = 0;

    // --- sounds and notices ---
    virtual void PlayEatSound() = 0;
    virtual void PlayCoinSound() = 0;
    virtual void PlayPotionSound() = 0;
    virtual void PlayerAddCoin(Worm* p) = 0;
    virtual void ShowNotif(NotificationType NotifType, Worm* w) = 0;

    // --- deaths: what follows a worm's death ---
    // The worm's rank by length among the ranked worms (0 the longest), -1 for an extra worm.
    virtual int GetWormIndex(Worm* w) = 0;
    // Takes a worm out of the ranked list.
    virtual void RemoveWorm(Worm* w) = 0;
    // A new computer worm with a start length for the rank a dead one left.
    virtual void SpawnWorm(int prevIdx) = 0;
    virtual void GameOver(Worm* w) = 0;
    // The dead worms' corpse groups, which the arena ages and removes.
    virtual std::vector<FoodGroups>& CorpseGroups() = 0;
    // The camera whose view decides whether a death is near enough to leave food.
    virtual Camera* ArenaCamera() const = 0;
    // Run statistics: a worm has died; a corpse piece has been eaten.
    virtual void CountDeath() = 0;
    virtual void CountCorpseEaten() = 0;

    // --- potions: how long one lasts, the player's bar and notice, the wider view ---
    virtual float GetPotionDuration() const = 0;  // seconds
    virtual void UsePotion(PotionType type) = 0;
    virtual void StartPlayerZoomOut() = 0;
    virtual void EndPlayerZoomOut() = 0;
};

}  // namespace wm
