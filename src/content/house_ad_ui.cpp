/*
 * Shows a house advert over the menus for as long as the provider reports one running.
 * BuildHouseAdOverlay lays out a separate canvas with a hidden screen and gives the HouseAdOverlay
 * component references to the parts that change. The component then asks the provider at each
 * update, shows or hides the screen, and refreshes the countdown. The close button and a lost
 * window focus are passed on to the provider, which keeps the advert's state.
 */
#include "content/house_ad_ui.hpp"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/button_ui.hpp"
#include "content/ui_part.hpp"
#include "content/worm_preview_content.hpp"
#include "meta/game_manager.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_modal.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_text.hpp"
#include "services/house_ad_provider.hpp"
#include "worm/worm_preview.hpp"

namespace wm {

namespace {

// Over the menus' canvas.
constexpr int kOverlayCanvasOrder = 20;
constexpr Vec2 kReference{640, 360};
// A skin with more colours than this shows only its first eight.
constexpr int kSwatches = 8;

// Keeps no advert state but the number of the one last presented; the rest is read from the
// provider at each update.
class HouseAdOverlay final : public Cloneable<HouseAdOverlay> {
  public:
    std::shared_ptr<HouseAdProvider> provider;
    Ref<Game_Manager> game;
    Ref<SceneObject> screen;
    Ref<UIText> heading, countdown, skinName;
    std::vector<Ref<UIImage>> swatches;
    Ref<WormPreview> preview;

    void OnUpdate() override {
        if (!provider) return;
        std::optional<HouseAdProvider::Showing> shown = provider->Shown();
        // The provider hears of the lost focus only while an advert is showing. Dropping the local
        // copy hides the screen in this same update.
        if (shown && scene().input().FocusLost()) {
            provider->UserLeft();
            shown.reset();
        }
        SceneObject* s = screen.get();
        if (!s) return;
        if (!shown) {
            if (s->ActiveSelf()) s->SetActive(false);
            return;
        }
        bool rewarded = shown->kind == HouseAdKind::RewardedVideo;
        // The number is compared as well as the visibility, to catch one advert following another
        // with no hidden update in between.
        if (!s->ActiveSelf() || shown->number != presented_) Present(*shown, rewarded);
        if (UIText* c = countdown.get())
            c->SetText(HouseAdCountdownText(rewarded, shown->secondsLeft));
    }

