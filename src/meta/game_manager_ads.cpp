// Coins for rewarded adverts: the coin tab's button, the waiting dialog's cancel and the
// reward's bookkeeping.
#include "meta/game_manager.hpp"
#include "services/advertisment.hpp"

namespace wm {

void Game_Manager::WatchAdToGetCoin() {
    if (gameData.AdsChance <= 0) {
        OpenMenu(AdMenu_Maximum.get());
        return;
    }
    Advertisment* ads = ADManager.get();
    if (!ads) return;
    ads->RequestRewardBasedVideo();
    OpenMenu(AdMenu_Loading.get());
    // A video already loaded is shown at once; otherwise this only logs that none is there
    // yet, and the loaded listener below shows it when it comes.
    if (ads->RewardedVideoAdReady) ads->ShowRewardedVideoAds();

    Ref<Game_Manager> self(this);
    Ref<Advertisment> adapter(ads);
    ads->AdsLoadedEvents.Add([adapter] {
        if (Advertisment* a = adapter.get()) a->ShowRewardedVideoAds();
    });
    auto endWith = [self, adapter](Ref<SceneObject> Game_Manager::*dialog) {
        return [self, adapter, dialog] {
            Game_Manager* g = self.get();
            if (g) g->OpenMenu((g->*dialog).get());
            if (Advertisment* a = adapter.get()) a->ClearAllEvent();
        };
    };
    ads->AdsClosedEvents.Add(endWith(&Game_Manager::AdMenu_Closed));
    ads->AdsFailedToLoadEvents.Add(endWith(&Game_Manager::AdMenu_Failed));
    ads->AdsRewardedEvents.Add([self, adapter] {
        Game_Manager* g = self.get();
        if (!g) return;
        g->AddCoin(g->priceData ? g->priceData->WatchAdCoinReward : Prices::WatchAdCoinReward);
        g->OpenMenu(g->AdMenu_Rewarded.get());
        if (Advertisment* a = adapter.get()) a->ClearAllEvent();
        g->RewardCoinUsed();
    });
}

void Game_Manager::RewardCoinUsed() {
    gameData.AdsChance -= 1;
    gameData.SaveData(*Store);
    CallRewardSound = true;
}

void Game_Manager::CancelWatchAd() {
    if (Advertisment* ads = ADManager.get()) ads->ClearAllEvent();
    OpenMenu(ShopMenu.get());
}

}  // namespace wm
