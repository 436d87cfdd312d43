#pragma once
// The arena's state, grouped by the code that reads it. Plain data; the arena holds one of
// each.
#include <string>
#include <vector>

#include "platform/math/color.hpp"
#include "platform/render/property_set.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/scene_object.hpp"

namespace wm {

// Spare tail segments lent to active worms (read by the pool and the worms' tails).
struct TailPool {
    /// Template of one segment: a sprite renderer whose material reads "_TintColor".
    Ref<SceneObject> TailPref;
    /// The pool: an inactive object whose children are the spare segments.
    Ref<SceneObject> InactiveTailParent;
    /// Segments handed out.
    std::vector<Ref<SceneObject>> ActiveTails;
    /// Segments handed out plus those in the pool.
    int TailCount = 0;
    /// Property set laid on every segment handed out, filled once from a player-like head.
    PropertySet TailBlock;
    /// TailBlock has been filled from a worm's head.
    bool HasBlock = false;
    /// Neutral tint written into "_TintColor" of a segment handed out.
    Color DefaultTailTint{0.5f, 0.5f, 0.5f, 0.5f};
};

// Parents of the match's audio sources (read by the sound pools).
struct MatchSounds {
    /// Eating sounds, one source each.
    Ref<SceneObject> FoodEatSounds;
    /// Potion sounds.
    Ref<SceneObject> PotionEatSounds;
    /// Cheers of the results screen.
    Ref<SceneObject> WoohooSounds;
    /// The coin sound.
    Ref<SceneObject> CoinEatSound;
};

// The player's potion bars on screen (read by the potion code and the per-frame step).
struct PotionBars {
    /// Holder of the four bars.
    Ref<SceneObject> PotionPanel;
    /// The bar of each potion; child 0 carries the fill.
    Ref<SceneObject> MagnetFoodBar, SpeedBoostBar, ZoomOutBar, MultiplyPointBar;
    /// Remaining fraction of each bar, 0 to 1.
    float TMagnetFood = 0, TSpeedBoost = 0, TZoomOut = 0, TMultiplyPoint = 0;
    /// The bar is running.
    bool BMagnetFood = false, BSpeedBoost = false, BZoomOut = false, BMultiplyPoint = false;
};

// The live leaderboard (read by the leaderboard code, results and sharing).
struct LeaderboardView {
    /// Holder of the ten rows.
    Ref<SceneObject> LeaderboardListPanel;
    /// The padded table of lengths the worms are ranked against, points.
    std::vector<int> Lengths;
    /// The player is ranked 1 to 10.
    bool PlayerInTopTen = false;
    /// The player's last computed rank.
    int LatestPlayerRank = 0;
};

// Leaderboard and results: the texts of one leaderboard row, and the results screen's texts
// of the last match that ended, kept across restarts for reports on the run.
struct LeaderboardRowTexts {
    std::string RankAndName, Length;
};
struct MatchResults {
    std::string Kills, Length, Rank, EstimatedTime, CollectedCoin;
    int MatchesEnded = 0;  // matches of this run that ended in a results screen
};

}  // namespace wm
