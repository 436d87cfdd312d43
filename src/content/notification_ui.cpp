/*
 * Builds the notice banner and the animator states that scale it. The trigger enters Open, whose
 * pose function turns the elapsed time into a scale; when its length has run out, the animator
 * returns to Closed and raises the closing event. The InGameNotification on the same object
 * receives the animator, the text, the background and the look of each notice.
 */
#include "content/notification_ui.hpp"

#include <string>

#include "arena/in_game_notification.hpp"
#include "content/ui_part.hpp"
#include "meta/prices.hpp"
#include "platform/math/scalar.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"

namespace wm {

namespace {
// Seconds. Their sum, 2.22, is the length of the Open state, so a change here moves the pose's
// phases and the state's end together.
constexpr float kOpen = 0.2f, kHold = 1.8f, kClose = 0.22f;

// Overshoots a little before settling at 1: the banner pops.
float EaseOutBack(float t) {
    t = Clamp01(t);
    constexpr float c = 1.7f;
    float u = t - 1;
    // Gives 0 at t = 0 and 1 at t = 1, with a peak of about 1.1 near t = 0.58.
    return 1 + (c + 1) * u * u * u + c * u * u;
}

// The height follows `k` past 1, while the width is clamped and only goes from 0.85 to 1. At k = 0
// the banner has no height, which is how Closed hides it without deactivating it.
void SetBannerScale(Animator& a, float k) {
    // Flat in height first, so it opens like a label unrolling rather than growing.
    a.object()->SetLocalScale({0.85f + 0.15f * Clamp01(k), k, 1});
}
}  // namespace

std::shared_ptr<const AnimatorController> NotificationController() {
    auto c = std::make_shared<AnimatorController>();
    c->entry = "Closed";
    c->states.push_back(
        {"Closed", 0, false, "", "", [](Animator& a, float, float) { SetBannerScale(a, 0); }});
    c->states.push_back({"Open", kOpen + kHold + kClose, false, "Closed",
                         InGameNotification::kClosedEvent, [](Animator& a, float t, float) {
                             // At 0.1 seconds the scale is already about 1.09, from 0.2 to 2.0 it
                             // rests at 1, and at 2.11, halfway through closing, it is 0.5.
                             float k = t < kOpen ? EaseOutBack(t / kOpen)
                                       : t < kOpen + kHold
                                           ? 1.0f
                                           : 1 - Clamp01((t - kOpen - kHold) / kClose);
                             SetBannerScale(a, k);
                         }});
    c->transitions.push_back({"", InGameNotification::kOpenTrigger, "Open"});
    return c;
}

InGameNotification* BuildNotificationBanner(Scene& scene, SceneObject* parent, const MenuArt& art) {
    SceneObject* banner = scene.CreateObject("Notification", parent);
    // Hung from the top centre but with its pivot in its own middle, so scaling opens it evenly
    // upwards and downwards.
    AddRect(banner, {0.5f, 1}, {0.5f, 0.5f}, {236, 28}, {0, -84});
    auto* bg = banner->AddComponent<UIImage>();
    bg->SetSprite(art.rounded);
    bg->SetSlice(kRoundedBorderPixels, 12);
    // The banner lies over a running match, so it must not catch touches meant for what is beneath
    // it.
    bg->SetRaycastTarget(false);
    SceneObject* text = scene.CreateObject("Info", banner);
    AddFillRect(text, 4);
    UIText* info = AddText(text, "", 13, Color::White(), TextAlign::MiddleCenter, true);

    auto* anim = banner->AddComponent<Animator>();
    anim->SetController(NotificationController());
    // The banner's own behaviour sits beside its animator, which raises the closing event.
    auto* n = banner->AddComponent<InGameNotification>();
    n->Anim = anim;
    n->Info = info;
    n->NotifBG = bg;
    n->KillNotif = {"Worm down! +1 kill", {0.8f, 0.2f, 0.3f, 0.94f}, Color::White()};
    n->RankNotif = {"You made the top ten!", {0.22f, 0.59f, 0.56f, 0.94f}, Color::White()};
    // The amount is read from Prices, so the notice follows a change to the coin award.
    n->CoinNotif = {"+" + std::to_string(Prices::CoinAddCount) + " coins",
                    {0.98f, 0.8f, 0.26f, 0.94f},
                    {0.2f, 0.12f, 0.02f, 1}};
    n->MissionCompleteNotif = {"Mission completed!", {0.3f, 0.68f, 0.34f, 0.94f}, Color::White()};
    return n;
}

}  // namespace wm
