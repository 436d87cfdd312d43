#pragma once
// The pilot of `--bot`: plays the player's worm the way a person does, with the mouse. Once a
// frame, before the scene runs (as a mouse's events arrive), it looks at what the screen
// shows (the food items, the other worms' bodies and the arena's box) around the player's
// head, lets its judgement (bot_course.hpp) choose a heading, and moves the pointer there
// through the engine's input, holding the left button to sprint. It never writes to the
// match: the worm follows the pointer through the game's own mouse path.
#include "platform/math/vec.hpp"
#include "platform/scene/ref.hpp"
#include "program/bot_course.hpp"

namespace wm {

class Camera;
class FoodManager;
class Input;
class Scene;
class Worm;
class WormManager;

class BotPilot {
  public:
    // The pointer is put this share of the view's half-height away from the head, on screen
    // wherever the head is and far enough that a pixel turns the heading little.
    static constexpr float kAimShare = 0.6f;
    // A rival's head runs on: the path it will have laid this much later counts as body.
    static constexpr float kRivalLeadSeconds = 1.0f;
    // A person looks, decides and moves the mouse a few times a second, not every frame: the
    // pointer stays where it was put for this long, seconds of frame time.
    static constexpr float kGlanceSeconds = 0.3f;

    BotPilot(Scene& scene, Input& input, const Ref<WormManager>& arena,
             const Ref<FoodManager>& food, const Ref<Camera>& camera);

    // Once a frame, before the scene runs. Out of a match, while paused or once the player's
    // worm is gone, it lets go of the button it holds and leaves the pointer alone.
    void Fly();

    // What it saw, chose and did in its last flying frame.
    const BotSight& Sight() const { return sight_; }
    const BotChoice& Choice() const { return choice_; }
    Vec2 Pointer() const { return pointer_; }

    // The screen as the player's worm sees it now.
    BotSight Look(const Worm& player, const Camera& camera) const;

  private:
    void LetGo();

    Scene& scene_;
    Input& input_;
    Ref<WormManager> arena_;
    Ref<FoodManager> food_;
    Ref<Camera> camera_;
    BotCourse course_;
    BotSight sight_;
    BotChoice choice_;
    Vec2 pointer_;
    bool holding_ = false;                // the left button is down because the pilot pressed it
    float sinceGlance_ = kGlanceSeconds;  // frame time since it last chose, seconds
};

}  // namespace wm
