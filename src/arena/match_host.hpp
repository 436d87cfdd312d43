#pragma once
// What the arena asks of the application around it: the looks its worms wear and the flow
// between matches. The arena sits below the application controller in the game's layers, so
// it owns this small interface and the controller (Game_Manager) implements it.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.hpp"
#include "worm/worm_skin.hpp"

namespace wm {

// The menus a match opens.
enum class MatchMenu { InGame, GameOver };

class MatchHost : public Behaviour {
  public:
    // The shop's base skins, which rivals wear (shared records, entry 0 the plain look).
    virtual const std::vector<std::shared_ptr<WormSkin>>& RivalSkins() const = 0;
    // The player's saved look and name, worn by the player and the menu's worm.
    virtual const std::shared_ptr<WormSkin>& SavedPlayerSkin() const = 0;
    virtual const std::string& SavedPlayerName() const = 0;

    virtual void PlayGame() = 0;
    virtual void ExitGame(bool toMainMenu) = 0;
    virtual void OpenMatchMenu(MatchMenu menu) = 0;
    // Results and coins: the balance grows by `count`; a coin the player picks up is worth
    // CoinAddCount.
    virtual void AddCoin(int count) = 0;
    virtual int CoinAddCount() const = 0;
    // Starts fetching more nicknames for the rivals, as a routine hosted by `arena`.
    virtual void StartNicknameUpdate(Behaviour& /*arena*/) {}
    // The results screen's boast: a screenshot and a text with the player's final length.
    virtual void SharePoint(const std::string& /*latestPoint*/) {}
};

}  // namespace wm
