#pragma once
// The application controller: owns the run's saved records and the shop's skin list, starts
// and ends matches and switches the menus.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "arena/match_host.hpp"
#include "meta/game_data.hpp"
#include "meta/prices.hpp"
#include "meta/unlock_data.hpp"
#include "platform/files/preference_store.hpp"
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
    std::vector<std::shared_ptr<FoodTheme>> FoodThemes;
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
    const std::shared_ptr<WormSkin>& SavedPlayerSkin() const override {
        return gameData.PlayerSkin;
    }
    // The saved name; until one is entered the worm is called "You".
    const std::string& SavedPlayerName() const override;
    void OpenMatchMenu(MatchMenu menu) override {
        OpenMenu(menu == MatchMenu::GameOver ? GameOverMenu.get() : InGameMenu.get());
    }
    // The saved coin balance grows by `count` (it never falls below 0) and is saved.
    void AddCoin(int count) override;
    int CoinAddCount() const override { return Prices::CoinAddCount; }
    // The saved choice among FoodThemes; none when the index is out of range.
    const FoodTheme* SelectedFoodTheme() const;
    // Lets the food field look up the selected theme whenever it makes an item.
    void ServeFoodThemes(FoodManager& field);
    int Coins() const { return gameData.CoinCount; }

    // --- saved data and prices ---
    // The face pictures offered in the shop; the saved face indices point into them.
    std::vector<SpritePtr> EyeImages, MouthImages, FaceImages;
    // The saved player data, loaded (or made by the first start) at start.
    GameData gameData;
    // The price snapshot taken at start.
    std::optional<PriceData> priceData;
    // Where the saved records live; set before the start (the default keeps them in memory).
    std::shared_ptr<PreferenceStore> Store = std::make_shared<PreferenceStore>();
    // Today's date for the daily advert allowance.
    std::function<LoginTime()> Today = &LoginTime::Today;
    const GameUnlockData& UnlockData() const { return gameUnlockData; }
    // What the saved indices point into.
    SavedLists Lists() const;
    // Both records, when the program ends.
    void SaveAll();
    // The music and sound-effect volumes (0..1), saved.
    void SetMusicVolume(float Volume);
    void SetSoundVolume(float Volume);

  private:
    // --- saved data and prices ---
    void LoadSavedRecords();
    GameUnlockData gameUnlockData;

    bool started_ = false;
    bool inMainMenu_ = true;
};

}  // namespace wm
