#pragma once
// The headless game with a hand on it: actions run where the program reacts to a key or a
// click (a frame hook, before the frame's simulation), and the scene's managers are at hand.
#include <functional>
#include <string>
#include <utility>

#include "arena/worm_manager.hpp"
#include "food/food_manager.hpp"
#include "meta/game_manager.hpp"
#include "support/headless_game.hpp"

namespace wm::test {

class PlayableGame : public HeadlessGame {
  public:
    // A `dataDir` given is kept (see HeadlessGame), so that a later game starts on its data.
    explicit PlayableGame(uint64_t seed, bool touch = false,
                          const std::filesystem::path& dataDir = {})
        : HeadlessGame(seed, /*autoplay=*/false, touch, /*bot=*/false, dataDir) {
        if (ok)
            app->AddFrameHook([this] {
                if (pending_) std::exchange(pending_, nullptr)();
            });
    }
    // Runs `action` in the next frame's hook phase, then the rest of that frame.
    void InFrame(std::function<void()> action) {
        pending_ = std::move(action);
        Frames(1);
    }
    // Waits for the start sequence and, on a first start, enters a name the way the name
    // entry does: the main menu is then shown.
    void WaitForMainMenu(const std::string& name = "Tester") {
        while (!controller().Started()) Frames(1);
        if (controller().gameData.PlayerName.empty()) controller().SetUsername(name);
    }
    // Waits for the start sequence, then starts a match the way the play button does.
    void StartMatch() {
        while (!controller().Started()) Frames(1);
        InFrame([this] { controller().PlayGame(); });
    }
    WormManager& arena() { return *game().arena; }
    FoodManager& food() { return *game().food; }
    Game_Manager& controller() { return *game().game; }

  private:
    std::function<void()> pending_;
};

}  // namespace wm::test
