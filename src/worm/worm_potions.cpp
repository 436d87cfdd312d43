// Timed potion powers of a worm: a food magnet, a speed boost, a wider view (the player's
// only) and multiplied points. Each lasts the arena's potion duration, counted down by the
// smoothed frame time of the worm's active frames; the player's bars and notice are the
// arena's.
#include "platform/math/scalar.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"
#include "worm/worm.hpp"

namespace wm {

namespace {

constexpr float kSpeedBoostStart = 2;    // the factor until the worm's next active frame
constexpr float kSpeedBoostFade = 0.5f;  // the extra speed the boost keeps until its last second

// Counts one potion's clock down; the power goes off once its time is used up.
void CountDown(bool& on, float& timeLeft, float dt) {
    if (!on) return;
    timeLeft -= dt;
    if (timeLeft <= 0) on = false;
}

}  // namespace

std::vector<std::string> WormPotions::ActiveNames() const {
    std::vector<std::string> names;
    if (MagnetFood) names.emplace_back("MagnetFood");
    if (SpeedBoost) names.emplace_back("SpeedBoost");
    if (ZoomOut) names.emplace_back("ZoomOut");
    if (MultiplyPoint) names.emplace_back("MultiplyPoint");
    return names;
}

void Worm::SetPotion_MagnetFood() {
    potions.MagnetFood = true;
    potions.TMagnetFood = WManager ? WManager->GetPotionDuration() : 0;
    if (!isAI && WManager) WManager->UsePotion(PotionType::MagnetFood);
}

void Worm::SetPotion_SpeedBoost() {
    potions.SpeedBoost = true;
    potions.TSpeedBoost = WManager ? WManager->GetPotionDuration() : 0;
    potions.SpeedPotionValue = kSpeedBoostStart;
    if (!isAI && WManager) WManager->UsePotion(PotionType::SpeedBoost);
}

void Worm::SetPotion_ZoomOut() {
    // Rivals have no camera to widen.
    if (isAI || !WManager) return;
    WManager->StartPlayerZoomOut();
    potions.ZoomOut = true;
    potions.TZoomOut = WManager->GetPotionDuration();
    WManager->UsePotion(PotionType::ZoomOut);
}

void Worm::SetPotion_MultiplyPoint() {
    potions.MultiplyPoint = true;
    potions.TMultiplyPoint = WManager ? WManager->GetPotionDuration() : 0;
    if (!isAI && WManager) WManager->UsePotion(PotionType::MultiplyPoint);
}

void Worm::ControlPotions() {
    const float s = scene().time().SmoothDeltaTime();
    CountDown(potions.MagnetFood, potions.TMagnetFood, s);

    if (potions.ZoomOut) {
        CountDown(potions.ZoomOut, potions.TZoomOut, s);
        if (!potions.ZoomOut && WManager) WManager->EndPlayerZoomOut();
    }

    if (potions.SpeedBoost) {
        // The value is set before the boost goes off, so its last frame leaves exactly 1.
        potions.TSpeedBoost -= s;
        potions.SpeedPotionValue = Clamp(potions.TSpeedBoost, 0.0f, 1.0f) * kSpeedBoostFade + 1;
        if (potions.TSpeedBoost <= 0) potions.SpeedBoost = false;
    }

    CountDown(potions.MultiplyPoint, potions.TMultiplyPoint, s);
}

}  // namespace wm
