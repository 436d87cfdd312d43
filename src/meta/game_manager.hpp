#pragma once
// The application controller: owns the run's saved records and the shop's skin list, starts
// and ends matches and switches the menus.
#include <memory>
#include <string>
#include <vector>

#include "arena/match_host.hpp"
#include "platform/scene/component.hpp"
#include "worm/worm_skin.hpp"

namespace wm {

class WormManager;
class FoodManager;
struct FoodTheme;

enum class Menu { Main, InGame, Pause, GameOver, Shop, Settings };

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

    // The start sequence on the controller's first frame.
    void OnStart() override;
    bool Started() const { return started_; }
    void PlayGame() override;
    void ExitGame(bool toMainMenu) override;
    void OpenMenu(Menu menu);

    // --- what the arena asks of the controller ---
    const std::vector<std::shared_ptr<WormSkin>>& RivalSkins() const override { return WormSkins; }
    const std::shared_ptr<WormSkin>& SavedPlayerSkin() const override { return PlayerSkin; }
    const std::string& SavedPlayerName() const override { return PlayerName; }
    void OpenMatchMenu(MatchMenu menu) override {
        OpenMenu(menu == MatchMenu::GameOver ? Menu::GameOver : Menu::InGame);
    }
    Menu CurrentMenu() const { return menu_; }
    void AddCoin(int count);
    // The saved choice among FoodThemes; none when the index is out of range.
    const FoodTheme* SelectedFoodTheme() const;
    // Lets the food field look up the selected theme whenever it makes an item.
    void ServeFoodThemes(FoodManager& field);
    int Coins() const { return coins_; }

  private:
    int coins_ = 0;
    bool started_ = false;
    Menu menu_ = Menu::Main;
};

}  // namespace wm
