/*
 * Converts the player's record to and from JSON text, and loads, saves and renews it. Saving
 * writes ToJson's text under the record's key. Loading goes through FromJson, which fills a
 * separate GameData and gives it back only if the reader met no problem; LoadSavedData then copies
 * it over and picks the face images by index. The keys written and the keys read must therefore
 * stay in step.
 */
#include "meta/game_data.hpp"

#include <limits>
#include <utility>

#include "meta/saved_json.hpp"
#include "platform/core/log.hpp"
#include "platform/files/preference_store.hpp"

namespace wm {

namespace {

// Upper limit for saved counts, so that a number too large for an int is refused instead of cut
// down.
constexpr long long kMaxInt = std::numeric_limits<int>::max();

// No image becomes JSON null, which ReadImageName accepts, so a skin without a mouth can be loaded
// again.
nlohmann::ordered_json ImageName(const SpritePtr& image) {
    if (!image) return nullptr;
    return image->name;
}

nlohmann::ordered_json SkinJson(const WormSkin& skin) {
    // Made as an array from the start: an empty list is then written as [] and not as null.
    nlohmann::ordered_json colors = nlohmann::ordered_json::array();
    for (const Color& c : skin.Colors)
        colors.push_back({{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}});
    nlohmann::ordered_json j;
    j["Colors"] = colors;
    j["Sizes"] = skin.Sizes;
    // The images are set again from the face indices after a load; their names are there for
    // whoever reads the file.
    j["EyeImage"] = ImageName(skin.EyeImage);
    j["MouthImage"] = ImageName(skin.MouthImage);
    return j;
}

// Checks only that the key is there and holds a name or null. The name itself is not used.
bool ReadImageName(SavedJsonReader& r, const nlohmann::json& skin, const char* key) {
    auto it = skin.find(key);
    if (it == skin.end()) return r.Fail(std::string("the skin's \"") + key + "\" is missing");
    if (!it->is_null() && !it->is_string())
        return r.Fail(std::string("the skin's \"") + key + "\" is not an image name");
    return true;
}

// Has no result of its own: problems collect in r, and the half-filled skin is thrown away by
// FromJson. Sizes may be empty, colours may not.
void ReadSkin(SavedJsonReader& r, const nlohmann::json& parent, WormSkin& skin) {
    const nlohmann::json* j = r.Object(parent, "PlayerSkin");
    if (!j) return;
    const nlohmann::json* colors = r.Array(*j, "Colors");
    const nlohmann::json* sizes = r.Array(*j, "Sizes");
    if (!colors || !sizes) return;
    if (colors->empty()) {
        r.Fail("the skin has no colours");
        return;
    }
    skin.Colors.clear();
    for (const auto& c : *colors) {
        if (!c.is_object()) {
            r.Fail("a skin colour is not an object");
            return;
        }
        // Tints may brighten past 1; only a negative or non-finite channel is damage.
        constexpr float kBright = std::numeric_limits<float>::max();
        Color col;
        r.Float(c, "r", col.r, 0, kBright);
        r.Float(c, "g", col.g, 0, kBright);
        r.Float(c, "b", col.b, 0, kBright);
        r.Float(c, "a", col.a, 0, kBright);
        skin.Colors.push_back(col);
    }
    skin.Sizes.clear();
    for (const auto& s : *sizes) {
        float v = 0;
        r.FloatValue(s, "a skin size", v, 0, std::numeric_limits<float>::max());
        skin.Sizes.push_back(v);
    }
    ReadImageName(r, *j, "EyeImage");
    ReadImageName(r, *j, "MouthImage");
}

// Writes to why on success too, so a caller should look at it only after a false result.
bool Report(std::string* why, const SavedJsonReader& r) {
    if (why) *why = r.Problem();
    return r.Ok();
}

// An index outside the list gives no image. That can follow a good load, since against an empty
// list only an index's sign is checked.
SpritePtr ImageAt(const std::vector<SpritePtr>& list, int idx) {
    if (idx < 0 || idx >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(idx)];
}

}  // namespace

// localtime_r counts months from 0 and years from 1900: for 5 March 2024 it gives 2 and 124,
// stored as 3 and 2024.
void LoginTime::SetDate(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    Day = local.tm_mday;
    Month = local.tm_mon + 1;
    Year = local.tm_year + 1900;
}

// The month is checked first because it then indexes kDays. 29 February passes for 2000, divisible
// by 400, and for 2024, but not for 1900.
bool LoginTime::Valid() const {
    if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1) return false;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
    int days = kDays[Month - 1] + (Month == 2 && leap ? 1 : 0);
    return Day <= days;
}

// Tells only that the key exists; whether the text can be used shows in LoadSavedData.
bool GameData::HasSavedData(const PreferenceStore& store) const { return store.HasKey(dataName_); }

bool GameData::SaveData(PreferenceStore& store) const {
    return store.SetString(dataName_, ToJson().dump());
}

