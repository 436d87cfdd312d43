#pragma once
// The run's matches: how many have started, and, for a run that plays by itself (`--autoplay
// --bot`), the next one started from the results screen after a few seconds, as the Restart
// button would. Watched from the program's frame hook, before the scene runs.
#include "platform/scene/ref.hpp"

namespace wm {

class Game_Manager;
class WormManager;

class MatchLoop {
  public:
    // How long the results screen stays up before the next match, in seconds of frame time.
    static constexpr double kResultsSeconds = 3;

    explicit MatchLoop(bool restartByItself) : restartByItself_(restartByItself) {}

    // Once a frame, with this frame's time.
    void Update(WormManager& arena, const Game_Manager& game, float dt);
    // Counts a match whose player has come since the last look; Update does it too.
    void NoteMatch(const WormManager& arena);
    // Matches started in this run.
    int Matches() const { return matches_; }

  private:
    bool restartByItself_;
    int matches_ = 0;
    Handle player_;          // the last match's player, gone or not
    double resultsUp_ = -1;  // seconds the results have been up, negative while they are not
};

}  // namespace wm
