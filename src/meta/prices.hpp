#pragma once
// The game's prices and coin amounts, built into the program.
namespace wm {

struct Prices {
    // Coins granted for each coin the player's worm picks up in the arena.
    static constexpr int CoinAddCount = 5;
};

}  // namespace wm
