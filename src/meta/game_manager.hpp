#pragma once
// The application controller: owns the run's saved records and the shop's skin list, starts
// and ends matches and switches the menus.
#include <memory>
#include <string>
#include <vector>

#include "arena/match_host.hpp"
#include "meta/prices.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/scene_object.hpp"
#include "worm/worm_skin.hpp"

namespace wm {

class WormManager;
class FoodManager;
struct FoodTheme;

class Game_Manager final : public Cloneable<Game_Manager, MatchHost> {
  public:
    // The shop's base skins; rivals wear these (entry 0 is the plain default look).
    std::vector<std::shared_ptr<WormSkin>> WormSkins;
    // The player's look and name as saved.
    std::shared_ptr<WormSkin> PlayerSkin = std::make_shared<WormSkin>();
    std::string PlayerName = "You";
    std::vector<std::shared_ptr<FoodTheme>> FoodThemes;
    int CurrentFoodType = 0;
    Ref<WormManager> WManager;
    Ref<FoodManager> FManager;
    // Menus: full-screen panels, one shown at a time: the main menu, the match's overlay and
    // the results.
    Ref<SceneObject> InGameMenu, MainMenu, GameOverMenu;
    // A match is in progress (from PlayGame to ExitGame).
    bool Played = false;

    // The start sequence on the controller's first frame.
    void OnStart() override;
    bool Started() const { return started_; }
    void PlayGame() override;
    void ExitGame(bool toMainMenu) override;
    // Hides every menu, then shows `menu`.
    void OpenMenu(SceneObject* menu);
    // The main menu was the last menu opened.
    bool InMainMenu() const { return inMainMenu_; }
    // An interface element that catches the pointer lies under the mouse or a finger.
    bool isPointerOverUI() const;

    // --- what the arena asks of the controller ---
    const std::vector<std::shared_ptr<WormSkin>>& RivalSkins() const override { return WormSkins; }
    const std::shared_ptr<WormSkin>& SavedPlayerSkin() const override { return PlayerSkin; }
    const std::string& SavedPlayerName() const override { return PlayerName; }
    void OpenMatchMenu(MatchMenu menu) override {
        OpenMenu(menu == MatchMenu::GameOver ? GameOverMenu.get() : InGameMenu.get());
    }
    // The coin balance, kept in memory; it never falls below 0.
    void AddCoin(int count) override;
    int CoinAddCount() const override { return Prices::CoinAddCount; }
    // The saved choice among FoodThemes; none when the index is out of range.
    const FoodTheme* SelectedFoodTheme() const;
    // Lets the food field look up the selected theme whenever it makes an item.
    void ServeFoodThemes(FoodManager& field);
    int Coins() const { return coins_; }

  private:
    int coins_ = 0;
    bool started_ = false;
    bool inMainMenu_ = true;
};

}  // namespace wm
