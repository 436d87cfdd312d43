// The potion bars and the short notice banner.
#include "arena/worm_manager.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/ui_text.hpp"

namespace wm {

void WormManager::ShowPotionNotif(const std::string& text, Color color) {
    SceneObject* notif = PotionNotif.get();
    if (!notif) return;
    if (notif->ChildCount() > 0)
        if (auto* t = notif->GetChild(0)->GetComponent<UIText>()) {
            t->SetText(text);
            t->SetColor(color);
        }
    if (auto* anim = notif->GetComponent<Animator>()) anim->SetTrigger("Show");
}

void WormManager::UsePotion(PotionType) {}

Routine WormManager::HidePotionBar(Ref<SceneObject> bar) {
    (void)bar;
    co_return;
}

}  // namespace wm
