#include "content/shop_ui.hpp"

#include <string>

#include "content/button_ui.hpp"
#include "content/coin_offer_ui.hpp"
#include "content/ui_part.hpp"
#include "meta/game_manager.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_text.hpp"

namespace wm {

namespace {

constexpr Vec2 kPanelSize{600, 330};
constexpr float kTabWidth = 92, kTabHeight = 26, kTabGap = 4;
constexpr Vec2 kPageSize{576, 226};

// The shop's balance shows what the main menu's readout shows.
class CoinMirror final : public Cloneable<CoinMirror> {
  public:
    Ref<Game_Manager> game;
    Ref<UIText> text;
    void OnUpdate() override {
        const Game_Manager* g = game.get();
        UIText* t = text.get();
        if (g && t && g->CoinInfo) t->SetText(g->CoinInfo->Text());
    }
};

SceneObject* BuildPage(Scene& scene, SceneObject* area, const MenuLook& look, const char* name) {
    SceneObject* page = scene.CreateObject(name, area);
    AddRect(page, {0.5f, 1}, {0.5f, 1}, kPageSize, {0, -kTabHeight - 8});
    auto* box = page->AddComponent<UIImage>();
    box->SetSprite(look.art.cell);
    box->SetSlice(kCellBorderPixels, 10);
    page->SetActive(false);
    return page;
}

}  // namespace

void BuildShopFrame(Scene& scene, SceneObject* canvas, const MenuLook& look, Game_Manager& game) {
    SceneObject* menu = BuildMenuRoot(scene, canvas, "ShopMenu", look.backdrop);
    game.ShopMenu = menu;
    SceneObject* panel = BuildPanel(scene, menu, look, kPanelSize, "Shop");

    UIButton* back = BuildButton(scene, panel, look.art, "BackButton", "Back", kSecondaryButton,
                                 {76, 28}, {0, 1}, {52, -24});
    back->AddListener([g = Ref<Game_Manager>(&game)] {
        if (Game_Manager* m = g.get()) m->OpenMenu(m->MainMenu.get());
    });
    UIText* coins = BuildChip(scene, panel, look, "Coins", "COINS", {1, 1}, {100, 38}, {-12, -8});
    auto* mirror = menu->AddComponent<CoinMirror>();
    mirror->game = &game;
    mirror->text = coins;

    SceneObject* area = scene.CreateObject("ShopChildMenu", panel);
    AddRect(area, {0.5f, 1}, {0.5f, 1}, {kPanelSize.x - 24, kPanelSize.y - 58}, {0, -52});
    game.ShopChildMenu = area;
    SceneObject* tabs = scene.CreateObject("Tabs", area);
    AddRect(tabs, {0.5f, 1}, {0.5f, 1}, {kPanelSize.x - 24, kTabHeight}, {0, 0});
    const char* labels[] = {"Skins", "Faces", "Colours", "Backgrounds", "Foods", "Coins"};
    constexpr int kTabs = 6;
    for (int i = 0; i < kTabs; ++i) {
        float x = (static_cast<float>(i) - (kTabs - 1) / 2.0f) * (kTabWidth + kTabGap);
        BuildButton(scene, tabs, look.art, std::string(labels[i]) + "Tab", labels[i],
                    kSecondaryButton, {kTabWidth, kTabHeight}, {0.5f, 0.5f}, {x, 0});
    }
    game.SkinsMenu = BuildPage(scene, area, look, "SkinsMenu");
    game.FaceMenu = BuildPage(scene, area, look, "FaceMenu");
    game.ColorizerMenu = BuildPage(scene, area, look, "ColorizerMenu");
    game.BackgroundMenu = BuildPage(scene, area, look, "BackgroundMenu");
    game.FoodMenu = BuildPage(scene, area, look, "FoodMenu");
    game.CoinMenu = BuildPage(scene, area, look, "CoinMenu");
    BuildCoinOffer(scene, game.CoinMenu.get(), look, game);
    // The shop opens on its first tab.
    game.SkinsMenu->SetActive(true);
}

}  // namespace wm
