// The end of the player's match: the results screen and the coins collected.
#include <cmath>
#include <string>

#include "arena/worm_manager.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/ui_text.hpp"
#include "worm/worm.hpp"

namespace wm {

namespace {

void SetText(const Ref<UIText>& t, const std::string& s) {
    if (UIText* text = t.get()) text->SetText(s);
}

}  // namespace

const char* const WormManager::kCollectedCoinHeading =
    "<size=10><color=#39968EFF>Collected Coin:</color></size>\n";
const char* const WormManager::kEstimatedTimeHeading =
    "<size=10><color=#39968EFF>Estimated Time:</color></size>\n";

std::string WormManager::EstimatedTimeText(float seconds) {
    // Rounded to the millisecond as the time reads: the product is taken in the clock's own
    // precision, so 0.9995 s (held as a float a hair below it) makes a whole second.
    long long ms = std::llround(seconds * 1000.0f);
    long long s = ms / 1000;
    long long days = s / 86400, hours = s / 3600 % 24, minutes = s / 60 % 60, secs = s % 60;
    std::string out = kEstimatedTimeHeading;
    if (days > 0) out += std::to_string(days) + "d, ";
    if (hours > 0) out += std::to_string(hours) + "h, ";
    if (minutes > 0) out += std::to_string(minutes) + "m, ";
    if (secs > 0) out += std::to_string(secs) + "s";
    return out;
}

void WormManager::GameOver(Worm* w) {
    if (!w || w != Player.get()) return;
    MatchResults results;
    results.Kills = std::to_string(w->KillCount);
    SetText(GO_KillText, results.Kills);
    results.Rank = std::to_string(leaderboard.LatestPlayerRank);
    SetText(GO_RankText, results.Rank);
    results.Length = GetLengthString(w->Length);
    SetText(GO_LengthText, results.Length);
    InactiveWormTick = 0;
    latestPoint = GetLengthString(w->Length);
    PlayWoohooSound();
    if (MatchHost* host = GManager.get()) host->OpenMatchMenu(MatchMenu::GameOver);
    potionBars.TMagnetFood = potionBars.TSpeedBoost = potionBars.TZoomOut =
        potionBars.TMultiplyPoint = 0;
    potionBars.BMagnetFood = potionBars.BSpeedBoost = potionBars.BZoomOut =
        potionBars.BMultiplyPoint = false;
    results.CollectedCoin = kCollectedCoinHeading + std::to_string(CollectedCoinCount);
    SetText(GO_CollectedCoin, results.CollectedCoin);
    results.EstimatedTime = EstimatedTimeText(EstimatedTime);
    SetText(GO_EstTimeText, results.EstimatedTime);
    for (const Ref<SceneObject>* bar : {&potionBars.MagnetFoodBar, &potionBars.ZoomOutBar,
                                        &potionBars.SpeedBoostBar, &potionBars.MultiplyPointBar})
        scene().routines().Start(this, HidePotionBar(*bar));

    // Kept for whoever reports on the run, through the restarts that follow.
    results.MatchesEnded = lastResults.MatchesEnded + 1;
    lastResults = results;
}

void WormManager::PlayerAddCoin(Worm* p) {
    MatchHost* host = GManager.get();
    if (!p || p != Player.get() || !host) return;
    int reward = host->CoinAddCount();
    host->AddCoin(reward);
    CollectedCoinCount += reward;
}

void WormManager::SharePoint() {
    if (MatchHost* host = GManager.get()) host->SharePoint(latestPoint);
}

}  // namespace wm