  private:
    // Fills in what stays the same through one advert, so it runs once per advert and not at each
    // update. OnUpdate must have found the screen alive first, as it is used here unchecked.
    void Present(const HouseAdProvider::Showing& shown, bool rewarded) {
        presented_ = shown.number;
        screen->SetActive(true);
        if (UIText* h = heading.get())
            h->SetText(rewarded ? "Watch to the end for your coins" : "A word from Wrigglemoor");
        const Game_Manager* g = game.get();
        if (!g || g->WormSkins.empty()) return;
        // The adverts take the base skins in turn.
        size_t pick = static_cast<size_t>(shown.number - 1) % g->WormSkins.size();
        // With 5 skins, advert 1 shows the first, advert 5 the last and advert 6 the first again.
        const WormSkin& skin = *g->WormSkins[pick];
        if (UIText* n = skinName.get())
            n->SetText("Skin " + std::to_string(pick + 1) + " of " +
                       std::to_string(g->WormSkins.size()) + ": in the shop now");
        for (size_t i = 0; i < swatches.size(); ++i)
            if (UIImage* sw = swatches[i].get()) {
                // The remainder keeps the index in range for swatches past the last colour, which
                // the next line hides: with 3 colours, swatch index 4 reads colour 1 but stays
                // off. The skin needs at least one colour, as their count is the divisor.
                sw->SetColor(skin.Colors[i % skin.Colors.size()]);
                sw->object()->SetActive(i < skin.Colors.size());
            }
        if (WormPreview* p = preview.get()) p->SetSkin(skin);
    }
    int presented_ = 0;
};

}  // namespace

// Rounding up keeps a second on show until it has fully passed: 2.1 reads 3 and 0.2 reads 1. A
// negative time counts as 0.
std::string HouseAdCountdownText(bool rewarded, float secondsLeft) {
    int whole = static_cast<int>(std::ceil(std::max(0.0f, secondsLeft)));
    return (rewarded ? "Reward in " : "Advert ends in ") + std::to_string(whole) + " s";
}

void BuildHouseAdOverlay(Scene& scene, SceneObject* templates, const WormArt& wormArt,
                         const MenuLook& look, Game_Manager& game,
                         std::shared_ptr<HouseAdProvider> provider) {
    SceneObject* root = scene.CreateObject("HouseAdCanvas");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetReferenceResolution(kReference);
    canvas->SetSortingOrder(kOverlayCanvasOrder);
    // The component sits on the canvas root and not on the screen it hides, so it keeps updating
    // while the screen is inactive.
    auto* overlay = root->AddComponent<HouseAdOverlay>();

    SceneObject* screen = scene.CreateObject("HouseAd", root);
    AddFillRect(screen);
    auto* shade = screen->AddComponent<UIImage>();
    shade->SetSprite(look.art.white);
    shade->SetColor({0.02f, 0.04f, 0.08f, 0.96f});
    // Nothing under the advert takes input while it runs.
    screen->AddComponent<UIModal>();

    SceneObject* panel = BuildPanel(scene, screen, look, {420, 270}, "Wrigglemoor skins");
    overlay->heading =
        BuildLine(scene, panel, "Heading", "", 12, kMenuHeadingColor, {380, 18}, {0, -40});
    overlay->skinName =
        BuildLine(scene, panel, "SkinName", "", 13, kMenuTextColor, {380, 20}, {0, -60});

    // The skin's colours as a row of swatches over a waving worm that wears it.
    SceneObject* card = scene.CreateObject("SkinCard", panel);
    AddRect(card, {0.5f, 1}, {0.5f, 1}, {380, 130}, {0, -84});
    auto* box = card->AddComponent<UIImage>();
    box->SetSprite(look.art.cell);
    box->SetSlice(kCellBorderPixels, 10);
    constexpr float kSwatch = 22, kGap = 6;
    for (int i = 0; i < kSwatches; ++i) {
        SceneObject* sw = scene.CreateObject("Swatch", card);
        // Centres the row on the card: the centres are 28 units apart and run from -98 to 98.
        float x = (static_cast<float>(i) - (kSwatches - 1) / 2.0f) * (kSwatch + kGap);
        AddRect(sw, {0.5f, 1}, {0.5f, 1}, {kSwatch, kSwatch}, {x, -10});
        auto* img = sw->AddComponent<UIImage>();
        img->SetSprite(look.art.rounded);
        overlay->swatches.emplace_back(img);
    }
    WormPreviewPlace place;
    place.anchor = {0.5f, 0};
    place.position = {0, 44};
    place.size = {320, 70};
    place.bodyWidth = 24;
    // One branch is a temporary, so the expression gives a new WormSkin by value, and the
    // reference keeps it alive to the end of the function. With no skins the preview starts with a
    // default one.
    const WormSkin& first = game.WormSkins.empty() ? WormSkin() : *game.WormSkins.front();
    overlay->preview = BuildWormPreview(scene, card, templates, wormArt, first, place);

    overlay->countdown =
        BuildLine(scene, panel, "Countdown", "", 16, kMenuTextColor, {200, 24}, {-70, -226});
    UIButton* close = BuildButton(scene, panel, look.art, "CloseAdButton", "Close",
                                  kSecondaryButton, {110, 30}, {0.5f, 0}, {120, 26});
    // The button must not keep the provider alive; the overlay's shared pointer does that. The
    // weak pointer has to be taken before the move below empties `provider`.
    std::weak_ptr<HouseAdProvider> weak = provider;
    close->AddListener([weak] {
        if (auto p = weak.lock()) p->Close();
    });

    overlay->provider = std::move(provider);
    overlay->game = &game;
    overlay->screen = screen;
    screen->SetActive(false);
}

}  // namespace wm
