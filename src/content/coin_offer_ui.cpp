/*
 * Builds the card that trades a video for coins: a title with the reward, the count of videos
 * left, and a button that hands the request to the game controller. Nothing is paid or counted
 * here. The card only reads the controller's saved AdsChance, and a component on it rewrites the
 * line as that number changes.
 */
#include "content/coin_offer_ui.hpp"

#include <string>

#include "content/button_ui.hpp"
#include "content/ui_part.hpp"
#include "meta/game_manager.hpp"
#include "meta/prices.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_text.hpp"

namespace wm {

namespace {

// The allowance line follows the saved count.
class AdsLeftReadout final : public Cloneable<AdsLeftReadout> {
  public:
    Ref<Game_Manager> game;
    Ref<UIText> text;
    // Reads the count again on each update, so code that changes AdsChance need not tell this
    // card.
    void OnUpdate() override {
        const Game_Manager* g = game.get();
        UIText* t = text.get();
        if (g && t) t->SetText(AdsLeftText(g->gameData.AdsChance));
    }
};

}  // namespace

// Zero and negative counts share one wording; only exactly 1 takes the singular.
std::string AdsLeftText(int adsChance) {
    if (adsChance <= 0) return "No videos left today";
    return std::to_string(adsChance) + (adsChance == 1 ? " video" : " videos") + " left today";
}

void BuildCoinOffer(Scene& scene, SceneObject* page, const MenuLook& look, Game_Manager& game) {
    SceneObject* card = scene.CreateObject("CoinOffer", page);
    AddRect(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {360, 150}, {0, 0});
    auto* box = card->AddComponent<UIImage>();
    box->SetSprite(look.art.rounded);
    box->SetSlice(kRoundedBorderPixels, 12);
    box->SetColor({0.16f, 0.2f, 0.28f, 1});
    UIText* title =
        BuildLine(scene, card, "Offer",
                  "Watch a video, get " + std::to_string(Prices::WatchAdCoinReward) + " coins", 17,
                  kMenuTextColor, {340, 26}, {0, -16});
    title->SetBold(true);
    auto* readout = card->AddComponent<AdsLeftReadout>();
    readout->game = &game;
    readout->text = BuildLine(scene, card, "AdsLeft", AdsLeftText(game.gameData.AdsChance), 12,
                              kMenuQuietColor, {340, 18}, {0, -48});
    UIButton* watch = BuildButton(scene, card, look.art, "WatchAdButton", "Watch", kPrimaryButton,
                                  {140, 34}, {0.5f, 0}, {0, 32});
    // The listener keeps a Ref and tests it at the press, so with no controller the press does
    // nothing.
    watch->AddListener([g = Ref<Game_Manager>(&game)] {
        if (Game_Manager* m = g.get()) m->WatchAdToGetCoin();
    });
}

}  // namespace wm
