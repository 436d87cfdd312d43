#pragma once
// Builds the whole game scene: cameras, the arena with its templates, pools, background and
// walls, the food field, the application controller, the sounds and the screen overlay.
#include <memory>
#include <vector>

#include "content/arena_art.hpp"
#include "content/food_art.hpp"
#include "content/worm_art.hpp"
#include "platform/scene/ref.hpp"

namespace wm {

class App;
class Scene;
class RenderBackend;
class WormManager;
class FoodManager;
class Game_Manager;
class CameraMotion;
class Camera;
class SceneObject;
class UIText;

struct GameScene {
    Ref<WormManager> arena;
    Ref<FoodManager> food;
    Ref<Game_Manager> game;
    Ref<CameraMotion> cameraMotion;
    Ref<Camera> camera;
    Ref<SceneObject> templates;
    Ref<UIText> title;  // the menu's invitation to play
    WormArt wormArt;
    ArenaArt arenaArt;
    FoodArt foodArt;
};

// touch: take the touch-screen input path (the joystick) on the desktop too.
GameScene BuildGameScene(Scene& scene, RenderBackend& backend, bool touch);

}  // namespace wm
