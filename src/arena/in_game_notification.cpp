/*
 * Fills the banner with the look of the requested kind and fires its opening trigger. The current
 * kind acts as a lock against repeats of itself, while a different kind replaces the banner's
 * content at once.
 */
#include "arena/in_game_notification.hpp"

#include "platform/scene/scene_object.hpp"

namespace wm {

void InGameNotification::Show(NotificationType NotifType) {
    Animator* anim = Anim.get();
    // An inactive banner must not take the lock: no closing event would come from it to release
    // the kind.
    if (!anim || !anim->object()->ActiveInHierarchy() || NotifType == CurrentNotifType) return;
    const NotificationInfo* info = NotifType == NotificationType::Kill   ? &KillNotif
                                   : NotifType == NotificationType::Rank ? &RankNotif
                                   : NotifType == NotificationType::Coin ? &CoinNotif
                                   : NotifType == NotificationType::MissionCompleted
                                       ? &MissionCompleteNotif
                                       : nullptr;
    if (info) {
        if (UIText* text = Info.get()) {
            text->SetText(info->Info);
            text->SetColor(info->TextColor);
        }
        if (UIImage* bg = NotifBG.get()) bg->SetColor(info->BackgroundColor);
    }
    CurrentNotifType = NotifType;
    anim->SetTrigger(kOpenTrigger);
}

// Releases the lock without touching the animation or the text.
void InGameNotification::Hide() { CurrentNotifType = NotificationType::None; }

void InGameNotification::OnAnimationEvent(const std::string& name) {
    if (name == kClosedEvent) Hide();
}

}  // namespace wm
