/*
 * Turns the shop's ownership record into JSON text and back, and answers for one item whether it
 * is locked, owned or in use. Saving and loading both walk kCategories, so the two directions
 * agree on keys and members. Loading builds a separate record and replaces the current one only
 * when the whole text passed its checks.
 */
#include "meta/unlock_data.hpp"

#include <algorithm>

#include "meta/saved_json.hpp"
#include "platform/core/log.hpp"
#include "platform/files/preference_store.hpp"

namespace wm {

namespace {

// Ties a JSON key to its member and to the length of the list its indices must fit. A new category
// needs a row here to be saved and loaded.
struct Category {
    const char* key;
    ItemUnlock GameUnlockData::*field;
    size_t (*size)(const SavedLists&);
};

// In the order of the record, which is the order of the text.
constexpr Category kCategories[] = {
    {"Backgrounds", &GameUnlockData::Backgrounds,
     [](const SavedLists& l) { return l.Backgrounds; }},
    {"Foods", &GameUnlockData::Foods, [](const SavedLists& l) { return l.Foods; }},
    {"Skins", &GameUnlockData::Skins, [](const SavedLists& l) { return l.Skins; }},
    {"Faces", &GameUnlockData::Faces, [](const SavedLists& l) { return l.FaceImages.size(); }},
    {"Eyes", &GameUnlockData::Eyes, [](const SavedLists& l) { return l.EyeImages.size(); }},
    {"Mouths", &GameUnlockData::Mouths, [](const SavedLists& l) { return l.MouthImages.size(); }},
};

// Problems are left in `r`, not returned. `out` may be half filled by then, so the caller must
// check `r` before using it.
void ReadUnlock(SavedJsonReader& r, const nlohmann::json& j, const char* key, size_t size,
                ItemUnlock& out) {
    const nlohmann::json* u = r.Object(j, key);
    if (!u) return;
    const nlohmann::json* items = r.Array(*u, "UnlockedItems");
    if (!items) return;
    std::string what = std::string("an item of \"") + key + "\"";
    // The default record already owns item 0; without clearing it, a stored 0 would be refused as
    // owned twice.
    out.UnlockedItems.clear();
    for (const auto& v : *items) {
        int idx = 0;
        if (!r.IndexValue(v, what, idx, size, false)) return;
        if (std::find(out.UnlockedItems.begin(), out.UnlockedItems.end(), idx) !=
            out.UnlockedItems.end()) {
            r.Fail(what + " is owned twice");
            return;
        }
        out.UnlockedItems.push_back(idx);
    }
    // Reading an absent key from a const object is not allowed, so a missing entry is replaced by
    // a null value, which IndexValue refuses as not an index.
    r.IndexValue(u->contains("SelectedItems") ? (*u)["SelectedItems"] : nlohmann::json(),
                 std::string("the item in use of \"") + key + "\"", out.SelectedItems, size, true);
}

}  // namespace

ItemUnlockType ItemUnlock::GetLockType(int idx) const {
    // The index in use is tested first: with 0 and 3 owned and 3 in use, 3 is Selected, 0 is
    // Unlocked and 2 is Locked.
    if (idx == SelectedItems) return ItemUnlockType::Selected;
    if (std::find(UnlockedItems.begin(), UnlockedItems.end(), idx) != UnlockedItems.end())
        return ItemUnlockType::Unlocked;
    return ItemUnlockType::Locked;
}

std::string ItemUnlock::GetLockStatus(int idx) const {
    switch (GetLockType(idx)) {
        case ItemUnlockType::Selected:
            return "SELECTED";
        case ItemUnlockType::Unlocked:
            return "USE";
        case ItemUnlockType::Locked:
            break;
    }
    return "BUY";
}

void ItemUnlock::Assign(int idx) {
    if (std::find(UnlockedItems.begin(), UnlockedItems.end(), idx) == UnlockedItems.end())
        UnlockedItems.push_back(idx);
    SelectedItems = idx;
}

bool GameUnlockData::SaveData(PreferenceStore& store) const {
    return store.SetString(DataName, ToJson().dump());
}

void GameUnlockData::LoadData(const PreferenceStore& store, const SavedLists& lists) {
    // A store without the key is no problem, so nothing is logged.
    if (!store.HasKey(DataName)) return;
    std::string why;
    std::optional<GameUnlockData> loaded = FromJson(store.GetString(DataName), lists, &why);
    if (!loaded) {
        WM_LOG_WARN("the saved unlocks cannot be used (%s)", why.c_str());
        return;
    }
    *this = std::move(*loaded);
}

nlohmann::ordered_json GameUnlockData::ToJson() const {
    nlohmann::ordered_json j;
    for (const Category& c : kCategories) {
        const ItemUnlock& u = this->*c.field;
        j[c.key] = {{"UnlockedItems", u.UnlockedItems}, {"SelectedItems", u.SelectedItems}};
    }
    return j;
}

std::optional<GameUnlockData> GameUnlockData::FromJson(const std::string& text,
                                                       const SavedLists& lists, std::string* why) {
    SavedJsonReader r;
    nlohmann::json j;
    GameUnlockData d;
    // After a problem the remaining categories are still visited, but their reads fail at once and
    // `why` keeps the first one.
    if (ParseSavedObject(text, j, r))
        for (const Category& c : kCategories) ReadUnlock(r, j, c.key, c.size(lists), d.*c.field);
    if (why) *why = r.Problem();
    if (!r.Ok()) return std::nullopt;
    return d;
}

}  // namespace wm
