#pragma once
// What the player owns in the shop: per category the indices bought and the one in use. One
// record per run, owned by the controller, stored as one JSON text under "ItemData".
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "meta/game_data.hpp"

namespace wm {

class PreferenceStore;

enum class ItemUnlockType { Locked = 0, Unlocked = 1, Selected = 2 };

struct ItemUnlock {
    std::vector<int> UnlockedItems{0};  // item 0 is owned from the start; no duplicates
    int SelectedItems = 0;              // -1: none of the category's items is in use

    // Selected for the selected index (owned or not), Unlocked for an owned one, else Locked.
    ItemUnlockType GetLockType(int idx) const;
    // The action button's label for the same cases: "SELECTED", "USE", "BUY".
    std::string GetLockStatus(int idx) const;
    // Owns `idx` (once) and puts it to use.
    void Assign(int idx);
};

struct GameUnlockData {
    static constexpr const char* DataName = "ItemData";

    ItemUnlock Backgrounds, Foods, Skins;
    // Stored with their first values; nothing else uses them.
    ItemUnlock Faces, Eyes, Mouths;

    bool SaveData(PreferenceStore& store) const;
    // Replaces all six categories with the stored ones; without a usable stored text the
    // categories stay as they are (the reason is logged when there was one).
    void LoadData(const PreferenceStore& store, const SavedLists& lists);

    nlohmann::ordered_json ToJson() const;
    // None, with the first problem in `why`, for a text that is not JSON, lacks a category,
    // holds the wrong types, an index past its list or twice in one list (-1 is allowed as
    // the index in use).
    static std::optional<GameUnlockData> FromJson(const std::string& text, const SavedLists& lists,
                                                  std::string* why = nullptr);
};

}  // namespace wm
