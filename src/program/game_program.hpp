#pragma once
// The game program: builds the scene on an application shell, adds the game's own command
// line behaviour (autoplay, touch, the pilot) and its fields of the run statistics.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/arena_scene.hpp"
#include "program/bot_pilot.hpp"
#include "program/debug_view.hpp"
#include "program/match_loop.hpp"
#include "program/program_settings.hpp"
#include "program/ui_script.hpp"
#include "program/ui_script_runner.hpp"

namespace wm {

class App;

struct GameOptions {
    bool autoplay = false;  // start a match at once
    bool touch = false;     // the touch-screen input path, even on the desktop
    // The pilot plays the player's worm through the mouse; with autoplay, the next match
    // starts by itself a few seconds after the results screen opens.
    bool bot = false;
    // The shop's worm preview on the main menu, wearing the saved look (to look at it).
    bool menuPreview = false;
    // The pointer steering for this run, saved as the program's option; none keeps the saved.
    std::optional<SteeringMode> steering;
    // UI actions to run frame by frame (--ui-script).
    std::optional<UiScript> uiScript;
    // No remote version check and no nickname fetch.
    bool offline = false;
    // Ranked rivals of each match beside the player (--rivals), up to kMaxRivals.
    int rivals = kDefaultRivals;
    static constexpr int kDefaultRivals = 9;
    static constexpr int kMaxRivals = 5000;
    // Where the saved records are read and written; empty: the data folder.
    std::string recordsDir;
};

class GameProgram {
  public:
    // The preference store's file in the data folder: the saved records as texts by key.
    static constexpr const char* kPreferencesFile = "preferences.json";

    GameProgram(App& app, GameOptions options);
    GameScene& scene() { return scene_; }
    DebugView& debugView() { return *debugView_; }
    // --- the pilot and the run's matches ---
    BotPilot* pilot() { return pilot_.get(); }
    int MatchesStarted();
    // --- the program's options (options.json); none when the scene has no arena ---
    ProgramSettings* settings() { return settings_.get(); }
    // --- the UI script ---
    UiScriptRunner* uiScript() { return uiScript_.get(); }
    // At the end of the run: false (logged) when a UI script failed or did not get to its end.
    bool FinishUiScript() { return !uiScript_ || uiScript_->Finish(); }

  private:
    void OnFrame();
    void FollowNicknames();
    void FollowUpdateOffer();
    void TakeUpdateOffer();
    std::string RecordsDir() const;
    void SaveReplay(std::function<void(bool)> done);
    App& app_;
    GameOptions options_;
    GameScene scene_;
    std::unique_ptr<DebugView> debugView_;
    bool started_ = false;
    // --- the pilot and the run's matches ---
    std::unique_ptr<BotPilot> pilot_;
    MatchLoop matchLoop_;
    // --- the program's options (options.json) ---
    std::unique_ptr<ProgramSettings> settings_;
    // --- the UI script ---
    std::unique_ptr<UiScriptRunner> uiScript_;
    // --- recorded runs: the nickname list last recorded ---
    std::vector<std::string> nicknamesNoted_;
    std::vector<std::string> fetchedNames_;
    size_t fetchedJoined_ = 0;  // the entries of fetchedNames_ already in the rivals' list
    bool updateOffered_ = false;
};

}  // namespace wm
