#pragma once
// The game program: builds the scene on an application shell, adds the game's own command
// line behaviour (autoplay, touch) and its fields of the run statistics.
#include <memory>

#include "content/arena_scene.hpp"
#include "program/debug_view.hpp"

namespace wm {

class App;

struct GameOptions {
    bool autoplay = false;  // start a match at once
    bool touch = false;     // the touch-screen input path, even on the desktop
};

class GameProgram {
  public:
    GameProgram(App& app, GameOptions options);
    GameScene& scene() { return scene_; }
    DebugView& debugView() { return *debugView_; }

  private:
    void OnFrame();
    App& app_;
    GameOptions options_;
    GameScene scene_;
    std::unique_ptr<DebugView> debugView_;
    bool started_ = false;
};

}  // namespace wm
