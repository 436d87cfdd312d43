#include "program/match_loop.hpp"

#include "arena/worm_manager.hpp"
#include "meta/game_manager.hpp"
#include "platform/core/log.hpp"
#include "worm/worm.hpp"

namespace wm {

void MatchLoop::NoteMatch(const WormManager& arena) {
    // Every match makes a player worm of its own; a new one is a new match.
    if (!arena.Player || arena.Player.handle() == player_) return;
    player_ = arena.Player.handle();
    ++matches_;
}

void MatchLoop::Update(WormManager& arena, const Game_Manager& game, float dt) {
    NoteMatch(arena);
    // The results are up once they are shown, or once the player's worm has gone from a
    // match that goes on: whichever comes first.
    const SceneObject* results = game.GameOverMenu.get();
    bool resultsUp = arena.playing && ((results && results->ActiveSelf()) || !arena.Player);
    if (!resultsUp || !restartByItself_) {
        resultsUp_ = -1;
        return;
    }
    // Summed wide: 180 frames of 1/60 s in single precision come to just over 3 s, as they
    // should, not a little under.
    resultsUp_ = (resultsUp_ < 0 ? 0 : resultsUp_) + static_cast<double>(dt);
    if (resultsUp_ < kResultsSeconds) return;
    resultsUp_ = -1;
    Log::Write(StrFormat("Next match by itself: match %d lasted %.1f s", matches_,
                         static_cast<double>(arena.EstimatedTime)));
    arena.RestartGame();
}

}  // namespace wm
