/*
 * Builds three animator controllers whose states run callbacks that compute position, alpha or
 * draw scale from the state's time. The callbacks keep nothing between calls: each one works out
 * the whole pose from t, so a skipped frame loses nothing. They reach their object through the
 * Animator they are handed, so a controller is not tied to one object.
 */
#include "content/animations.hpp"

#include <cmath>
#include <vector>

#include "platform/math/det_math.hpp"
#include "platform/math/scalar.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_text.hpp"

namespace wm {

namespace {
float SmoothStep(float t) {
    // The clamp lets callers pass times before the start or after the end of a phase, which give
    // exactly 0 or 1.
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}

// Sets the alpha of every UI graphic at and below o, keeping their colours.
void FadeTree(SceneObject* o, float alpha) {
    std::vector<UIGraphic*> gs;
    o->GetComponentsInChildren(gs, true);
    for (UIGraphic* g : gs) {
        Color c = g->GetColor();
        c.a = alpha;
        g->SetColor(c);
    }
}
}  // namespace

std::shared_ptr<const AnimatorController> NoticeController() {
    constexpr float kIn = 0.25f, kHold = 2.2f, kOut = 0.35f;
    constexpr float kShown = -70, kHidden = 60;  // anchored y below the top edge
    auto c = std::make_shared<AnimatorController>();
    c->entry = "Hidden";
    auto place = [](Animator& a, float y, float alpha) {
        if (auto* r = a.object()->GetComponent<UIRect>()) r->SetAnchoredPosition({0, y});
        FadeTree(a.object(), alpha);
    };
    c->states.push_back(
        {"Hidden", 0, false, "", "", [place](Animator& a, float, float) { place(a, kHidden, 0); }});
    c->states.push_back(
        {"Showing", kIn + kHold + kOut, false, "Hidden", "", [place](Animator& a, float t, float) {
             float in = SmoothStep(t / kIn);
             float out = SmoothStep((t - kIn - kHold) / kOut);
             // At t = 0.125 the notice is half in: k = 0.5, y = 60 - 130 * 0.5 = -5, alpha 0.5.
             // During the hold k is 1, and at 2.8 s it is back at 0, which is the Hidden pose, so
             // the change of state shows no jump.
             float k = in * (1 - out);
             place(a, kHidden + (kShown - kHidden) * k, k);
         }});
    c->transitions.push_back({"", "Show", "Showing"});
    return c;
}

std::shared_ptr<const AnimatorController> CameraIdleController() {
    auto c = std::make_shared<AnimatorController>();
    c->entry = "Drift";
    c->states.push_back(
        {"Drift", 40, true, "", "", [](Animator& a, float t, float) {
             // One loop in 40 s: 9 degrees a second.
             Vec3 p = a.object()->Position();
             // Over 40 s the angles reach 360 and 720 degrees, so the loop closes without a jump.
             // x and y are overwritten; only z is kept.
             a.object()->SetPosition({SinDeg(9 * t) * 1.6f, SinDeg(18 * t) * 0.8f, p.z});
         }});
    return c;
}

std::shared_ptr<const AnimatorController> FoodPulseController() {
    auto c = std::make_shared<AnimatorController>();
    c->entry = "Pulse";
    c->states.push_back({"Pulse", 1000, true, "", "", [](Animator& a, float t, float) {
                             float speed = a.GetFloat("StartSpeed");
                             float offset = a.GetFloat("LoopOffset");
                             // The draw scale swings between 0.91 and 1.09. With StartSpeed 1 a
                             // swell takes 1 / 0.35, about 2.9 s. LoopOffset counts in cycles, so
                             // 0.5 puts an item in opposite phase to one at 0.
                             float k = 1 + 0.09f * std::sin(2 * kPi * (t * speed * 0.35f + offset));
                             // The sprite sits on the first child, or below it for corpse pieces.
                             SceneObject* o = a.object();
                             if (o->ChildCount() == 0) return;
                             SceneObject* c0 = o->GetChild(0);
                             if (auto* r = c0->GetComponent<SpriteRenderer>()) r->SetDrawScale(k);
                             if (c0->ChildCount() > 0)
                                 if (auto* r = c0->GetChild(0)->GetComponent<SpriteRenderer>())
                                     r->SetDrawScale(k);
                         }});
    return c;
}

}  // namespace wm
