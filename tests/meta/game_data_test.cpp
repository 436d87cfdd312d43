/*
 * Pins the saved form of the player's record and of the unlock record: the exact JSON text, the
 * round trip through a PreferenceStore, and the damaged texts that loading must refuse. Art
 * supplies the list sizes and images that indexes are checked against, and Sample builds a record
 * valid for them, which the refusal tests then spoil one field at a time. The rest covers the
 * daily advert allowance, the values of a first start, calendar dates and the lock state of items.
 */
#include "meta/game_data.hpp"

#include <gtest/gtest.h>

#include <string>

#include "meta/unlock_data.hpp"
#include "platform/core/log.hpp"
#include "platform/files/preference_store.hpp"

namespace wm {
namespace {

// Only the name is filled in, as that is what the saved text holds. Each call makes a new sprite,
// so tests comparing pointers must take both sides from the same Art.
SpritePtr Image(const char* name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    return s;
}

struct Art {
    SavedLists lists;
    Art() {
        // These counts are the bounds the refusal tests lean on: with 40 skins the last accepted
        // index is 39 and 40 is the first refused. Change one and the cases that sit on its edge
        // must follow.
        lists.Skins = 40;
        lists.Foods = 2;
        lists.Backgrounds = 11;
        lists.EyeImages = {Image("eyes0"), Image("eyes1"), Image("eyes2")};
        lists.MouthImages = {Image("mouth0"), Image("mouth1")};
        lists.FaceImages = {Image("face0"), Image("face1")};
    }
};

// The fractions are all exact in binary (0.25, 0.5, 0.75), so they print short and survive the
// trip through text unchanged. The eye and mouth images match indexes 2 and 1.
GameData Sample(const Art& art) {
    GameData d;
    d.PlayerSkin->Colors = {{1, 0.5f, 0, 1}, {0, 0, 0.25f, 0.75f}};
    d.PlayerSkin->Sizes = {1, 0.5f};
    d.PlayerSkin->EyeImage = art.lists.EyeImages[2];
    d.PlayerSkin->MouthImage = art.lists.MouthImages[1];
    d.LatestLoginTime = {14, 3, 2024};
    d.CoinCount = 1234;
    d.CurrentBackground = 4;
    d.CurrentFoodType = 1;
    d.CurrentEyeIdx = 2;
    d.CurrentMouthIdx = 1;
    // No whole face in use; an index of 0 or more would load a face image in place of the eyes and
    // leave no mouth.
    d.CurrentFaceIdx = -1;
    d.AdsChance = 1;
    d.CurrentSkinIdx = -1;
    d.MusicVolume = 0.25f;
    d.SoundVolume = 0.5f;
    d.PlayerName = "Nibbles";
    return d;
}

TEST(GameDataTest, TheTextHoldsEveryFieldInOrderWithTheNestedSkinAndDate) {
    Art art;
    // Comparing the text rather than parsed values also pins the key order and the number forms:
    // 1.0 for a float, 14 for an integer.
    EXPECT_EQ(Sample(art).ToJson().dump(),
              "{\"PlayerSkin\":{\"Colors\":[{\"r\":1.0,\"g\":0.5,\"b\":0.0,\"a\":1.0},"
              "{\"r\":0.0,\"g\":0.0,\"b\":0.25,\"a\":0.75}],\"Sizes\":[1.0,0.5],"
              "\"EyeImage\":\"eyes2\",\"MouthImage\":\"mouth1\"},"
              "\"LatestLoginTime\":{\"Day\":14,\"Month\":3,\"Year\":2024},\"CoinCount\":1234,"
              "\"CurrentBackground\":4,\"CurrentFoodType\":1,\"CurrentEyeIdx\":2,"
              "\"CurrentMouthIdx\":1,\"CurrentFaceIdx\":-1,\"AdsChance\":1,\"CurrentSkinIdx\":-1,"
              "\"MusicVolume\":0.25,\"SoundVolume\":0.5,\"PlayerName\":\"Nibbles\"}");
    // The defaults: images not set are written as null, the date is 1/1/1, three adverts are left
    // and both volumes are full.
    GameData fresh;
    EXPECT_EQ(fresh.ToJson().dump(),
              "{\"PlayerSkin\":{\"Colors\":[{\"r\":1.0,\"g\":1.0,\"b\":1.0,\"a\":1.0}],\"Sizes\":"
              "[1.0],\"EyeImage\":null,\"MouthImage\":null},"
              "\"LatestLoginTime\":{\"Day\":1,\"Month\":1,\"Year\":1},\"CoinCount\":0,"
              "\"CurrentBackground\":0,\"CurrentFoodType\":0,\"CurrentEyeIdx\":0,"
              "\"CurrentMouthIdx\":0,\"CurrentFaceIdx\":0,\"AdsChance\":3,\"CurrentSkinIdx\":0,"
              "\"MusicVolume\":1.0,\"SoundVolume\":1.0,\"PlayerName\":\"\"}");
}

TEST(GameDataTest, ASavedRecordLoadsBackWholeAndKeepsItsKey) {
    Art art;
    PreferenceStore store;
    GameData saved = Sample(art);
    EXPECT_FALSE(saved.HasSavedData(store));
    ASSERT_TRUE(saved.SaveData(store));
    EXPECT_TRUE(saved.HasSavedData(store));
    // The key is part of the saved format: under another name, records already stored would no
    // longer be found.
    EXPECT_EQ(store.GetString("SavedData"), saved.ToJson().dump());

    GameData loaded;
    // Kept from before the load so that identity, not just content, can be compared afterwards.
    auto skin = loaded.PlayerSkin;
    ASSERT_TRUE(loaded.LoadSavedData(store, art.lists));
    EXPECT_EQ(loaded.ToJson(), saved.ToJson());
    EXPECT_EQ(loaded.PlayerSkin, skin) << "the shared skin record is filled, not replaced";
    EXPECT_EQ(loaded.PlayerSkin->EyeImage, art.lists.EyeImages[2]);
    EXPECT_EQ(loaded.PlayerSkin->MouthImage, art.lists.MouthImages[1]);
    EXPECT_EQ(loaded.DataName(), "SavedData");
}

TEST(GameDataTest, AWholeFaceLoadsIntoTheEyeSlotWithNoMouthWhateverTheTextSays) {
    Art art;
    GameData d = Sample(art);
    // Only the index changes, so the text still names eyes2 and mouth1; the face index has to win
    // over both names.
    d.CurrentFaceIdx = 1;
    PreferenceStore store;
    d.SaveData(store);
    GameData loaded;
    ASSERT_TRUE(loaded.LoadSavedData(store, art.lists));
    EXPECT_EQ(loaded.PlayerSkin->EyeImage, art.lists.FaceImages[1]);
    EXPECT_EQ(loaded.PlayerSkin->MouthImage, nullptr);
}

TEST(GameDataTest, AnEmptyStoreLoadsNothing) {
    Art art;
    PreferenceStore store;
    // Starts from a filled record, because on a fresh one a load that wrongly reset the fields
    // would go unnoticed.
    GameData d = Sample(art);
    EXPECT_FALSE(d.LoadSavedData(store, art.lists));
    EXPECT_EQ(d.ToJson(), Sample(art).ToJson());
}

TEST(GameDataTest, TheDailyAllowanceReturnsOnALaterDayOnly) {
    Log::ClearRecent();
    GameData d;
    d.LatestLoginTime = {31, 12, 2023};
    d.AdsChance = 0;
    struct Case {
        LoginTime today;
        bool passed;
    };
    // Dates are chosen so that comparing parts alone fails: 1 January 2024 has a smaller day and
    // month than 31 December 2023, yet is later, 20240101 against 20231231. The same day and
    // earlier days grant nothing.
    const Case cases[] = {{{31, 12, 2023}, false}, {{30, 12, 2023}, false}, {{1, 1, 2023}, false},
                          {{1, 1, 2024}, true},    {{1, 12, 2024}, true},   {{30, 11, 2024}, true}};
    for (const Case& c : cases) {
        // A passing case leaves 3 behind, so the allowance and the log are reset before each one.
        d.AdsChance = 0;
        Log::ClearRecent();
        EXPECT_EQ(d.GrantDailyAds(c.today), c.passed) << c.today.Date();
        EXPECT_EQ(d.AdsChance, c.passed ? 3 : 0) << c.today.Date();
        int said = 0;
        for (const std::string& line : Log::Recent())
            said += line.find("Day Passed") != std::string::npos;
        EXPECT_EQ(said, c.passed ? 1 : 0) << c.today.Date();
        EXPECT_EQ(d.LatestLoginTime.Date(), 20231231L) << "the stored date never moves";
    }
}

TEST(GameDataTest, AFirstStartTakesThePriceTableAndBaseSkinZero) {
    WormSkin base;
    base.Colors = {{0.2f, 0.3f, 0.4f, 1}};
    // An empty size list in the base skin must come out as a single size of 1, not as a copy of
    // the empty list.
    base.Sizes = {};
    GameData d;
    // Each field is first set to something other than the expected result, so FirstStart has to
    // write it to pass.
    d.CoinCount = 7;
    d.AdsChance = 0;
    d.CurrentSkinIdx = 5;
    d.MusicVolume = 0.1f;
    d.SoundVolume = 0.2f;
    d.FirstStart(Prices::GetPriceData(), base, {5, 6, 2025});
    EXPECT_EQ(d.CoinCount, 3000);
    EXPECT_EQ(d.AdsChance, 3);
    EXPECT_EQ(d.CurrentSkinIdx, 0);
    EXPECT_EQ(d.MusicVolume, 1);
    EXPECT_EQ(d.SoundVolume, 1);
    // Date packs the day as year, month, day digits, 5 June 2025 giving 20250605, so plain number
    // order is calendar order.
    EXPECT_EQ(d.LatestLoginTime.Date(), 20250605L);
    EXPECT_EQ(d.PlayerSkin->Colors, base.Colors);
    EXPECT_EQ(d.PlayerSkin->Sizes, std::vector<float>{1}) << "the copy rule gives a size";
}

TEST(LoginTimeTest, TheDateIsTheLocalCalendarDay) {
    std::tm noon{};
    // In std::tm years count from 1900 and months from 0, so 1 is February; LoginTime counts
    // months from 1. Noon keeps the moment well away from midnight, and -1 lets the library decide
    // on daylight saving.
    noon.tm_year = 2024 - 1900;
    noon.tm_mon = 1;
    noon.tm_mday = 29;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    LoginTime t;
    t.SetDate(std::mktime(&noon));
    EXPECT_EQ(t.Day, 29);
    EXPECT_EQ(t.Month, 2);
    EXPECT_EQ(t.Year, 2024);
    EXPECT_TRUE(t.Valid());
    EXPECT_FALSE((LoginTime{29, 2, 2023}).Valid());
    EXPECT_FALSE((LoginTime{31, 4, 2024}).Valid());
    // Century years are leap only when divisible by 400: 2000 has a 29 February and 1900 has not.
    EXPECT_TRUE((LoginTime{29, 2, 2000}).Valid());
    EXPECT_FALSE((LoginTime{29, 2, 1900}).Valid());
}

TEST(ItemUnlockTest, LockTypesLabelsAndAssign) {
    ItemUnlock fresh;
    EXPECT_EQ(fresh.GetLockType(0), ItemUnlockType::Selected);
    EXPECT_EQ(fresh.GetLockStatus(0), "SELECTED");
    for (int i : {1, 2, 39, -1}) {
        EXPECT_EQ(fresh.GetLockType(i), ItemUnlockType::Locked) << i;
        EXPECT_EQ(fresh.GetLockStatus(i), "BUY") << i;
    }
    ItemUnlock u;
    // Assign both adds the item to the owned list and puts it in use, so item 0 drops from
    // selected to merely usable.
    u.Assign(3);
    EXPECT_EQ(u.UnlockedItems, (std::vector<int>{0, 3}));
    EXPECT_EQ(u.GetLockType(3), ItemUnlockType::Selected);
    EXPECT_EQ(u.GetLockStatus(0), "USE");
    u.Assign(0);
    EXPECT_EQ(u.UnlockedItems, (std::vector<int>{0, 3})) << "owned already: only the use moves";
    EXPECT_EQ(u.SelectedItems, 0);
    // With -1 nothing is in use, and both owned items fall back to Unlocked.
    u.SelectedItems = -1;
    EXPECT_EQ(u.GetLockType(0), ItemUnlockType::Unlocked);
    EXPECT_EQ(u.GetLockType(3), ItemUnlockType::Unlocked);
    EXPECT_EQ(u.GetLockType(-1), ItemUnlockType::Selected) << "-1 is the selection itself";
    EXPECT_EQ(u.GetLockStatus(3), "USE");
    // The selection is compared before ownership, so an item missing from the owned list still
    // reports Selected.
    u.SelectedItems = 7;
    EXPECT_EQ(u.GetLockType(7), ItemUnlockType::Selected) << "selected though not owned";
}

TEST(GameUnlockDataTest, TheTextHoldsTheSixCategoriesInOrderAndLoadsBack) {
    Art art;
    GameUnlockData d;
    EXPECT_EQ(d.ToJson().dump(),
              "{\"Backgrounds\":{\"UnlockedItems\":[0],\"SelectedItems\":0},"
              "\"Foods\":{\"UnlockedItems\":[0],\"SelectedItems\":0},"
              "\"Skins\":{\"UnlockedItems\":[0],\"SelectedItems\":0},"
              "\"Faces\":{\"UnlockedItems\":[0],\"SelectedItems\":0},"
              "\"Eyes\":{\"UnlockedItems\":[0],\"SelectedItems\":0},"
              "\"Mouths\":{\"UnlockedItems\":[0],\"SelectedItems\":0}}");
    // 10, 1 and 39 are the last valid indexes of their lists in Art, so an upper bound one too
    // strict would make this load fail. The skin selection is then set to -1, which has to survive
    // the trip as well.
    d.Backgrounds.Assign(10);
    d.Foods.Assign(1);
    d.Skins.Assign(39);
    d.Skins.SelectedItems = -1;
    PreferenceStore store;
    ASSERT_TRUE(d.SaveData(store));
    EXPECT_EQ(store.GetString("ItemData"), d.ToJson().dump());
    GameUnlockData loaded;
    loaded.LoadData(store, art.lists);
    EXPECT_EQ(loaded.ToJson(), d.ToJson());

    // Nothing stored: the constructor's values stay.
    GameUnlockData untouched;
    untouched.LoadData(PreferenceStore(), art.lists);
    EXPECT_EQ(untouched.ToJson(), GameUnlockData().ToJson());
}

// Texts that must be refused, each for one reason, and the -1 values that must not be.
TEST(SavedTextTest, DamagedRecordsAreRefused) {
    Art art;
    // Starts from a fresh valid record each time and replaces one top-level field, so a refusal
    // can only come from that field.
    auto with = [&](const char* key, nlohmann::json value) {
        nlohmann::ordered_json j = Sample(art).ToJson();
        j[key] = std::move(value);
        return j.dump();
    };
    std::string good = Sample(art).ToJson().dump();
    struct Case {
        const char* name;
        std::string text;
        bool usable;
    };
    nlohmann::ordered_json noColours = Sample(art).ToJson();
    noColours["PlayerSkin"]["Colors"] = nlohmann::json::array();
    nlohmann::ordered_json textSize = Sample(art).ToJson();
    // The JSON library reads this braced list as an array, because its elements are not pairs that
    // start with a string.
    textSize["PlayerSkin"]["Sizes"] = {1, "big"};
    nlohmann::ordered_json badDate = Sample(art).ToJson();
    badDate["LatestLoginTime"]["Month"] = 13;
    nlohmann::ordered_json noCoins = Sample(art).ToJson();
    noCoins.erase("CoinCount");
    // Indexes are tried at the list size itself, the first value out of range: 2 foods, 11
    // backgrounds, 40 skins. Only the skin and face indexes may be -1; for the eyes it is refused.
    // The large coin value is 2 to the power 32, which would turn into 0 if cut down to 32 bits
    // before the check.
    const Case cases[] = {
        {"the whole record", good, true},
        {"truncated", good.substr(0, good.size() / 2), false},
        {"not an object", "[1,2]", false},
        {"coins as a text", with("CoinCount", "1234"), false},
        {"negative coins", with("CoinCount", -1), false},
        {"coins past a whole number", with("CoinCount", 4294967296LL), false},
        {"coins missing", noCoins.dump(), false},
        {"a fractional index", with("CurrentFoodType", 0.5), false},
        {"food theme past its list", with("CurrentFoodType", 2), false},
        {"background past its list", with("CurrentBackground", 11), false},
        {"skin past its list", with("CurrentSkinIdx", 40), false},
        {"skin -1", with("CurrentSkinIdx", -1), true},
        {"skin -2", with("CurrentSkinIdx", -2), false},
        {"face -1", with("CurrentFaceIdx", -1), true},
        {"face past its list", with("CurrentFaceIdx", 2), false},
        {"eye -1", with("CurrentEyeIdx", -1), false},
        {"mouth past its list", with("CurrentMouthIdx", 2), false},
        {"negative adverts", with("AdsChance", -1), false},
        {"volume as null (how NaN is written)", with("MusicVolume", nullptr), false},
        {"volume above 1", with("SoundVolume", 1.5), false},
        {"name as a number", with("PlayerName", 7), false},
        {"a skin without colours", noColours.dump(), false},
        {"a size that is a text", textSize.dump(), false},
        {"month 13", badDate.dump(), false},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(GameData::FromJson(c.text, art.lists, &why).has_value(), c.usable)
            << c.name << ": " << why;
        // The reason is written exactly when the text is refused; the string is new for each case,
        // so an old reason cannot leak in.
        EXPECT_EQ(why.empty(), c.usable) << c.name;
    }
    // NaN cannot be written as JSON at all: such a text does not parse.
    std::string nan = good;
    // 18 is the length of the searched text, key, colon and 0.25 together. It depends on Sample's
    // volume: with another value find gives npos and replace throws.
    nan.replace(nan.find("\"MusicVolume\":0.25"), 18, "\"MusicVolume\":NaN");
    EXPECT_FALSE(GameData::FromJson(nan, art.lists));

    // An empty list is one the game does not have yet: only the sign is checked.
    SavedLists unknown;
    // Background 500 passes, and so do Sample's other indexes, such as eye 2, although each list
    // here is empty.
    EXPECT_TRUE(GameData::FromJson(with("CurrentBackground", 500), unknown));
    EXPECT_FALSE(GameData::FromJson(with("CurrentBackground", -1), unknown));
}

TEST(SavedTextTest, DamagedUnlocksAreRefused) {
    Art art;
    auto with = [&](const char* key, nlohmann::json value) {
        nlohmann::ordered_json j = GameUnlockData().ToJson();
        j[key] = std::move(value);
        return j.dump();
    };
    struct Case {
        const char* name;
        std::string text;
        bool usable;
    };
    // Braced pairs that start with a string become JSON objects, while {0, 5} and {1, 2} become
    // arrays. The truncated text ends inside the first SelectedItems key. -1 is accepted as the
    // selection but not as an owned item, and an item may be owned only once, as Assign also keeps
    // it.
    const Case cases[] = {
        {"the constructor's record", GameUnlockData().ToJson().dump(), true},
        {"truncated", GameUnlockData().ToJson().dump().substr(0, 40), false},
        {"none in use", with("Skins", {{"UnlockedItems", {0, 5}}, {"SelectedItems", -1}}), true},
        {"a skin past the list", with("Skins", {{"UnlockedItems", {0, 40}}, {"SelectedItems", 0}}),
         false},
        {"in use past the list", with("Foods", {{"UnlockedItems", {0}}, {"SelectedItems", 2}}),
         false},
        {"-2 in use", with("Foods", {{"UnlockedItems", {0}}, {"SelectedItems", -2}}), false},
        {"-1 owned", with("Eyes", {{"UnlockedItems", {0, -1}}, {"SelectedItems", 0}}), false},
        {"owned twice", with("Backgrounds", {{"UnlockedItems", {0, 3, 3}}, {"SelectedItems", 3}}),
         false},
        {"a list that is a number", with("Mouths", {{"UnlockedItems", 1}, {"SelectedItems", 0}}),
         false},
        {"a category that is a list", with("Faces", {1, 2}), false},
        {"in use missing", with("Faces", {{"UnlockedItems", {0}}}), false},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(GameUnlockData::FromJson(c.text, art.lists, &why).has_value(), c.usable)
            << c.name << ": " << why;
    }
    nlohmann::ordered_json missing = GameUnlockData().ToJson();
    // A category that is absent makes the whole record unusable; it is not filled in with the
    // default.
    missing.erase("Mouths");
    EXPECT_FALSE(GameUnlockData::FromJson(missing.dump(), art.lists));
}

}  // namespace
}  // namespace wm
