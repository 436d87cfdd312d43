/*
 * Runs a state machine whose states pose the object from the time spent in them. Enabling, a new
 * controller, triggers and Play all lead to Enter, which restarts the state's clock and poses at
 * once. Advance takes at most one trigger transition, adds the time, then loops, holds or leaves
 * the state. The controller is const and may be shared, so the current state, time, triggers and
 * floats are kept in the animator.
 */
#include "platform/ui/animator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"

namespace wm {

const AnimatorState* AnimatorController::Find(std::string_view name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    controller_ = std::move(c);
    if (controller_ && IsActiveAndEnabled()) Enter(controller_->entry);
}

void Animator::SetTrigger(std::string_view name) {
    // Stored once however often it is set, and kept until a transition uses it or ResetTrigger
    // drops it.
    if (!TriggerSet(name)) triggers_.emplace_back(name);
    // A trigger that leads somewhere from here acts at once, as the next update would.
    if (IsActiveAndEnabled()) Advance(0);
}

void Animator::ResetTrigger(std::string_view name) {
    triggers_.erase(std::remove(triggers_.begin(), triggers_.end(), name), triggers_.end());
}

bool Animator::TriggerSet(std::string_view name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

void Animator::SetFloat(std::string_view name, float v) {
    for (auto& [n, x] : floats_)
        if (n == name) {
            x = v;
            return;
        }
    floats_.emplace_back(std::string(name), v);
}

float Animator::GetFloat(std::string_view name) const {
    for (const auto& [n, x] : floats_)
        if (n == name) return x;
    return 0;
}

void Animator::Play(std::string_view state) { Enter(std::string(state)); }

void Animator::Enter(const std::string& state) {
    current_ = state;
    time_ = 0;
    Apply();
}

void Animator::Apply() {
    if (!controller_) return;
    const AnimatorState* s = controller_->Find(current_);
    if (!s || !s->apply) return;
    float frac = s->duration > 0 ? std::min(1.0f, time_ / s->duration) : 0.0f;
    s->apply(*this, time_, frac);
}

void Animator::Raise(const std::string& event) {
    if (event.empty()) return;
    std::vector<Behaviour*> bs;
    object()->GetComponents(bs);
    for (Behaviour* b : bs)
        if (b->Enabled()) b->OnAnimationEvent(event);
}

void Animator::Advance(float dt) {
    if (!controller_) return;
    // Triggers first: the first transition from this state whose trigger is set wins.
    for (const auto& t : controller_->transitions) {
        if ((!t.from.empty() && t.from != current_) || !TriggerSet(t.trigger)) continue;
        ResetTrigger(t.trigger);
        Enter(t.to);
        break;
    }
    time_ += dt;
    const AnimatorState* s = controller_->Find(current_);
    if (s && s->duration > 0 && time_ >= s->duration) {
        if (s->loop) {
            // Keeps the overshoot so that the loop does not drift: at 2.3 of a 2 second state it
            // goes on from 0.3.
            time_ = std::fmod(time_, s->duration);
        } else {
            // Copied first, because the pose callback gets this animator and could replace the
            // controller that owns s.
            std::string next = s->next, event = s->endEvent;
            // Shows the exact end, fraction 1, even when a long frame overshoots. The time left
            // over is dropped, and the next state starts from 0.
            time_ = s->duration;
            Apply();
            if (!next.empty()) Enter(next);
            // Raised after Enter, so behaviours that receive it already see the next state as
            // current.
            Raise(event);
            return;
        }
    }
    Apply();
}

void Animator::OnEnable() {
    if (controller_) Enter(controller_->entry);
}

void Animator::OnUpdate() { Advance(scene().time().DeltaTime()); }

}  // namespace wm
