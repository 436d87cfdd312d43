/*
 * Turns one script action per call of Step into injected input, a look at the scene, a picture or
 * a request to quit. next_ is the current action and spent_ the calls it has used; Advance moves
 * to the next action and clears the count, while Fail leaves both as they are and asks the app to
 * quit. Step does nothing once the script is done or has failed, so it may go on being called each
 * frame. Finish belongs after the run and turns a script cut short into an error too.
 */
#include "program/ui_script_runner.hpp"

#include <functional>
#include <utility>
#include <vector>

#include "platform/app/app.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_pointer.hpp"
#include "platform/ui/ui_rect.hpp"

namespace wm {

namespace {

// Goes depth first and gives up at an inactive object, so nothing below a hidden parent counts as
// shown.
bool AnyShownNamed(const SceneObject* o, const std::string& name) {
    if (!o->ActiveInHierarchy()) return false;
    if (o->Name() == name) return true;
    for (const SceneObject* c : o->Children())
        if (AnyShownNamed(c, name)) return true;
    return false;
}

}  // namespace

UiScriptRunner::UiScriptRunner(App& app, UiScript script) : app_(app), script_(std::move(script)) {}

void UiScriptRunner::Advance() {
    ++next_;
    spent_ = 0;
}

// The callers return after this without calling Advance, so next_ stays on the action that failed.
void UiScriptRunner::Fail(const UiAction& a, const std::string& why) {
    error_ = "line " + std::to_string(a.line) + ": " + why;
    WM_LOG_ERROR("--ui-script %s %s", script_.source.c_str(), error_.c_str());
    failed_ = true;
    app_.RequestQuit();
}

bool UiScriptRunner::Shown(const std::string& name) const {
    for (const SceneObject* root : app_.scene().Roots())
        if (AnyShownNamed(root, name)) return true;
    return false;
}

// A click where the player would make it: the pointer to the button's middle, the left button
// down and up, so the button hears it as it hears the mouse.
bool UiScriptRunner::Press(const UiAction& a) {
    // The name and the active state are tested apart so that each failure gets its own message.
    // With two buttons of one name, one of them hidden, shown holds one and the press goes ahead;
    // with both shown it fails rather than pick one.
    std::vector<UIButton*> all;
    app_.scene().FindAll(all, true);
    std::vector<UIButton*> shown;
    bool named = false;
    for (UIButton* b : all) {
        if (b->object()->Name() != a.text) continue;
        named = true;
        if (b->IsActiveAndEnabled()) shown.push_back(b);
    }
    const std::string quoted = "'" + a.text + "'";
    if (!named) {
        Fail(a, "no button named " + quoted);
        return false;
    }
    if (shown.empty()) {
        Fail(a, "button " + quoted + " is not shown");
        return false;
    }
    if (shown.size() > 1) {
        Fail(a, std::to_string(shown.size()) + " shown buttons are named " + quoted);
        return false;
    }
    UIButton* button = shown.front();
    auto* rect = button->object()->GetComponent<UIRect>();
    // rect may be null here, so it is tested before the dereference below.
    if (!button->Interactable() || !rect) {
        Fail(a, "button " + quoted + (rect ? " is switched off" : " has no place on the screen"));
        return false;
    }
    Input& in = app_.input();
    in.InjectMouseMove(LaidOutScreenRect(*rect).Center());
    in.InjectMouseButton(MouseButton::Left, true);
    in.InjectMouseButton(MouseButton::Left, false);
    return true;
}

void UiScriptRunner::Step() {
    if (failed_ || Done()) return;
    const UiAction& a = script_.actions[next_];
    // Counted before the action runs, so the first frame is already 1: a wait of 3 advances on its
    // third call, and a wait of 0 still takes one.
    ++spent_;
    Input& in = app_.input();
    switch (a.kind) {
        case UiAction::Kind::Press:
            // On false, Press has already called Fail, so there is nothing left to report.
            if (Press(a)) Advance();
            return;
        case UiAction::Kind::Type:
            in.InjectText(a.text);
            Advance();
            return;
        case UiAction::Kind::Key:
            in.InjectKey(a.key, true);
            in.InjectKey(a.key, false);
            Advance();
            return;
        case UiAction::Kind::Wait:
            if (spent_ >= a.frames) Advance();
            return;
        case UiAction::Kind::WaitFor:
            // Looked at before the limit is tested, so an object that appears on the last allowed
            // frame still counts.
            if (Shown(a.text))
                Advance();
            else if (spent_ >= a.frames)
                Fail(a,
                     "'" + a.text + "' not shown within " + std::to_string(a.frames) + " frames");
            return;
        case UiAction::Kind::WaitGone:
            // A name that no object bears passes at once, since Shown is false for it too.
            if (!Shown(a.text))
                Advance();
            else if (spent_ >= a.frames)
                Fail(a,
                     "'" + a.text + "' still shown after " + std::to_string(a.frames) + " frames");
            return;
        case UiAction::Kind::FocusLost:
            in.InjectFocusLost();
            Advance();
            return;
        case UiAction::Kind::Screenshot:
            if (app_.SavePicture(a.text))
                Advance();
            else
                Fail(a, "screenshot " + a.text + " not written");
            return;
        case UiAction::Kind::Quit:
            // Advancing first lets Finish succeed when this is the last action; with actions after
            // it, Finish names the first of those.
            Advance();
            app_.RequestQuit();
            return;
    }
}

bool UiScriptRunner::Finish() {
    if (failed_) return false;
    if (Done()) return true;
    // Not being done means next_ is below the size, so the index is valid.
    error_ = "line " + std::to_string(script_.actions[next_].line) +
             ": the run ended before this line was done";
    WM_LOG_ERROR("--ui-script %s %s", script_.source.c_str(), error_.c_str());
    return false;
}

}  // namespace wm
