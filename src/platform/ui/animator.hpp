#pragma once
// Animation controllers: a small state machine shared by every animator that uses it, with
// named triggers and float parameters. Each state applies its pose from the time spent in it
// (scripted tweens such as slide in, hold, slide out); a timed state moves on by itself, a
// trigger moves between states, and a state may raise a named event when it ends, which
// behaviours on the animator's object receive through OnAnimationEvent.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/component.hpp"

namespace wm {

class Animator;

struct AnimatorState {
    std::string name;
    float duration = 0;  // seconds; 0 = no end of its own
    bool loop = false;
    std::string next;      // entered when a timed state ends
    std::string endEvent;  // raised when a timed state ends
    // Applies the pose: seconds in the state and the fraction of its duration (0 when open).
    std::function<void(Animator&, float seconds, float fraction)> apply;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string trigger;
    std::string to;
};

struct AnimatorController {
    std::string entry;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    const AnimatorState* Find(std::string_view name) const;
};

class Animator final : public Cloneable<Animator> {
  public:
    void SetController(std::shared_ptr<const AnimatorController> c);
    const AnimatorController* Controller() const { return controller_.get(); }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool TriggerSet(std::string_view name) const;
    void SetFloat(std::string_view name, float v);
    float GetFloat(std::string_view name) const;
    // Jumps to a state and starts it from its beginning.
    void Play(std::string_view state);
    const std::string& CurrentState() const { return current_; }
    float StateTime() const { return time_; }
    // Advances by dt seconds (the per-frame call does this with the frame time).
    void Advance(float dt);

    void OnEnable() override;
    void OnUpdate() override;

  private:
    void Enter(const std::string& state);
    void Apply();
    void Raise(const std::string& event);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::string> triggers_;
    std::string current_;
    float time_ = 0;
};

}  // namespace wm
