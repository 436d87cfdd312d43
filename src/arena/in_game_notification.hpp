#pragma once
// The match's notice banner: a kill, the entry into the top ten, a coin. Each kind has its own
// text and colours; a notice of the kind already showing is dropped, not queued, until the
// banner's closing animation ends (its "Hide" event) and the banner is free again.
#include <string>

#include "platform/math/color.hpp"
#include "platform/scene/component.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"
#include "worm/worm_arena.hpp"

namespace wm {

// The look and text of one kind of notice.
struct NotificationInfo {
    std::string Info;
    Color BackgroundColor = Color::White();
    Color TextColor = Color::White();
};

class InGameNotification final : public Cloneable<InGameNotification> {
  public:
    // The event the banner's animation raises once it has closed.
    static constexpr const char* kClosedEvent = "Hide";
    // The trigger that opens the banner.
    static constexpr const char* kOpenTrigger = "Open";

    NotificationType CurrentNotifType = NotificationType::None;
    NotificationInfo KillNotif, RankNotif, CoinNotif, MissionCompleteNotif;
    Ref<Animator> Anim;
    Ref<UIText> Info;
    Ref<UIImage> NotifBG;

    void Show(NotificationType NotifType);
    void Hide();

    void OnAnimationEvent(const std::string& name) override;
    // A banner switched off (its menu closed) while showing never sees its closing
    // animation end; it is free again when it comes back.
    void OnDisable() override { Hide(); }
};

}  // namespace wm