bool GameData::LoadSavedData(const PreferenceStore& store, const SavedLists& lists) {
    if (!HasSavedData(store)) return false;
    std::string why;
    // Parsed into a record apart, so that a failure leaves this one as it was.
    std::optional<GameData> loaded = FromJson(store.GetString(dataName_), lists, &why);
    if (!loaded) {
        WM_LOG_WARN("the saved data cannot be used (%s)", why.c_str());
        return false;
    }
    GameData& l = *loaded;
    // The skin record is shared with whoever wears it: its contents change, not the record.
    *PlayerSkin = std::move(*l.PlayerSkin);
    // Copied field by field because dataName_ and the PlayerSkin pointer must stay. A new saved
    // field has to be added here as well as in ToJson and FromJson, or a load would silently leave
    // it out.
    CurrentBackground = l.CurrentBackground;
    PlayerName = std::move(l.PlayerName);
    CurrentFoodType = l.CurrentFoodType;
    CurrentEyeIdx = l.CurrentEyeIdx;
    CurrentFaceIdx = l.CurrentFaceIdx;
    CurrentMouthIdx = l.CurrentMouthIdx;
    MusicVolume = l.MusicVolume;
    SoundVolume = l.SoundVolume;
    CoinCount = l.CoinCount;
    AdsChance = l.AdsChance;
    CurrentSkinIdx = l.CurrentSkinIdx;
    LatestLoginTime = l.LatestLoginTime;
    // A whole face is drawn in the eye slot and has no mouth.
    if (CurrentFaceIdx == -1) {
        PlayerSkin->EyeImage = ImageAt(lists.EyeImages, CurrentEyeIdx);
        PlayerSkin->MouthImage = ImageAt(lists.MouthImages, CurrentMouthIdx);
    } else {
        // With CurrentFaceIdx 3 the eye slot shows FaceImages[3]. The eye and mouth indices keep
        // their values.
        PlayerSkin->EyeImage = ImageAt(lists.FaceImages, CurrentFaceIdx);
        PlayerSkin->MouthImage = nullptr;
    }
    return true;
}

// The skin is copied into the existing shared record, so its other holders see the change. The
// background, the food theme, the face indices and the name are not touched.
void GameData::FirstStart(const PriceData& prices, const WormSkin& baseSkin,
                          const LoginTime& today) {
    CoinCount = prices.DefaultCoinCount;
    *PlayerSkin = baseSkin;
    // Correct only if the caller passes base skin 0 as baseSkin.
    CurrentSkinIdx = 0;
    MusicVolume = 1;
    SoundVolume = 1;
    LatestLoginTime = today;
    AdsChance = kDailyAdsChance;
}

bool GameData::GrantDailyAds(const LoginTime& today) {
    // Dates compare as YYYYMMDD numbers, so 20240301 comes after 20240229. The same day, or an
    // earlier one after the clock was set back, grants nothing.
    if (today.Date() <= LatestLoginTime.Date()) return false;
    // Set, not added: adverts left over do not pile up.
    AdsChance = kDailyAdsChance;
    WM_LOG_INFO("Day Passed");
    return true;
}

nlohmann::ordered_json GameData::ToJson() const {
    nlohmann::ordered_json j;
    j["PlayerSkin"] = SkinJson(*PlayerSkin);
    j["LatestLoginTime"] = {{"Day", LatestLoginTime.Day},
                            {"Month", LatestLoginTime.Month},
                            {"Year", LatestLoginTime.Year}};
    j["CoinCount"] = CoinCount;
    j["CurrentBackground"] = CurrentBackground;
    j["CurrentFoodType"] = CurrentFoodType;
    j["CurrentEyeIdx"] = CurrentEyeIdx;
    j["CurrentMouthIdx"] = CurrentMouthIdx;
    j["CurrentFaceIdx"] = CurrentFaceIdx;
    j["AdsChance"] = AdsChance;
    j["CurrentSkinIdx"] = CurrentSkinIdx;
    j["MusicVolume"] = MusicVolume;
    j["SoundVolume"] = SoundVolume;
    j["PlayerName"] = PlayerName;
    return j;
}

// Reading goes on after a problem, and the outcome is decided once, at the end.
std::optional<GameData> GameData::FromJson(const std::string& text, const SavedLists& lists,
                                           std::string* why) {
    SavedJsonReader r;
    nlohmann::json j;
    GameData d;
    if (ParseSavedObject(text, j, r)) {
        ReadSkin(r, j, *d.PlayerSkin);
        if (const nlohmann::json* t = r.Object(j, "LatestLoginTime")) {
            r.Int(*t, "Day", d.LatestLoginTime.Day, 1, 31);
            r.Int(*t, "Month", d.LatestLoginTime.Month, 1, 12);
            r.Int(*t, "Year", d.LatestLoginTime.Year, 1, 9999);
            // Catches what the separate ranges let through, such as 31 April. The Ok test keeps an
            // earlier problem from being followed by a second one.
            if (r.Ok() && !d.LatestLoginTime.Valid()) r.Fail("\"LatestLoginTime\" is no date");
        }
        r.Int(j, "CoinCount", d.CoinCount, 0, kMaxInt);
        // The last argument of Index says whether -1 is allowed, which holds for the face and the
        // base skin.
        r.Index(j, "CurrentBackground", d.CurrentBackground, lists.Backgrounds, false);
        r.Index(j, "CurrentFoodType", d.CurrentFoodType, lists.Foods, false);
        r.Index(j, "CurrentEyeIdx", d.CurrentEyeIdx, lists.EyeImages.size(), false);
        r.Index(j, "CurrentMouthIdx", d.CurrentMouthIdx, lists.MouthImages.size(), false);
        r.Index(j, "CurrentFaceIdx", d.CurrentFaceIdx, lists.FaceImages.size(), true);
        r.Int(j, "AdsChance", d.AdsChance, 0, kMaxInt);
        r.Index(j, "CurrentSkinIdx", d.CurrentSkinIdx, lists.Skins, true);
        r.Float(j, "MusicVolume", d.MusicVolume, 0, 1);
        r.Float(j, "SoundVolume", d.SoundVolume, 0, 1);
        r.String(j, "PlayerName", d.PlayerName);
    }
    // One bad value rejects the whole text; no partly read record leaves this function.
    if (!Report(why, r)) return std::nullopt;
    return d;
}

}  // namespace wm
