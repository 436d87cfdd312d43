// The player's side of the potions: a bar per running potion (it drains in the arena step)
// and the short notice banner.
#include "arena/worm_manager.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/ui_text.hpp"

namespace wm {

namespace {

// Seconds the bar's closing animation is given before it goes to the hidden holder.
constexpr float kBarCloseSeconds = 0.33333334f;

struct BarRow {
    Ref<SceneObject>* bar = nullptr;
    float* fraction = nullptr;
    bool* running = nullptr;
    const char* notice = nullptr;
};

// The bar, its state and its notice for a potion kind; none for a kind without a bar.
BarRow RowOf(PotionBars& b, PotionType type) {
    switch (type) {
        case PotionType::MagnetFood:
            return {&b.MagnetFoodBar, &b.TMagnetFood, &b.BMagnetFood, "Magnet Collect Activated"};
        case PotionType::SpeedBoost:
            return {&b.SpeedBoostBar, &b.TSpeedBoost, &b.BSpeedBoost, "Speed Boost Activated"};
        case PotionType::ZoomOut:
            return {&b.ZoomOutBar, &b.TZoomOut, &b.BZoomOut, "Zoom Out Activated"};
        case PotionType::MultiplyPoint:
            return {&b.MultiplyPointBar, &b.TMultiplyPoint, &b.BMultiplyPoint,
                    "Multiply Points Activated"};
        case PotionType::Shield:
            break;
    }
    return {};
}

// Whether the bar's potion is running (again).
bool Running(const PotionBars& b, const SceneObject* bar) {
    return (b.BMagnetFood && b.MagnetFoodBar == bar) || (b.BSpeedBoost && b.SpeedBoostBar == bar) ||
           (b.BZoomOut && b.ZoomOutBar == bar) || (b.BMultiplyPoint && b.MultiplyPointBar == bar);
}

SceneObject* Holder(const PotionBars& b, int index) {
    SceneObject* panel = b.PotionPanel.get();
    return panel && panel->ChildCount() > index ? panel->GetChild(index) : nullptr;
}

}  // namespace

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

void WormManager::UsePotion(PotionType type) {
    const BarRow row = RowOf(potionBars, type);
    if (!row.bar) return;
    if (SceneObject* bar = row.bar->get())
        if (SceneObject* shown = Holder(potionBars, 0)) bar->SetParent(shown, false);
    *row.fraction = 1;
    *row.running = true;
    ShowPotionNotif(row.notice, Color::White());
}

Routine WormManager::HidePotionBar(Ref<SceneObject> bar) {
    if (!bar) co_return;
    if (bar->ActiveInHierarchy()) {
        if (auto* anim = bar->GetComponent<Animator>()) anim->SetTrigger("Close");
        co_await WaitSeconds{kBarCloseSeconds};
        if (!bar) co_return;
        // The same potion was eaten again while its bar closed: the bar shows its new run.
        if (Running(potionBars, bar.get())) {
            if (auto* anim = bar->GetComponent<Animator>()) anim->SetTrigger("Open");
            co_return;
        }
    }
    if (SceneObject* hidden = Holder(potionBars, 1)) bar->SetParent(hidden, false);
}

}  // namespace wm
