#pragma once
// The player's saved data: the coin balance, the worm's look, the chosen background, food
// theme and face, the sound settings, the name, the coin adverts left and the date of the
// first start. One record per run, owned by the controller, stored as one JSON text under
// "SavedData" in the preference store.
#include <cstddef>
#include <ctime>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "meta/prices.hpp"
#include "platform/render/sprite.hpp"
#include "platform/time/time.hpp"
#include "worm/worm_skin.hpp"

namespace wm {

class PreferenceStore;

// The lists that saved indices point into (the controller's). An empty list is one the game
// does not have yet: indices into it are only checked for their sign.
struct SavedLists {
    size_t Skins = 0, Foods = 0, Backgrounds = 0;
    std::vector<SpritePtr> EyeImages, MouthImages, FaceImages;
};

// A calendar date (no time of day).
struct LoginTime {
    int Day = 1, Month = 1, Year = 1;

    // The date as one number that orders like the dates (YYYYMMDD).
    long Date() const { return static_cast<long>(Year) * 10000L + Month * 100L + Day; }
    // Keeps the local calendar date of `when`.
    void SetDate(std::time_t when);
    // The same day as a date of the engine's clock.
    static LoginTime Of(const CalendarDate& date) { return {date.day, date.month, date.year}; }
    // A date that exists (years 1 to 9999).
    bool Valid() const;
};

struct GameData {
    // The adverts granted per day, and the allowance of a first start.
    static constexpr int kDailyAdsChance = 3;

    std::shared_ptr<WormSkin> PlayerSkin = std::make_shared<WormSkin>();
    LoginTime LatestLoginTime;
    int CoinCount = 0;
    int CurrentBackground = 0;
    int CurrentFoodType = 0;
    int CurrentEyeIdx = 0;
    int CurrentMouthIdx = 0;
    int CurrentFaceIdx = 0;  // -1: eyes and a mouth chosen apart
    int AdsChance = kDailyAdsChance;
    int CurrentSkinIdx = 0;  // -1 after a paid change of colours or face
    float MusicVolume = 1;
    float SoundVolume = 1;
    std::string PlayerName;

    // The store key; never part of the text and never replaced by a load.
    const std::string& DataName() const { return dataName_; }

    bool HasSavedData(const PreferenceStore& store) const;
    // Writes the whole record; false when the store could not reach its file.
    bool SaveData(PreferenceStore& store) const;
    // Copies every field of the stored record into this one and sets the skin's face images
    // from the face indices. False (and nothing changed) when there is no stored record or it
    // cannot be used; the reason is logged.
    bool LoadSavedData(const PreferenceStore& store, const SavedLists& lists);

    // The values of a first start: the default coin count, base skin 0 (copied), full
    // volumes, today's date and a full advert allowance.
    void FirstStart(const PriceData& prices, const WormSkin& baseSkin, const LoginTime& today);
    // On a later calendar day than the stored one, the advert allowance is full again ("Day
    // Passed" is logged). The record is not saved here.
    bool GrantDailyAds(const LoginTime& today);

    nlohmann::ordered_json ToJson() const;
    // The record a stored text describes, or none with the first problem in `why`: not JSON,
    // a key missing or of the wrong type, a negative count, an index past its list (-1 is
    // allowed for the face and the base skin), a volume that is not a number in 0..1.
    static std::optional<GameData> FromJson(const std::string& text, const SavedLists& lists,
                                            std::string* why = nullptr);

  private:
    std::string dataName_ = "SavedData";
};

}  // namespace wm
