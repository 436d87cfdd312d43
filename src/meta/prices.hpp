#pragma once
// The game's prices and coin amounts, built into the program. The controller takes one
// snapshot of the table at start (GetPriceData) and the shop, the coin adverts and the first
// start read that; the arena reads the coin pick-up amount from the table itself.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace wm {

// A shared price list: the snapshot and the table hold the same list, so an edit made
// through one is seen through the other.
using PriceList = std::shared_ptr<std::vector<int>>;

struct PriceData {
    PriceList Skins, Foods, Backgrounds;
    int Colorizer = 0, Faces = 0, Mouth = 0, WatchAdCoinReward = 0, DefaultCoinCount = 0;

    PriceData(PriceList skins, PriceList foods, PriceList backgrounds, int colorizer, int faces,
              int mouth, int adsreward, int defaultCoinCount);

    // The price of item `idx` of a list; none past its end (or before its start): such an
    // item cannot be bought.
    static std::optional<int> PriceOf(const PriceList& list, int idx);

    // The record's text: "Skins", "Foods", "Backgrounds", "Colorizer", "Faces", "Mouth",
    // "WatchAdCoinReward", "DefaultCoinCount", in that order.
    nlohmann::ordered_json ToJson() const;
    // Writes the indented text and a line end to `path` (the development price file by
    // default); false, with the reason in `why`, when it could not.
    bool PrintData(const std::string& path, std::string* why = nullptr) const;
};

struct Prices {
    // Where a development setup keeps the table as an editable text, relative to the project.
    // The running game never reads it.
    static constexpr const char* kPriceFile = "Assets/PriceData.txt";

    static PriceList Skins, Foods, Backgrounds;
    static int Colorizer, Faces, Mouth, WatchAdCoinReward, DefaultCoinCount;
    // Coins granted for each coin the player's worm picks up in the arena.
    static constexpr int CoinAddCount = 5;

    // A new record over the table's current values (the lists shared, not copied).
    static PriceData GetPriceData();
    // Development use: replaces the eight priced members with a price file's values (the coin
    // pick-up amount stays). A file that cannot be read, does not parse or holds anything but
    // non-negative whole numbers changes nothing: false, with the reason in `why`.
    static bool Init(const std::string& path, std::string* why = nullptr);
};

}  // namespace wm
