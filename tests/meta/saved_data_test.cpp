// The saved records in the game as it runs: the first start, a start on saved data, damaged
// store files, and coins that outlive the program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "arena/worm_manager.hpp"
#include "meta/game_manager.hpp"
#include "platform/core/log.hpp"
#include "support/headless_game.hpp"
#include "support/scratch_folder.hpp"
#include "worm/worm.hpp"

namespace wm {
namespace {

namespace fs = std::filesystem;

// Gives a test its own scratch folder to play the player's data folder: the test writes store
// files into it, Start runs a headless game on it, and Stored, BadFiles and Said then look at what
// the game left on disk and in the log.
class SavedDataTest : public ::testing::Test {
  protected:
    // The recent log lines are shared by the whole process, so without this Said could count
    // messages from an earlier test.
    void SetUp() override { Log::ClearRecent(); }
    fs::path File() const { return dir_ / GameProgram::kPreferencesFile; }
    // The store as a test writes it before the game starts.
    void WriteStore(const std::string& savedData, const std::string& itemData = {}) {
        // The record goes in as a text value, JSON inside JSON. A broken record can therefore sit
        // in a file that still parses as a whole.
        nlohmann::json j = {{"SavedData", savedData}};
        // Without item data the key is left out altogether, which is not the same as storing an
        // empty text.
        if (!itemData.empty()) j["ItemData"] = itemData;
        std::ofstream(File()) << j.dump();
    }
    // Parses twice, first the file and then the text held under the key. A missing key or
    // malformed text throws, which fails the test.
    nlohmann::json Stored(const char* key) const {
        nlohmann::json file = nlohmann::json::parse(test::FileText(File()));
        return nlohmann::json::parse(file[key].get<std::string>());
    }
    std::unique_ptr<test::HeadlessGame> Start(LoginTime today = LoginTime::Of(Time().Today())) {
        auto g = std::make_unique<test::HeadlessGame>(11, false, false, false, dir_.Path());
        // Replaced before the first frames run, so the start compares the saved login date with
        // this day and not with the real clock.
        g->game().game->Today = [today] { return today; };
        g->Frames(2);
        return g;
    }
    // Counts lines, not occurrences: a line that holds the part twice still adds one.
    static int Said(const std::string& part) {
        int n = 0;
        for (const std::string& line : Log::Recent()) n += line.find(part) != std::string::npos;
        return n;
    }
    // Lists the damaged stores set aside, known by ".bad-" in their names. The directory order is
    // unspecified, so the caller reads an entry only after checking that there is just one.
    std::vector<fs::path> BadFiles() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir_))
            if (e.path().filename().string().find(".bad-") != std::string::npos)
                out.push_back(e.path());
        return out;
    }
    // Belongs to the fixture, so it outlives the games, which are locals of the test bodies.
    test::ScratchFolder dir_{"wm-saved"};
};

TEST_F(SavedDataTest, AFirstStartSavesTheDefaults) {
    auto g = Start({9, 4, 2025});
    Game_Manager& gm = *g->game().game;
    ASSERT_TRUE(gm.Started());
    EXPECT_EQ(gm.Coins(), 3000);
    EXPECT_EQ(gm.gameData.AdsChance, 3);
    EXPECT_EQ(gm.gameData.CurrentSkinIdx, 0);
    EXPECT_EQ(gm.gameData.CurrentFaceIdx, -1) << "base skin 0 wears eyes and a mouth";
    // Equal by value here, yet a different object on the next line: changing the player's look
    // must not change the skin the shop sells.
    EXPECT_TRUE(gm.gameData.PlayerSkin->IsEqual(*gm.WormSkins.front()));
    EXPECT_NE(gm.gameData.PlayerSkin, gm.WormSkins.front()) << "a copy, not the shop's skin";
    // The test has asked for no save; the start on an empty folder wrote this record itself.
    nlohmann::json saved = Stored("SavedData");
    EXPECT_EQ(saved["CoinCount"], 3000);
    EXPECT_EQ(saved["LatestLoginTime"], nlohmann::json({{"Day", 9}, {"Month", 4}, {"Year", 2025}}));
    EXPECT_EQ(saved["MusicVolume"], 1.0);
    EXPECT_EQ(saved["PlayerName"], "");
    EXPECT_EQ(g->game().arena->EatVolume, 1.0f);
    EXPECT_EQ(gm.UnlockData().ToJson(), GameUnlockData().ToJson());
    EXPECT_EQ(gm.Store->Path(), File().string());
    EXPECT_EQ(Said("Day Passed"), 0);
}

TEST_F(SavedDataTest, ALaterDayGivesTheAdvertsBackEveryStartAndTheSameDayDoesNot) {
    GameData d;
    d.LatestLoginTime = {9, 4, 2025};
    d.AdsChance = 1;
    d.CoinCount = 42;
    d.SoundVolume = 0.25f;
    d.CurrentFaceIdx = -1;
    d.PlayerName = "Wiggles";
    WriteStore(d.ToJson().dump());
    {
        auto g = Start({9, 4, 2025});
        EXPECT_EQ(g->game().game->gameData.AdsChance, 1);
        EXPECT_EQ(g->game().game->Coins(), 42);
        EXPECT_EQ(g->game().arena->EatVolume, 0.25f);
        EXPECT_EQ(g->game().game->SavedPlayerName(), "Wiggles");
        EXPECT_EQ(Said("Day Passed"), 0);
    }
    for (int start = 0; start < 2; ++start) {
        // Cleared on each pass, or the second one would count two "Day Passed" lines.
        Log::ClearRecent();
        GameData again = d;
        again.AdsChance = 0;
        // Written anew on each pass, so both starts begin with no adverts left whatever the
        // previous run put in the store.
        WriteStore(again.ToJson().dump());
        auto g = Start({10, 4, 2025});
        EXPECT_EQ(g->game().game->gameData.AdsChance, 3) << start;
        EXPECT_EQ(Said("Day Passed"), 1) << start;
        // Date() packs the day as year, month, day: 9 April 2025 gives 20250409. The record keeps
        // the old day after a start on the 10th, so another start that day counts as a later day
        // again.
        EXPECT_EQ(g->game().game->gameData.LatestLoginTime.Date(), 20250409L);
        EXPECT_EQ(Stored("SavedData")["AdsChance"], 0) << "not saved by the start itself";
    }
}

// A damaged store is kept aside and the game starts from the backup, or else from a first
// start (saved data) and the constructor's unlocks; -1 where it is allowed is no damage.
TEST_F(SavedDataTest, DamagedStoresStartTheGameWithTheRightValues) {
    GameData good;
    good.CoinCount = 777;
    good.CurrentFaceIdx = -1;
    nlohmann::ordered_json base = good.ToJson();
    // Copies the good record and replaces one value, so a case built with it differs from the good
    // one in that value alone.
    auto with = [&](const char* key, nlohmann::json v) {
        nlohmann::ordered_json j = base;
        j[key] = std::move(v);
        return j.dump();
    };
    GameUnlockData unlocks;
    // Makes the stored unlocks differ from the constructor's. Otherwise the comparison below could
    // not tell kept unlocks from default ones.
    unlocks.Skins.Assign(5);
    std::string goodUnlocks = unlocks.ToJson().dump();
    // Saved data and unlocks are judged apart: a bad saved record gives 3000 coins but keeps the
    // unlocks, and a bad unlock record loses the unlocks but keeps the 777 coins. Either one has
    // the file set aside.
    struct Case {
        const char* name;
        std::string saved, items;
        int coins;         // what the game starts with
        bool unlocksKept;  // the stored unlocks are used
        bool keptAside;
    };
    // Cutting the record after 30 characters loses its closing brace, so the inner text no longer
    // parses. The other damaged records are valid JSON with a value of the wrong type or out of
    // range, such as food 9.
    const Case cases[] = {
        {"good", base.dump(), goodUnlocks, 777, true, false},
        {"truncated saved data", base.dump().substr(0, 30), goodUnlocks, 3000, true, true},
        {"coins as a text", with("CoinCount", "777"), goodUnlocks, 3000, true, true},
        {"negative coins", with("CoinCount", -5), goodUnlocks, 3000, true, true},
        {"skin past its list", with("CurrentSkinIdx", 999), goodUnlocks, 3000, true, true},
        {"volume as null", with("SoundVolume", nullptr), goodUnlocks, 3000, true, true},
        {"-1 skin and face", with("CurrentSkinIdx", -1), goodUnlocks, 777, true, false},
        {"unlock past its list", base.dump(),
         "{\"Backgrounds\":{\"UnlockedItems\":[0],\"SelectedItems\":0},\"Foods\":{\"UnlockedItems\""
         ":[0,9],\"SelectedItems\":0},\"Skins\":{\"UnlockedItems\":[0],\"SelectedItems\":0},"
         "\"Faces\":{\"UnlockedItems\":[0],\"SelectedItems\":0},\"Eyes\":{\"UnlockedItems\":[0],"
         "\"SelectedItems\":0},\"Mouths\":{\"UnlockedItems\":[0],\"SelectedItems\":0}}",
         777, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's game is already destroyed here. A leftover ".bad-" file would be
        // counted again, and a leftover backup could stand in for the damaged store.
        dir_.Clear();
        WriteStore(c.saved, c.items);
        // Read before the start, so the file set aside can be compared byte for byte with what the
        // game found.
        std::string written = test::FileText(File());
        auto g = Start();
        Game_Manager& gm = *g->game().game;
        EXPECT_EQ(gm.Coins(), c.coins);
        EXPECT_EQ(gm.UnlockData().ToJson() == unlocks.ToJson(), c.unlocksKept);
        std::vector<fs::path> bad = BadFiles();
        ASSERT_EQ(bad.size(), c.keptAside ? 1u : 0u);
        if (c.keptAside) {
            EXPECT_EQ(test::FileText(bad[0]), written);
        }
        EXPECT_EQ(Stored("SavedData")["CoinCount"], c.coins) << "the store holds a usable record";
    }
}

TEST_F(SavedDataTest, ABackupStandsInForADamagedStore) {
    GameData d;
    d.CoinCount = 55;
    d.CurrentFaceIdx = -1;
    nlohmann::json backup = {{"SavedData", d.ToJson().dump()}};
    std::ofstream(File().string() + ".bak") << backup.dump();
    // Here the outer file itself breaks off inside a text, so nothing in it can be parsed, unlike
    // the cases above where only a record is bad.
    std::ofstream(File()) << "{\"SavedData\": \"{\\\"CoinCount\\\": ";
    auto g = Start();
    EXPECT_EQ(g->game().game->Coins(), 55);
    EXPECT_EQ(BadFiles().size(), 1u);
    EXPECT_EQ(Said("the backup " + File().string() + ".bak was loaded"), 1);
}

// The coin pick-up and the results' coins reach the store and the next program starts with
// them.
TEST_F(SavedDataTest, CoinsEarnedInAMatchOutliveTheProgram) {
    // Declared outside the block so that the balance survives the first program, which is
    // destroyed at the closing brace before the second one opens the same folder.
    int coins = 0;
    {
        auto g = Start();
        Game_Manager& gm = *g->game().game;
        gm.PlayGame();
        g->Frames(2);
        WormManager& arena = *g->game().arena;
        Worm* player = arena.PlayerWorm();
        ASSERT_NE(player, nullptr);
        arena.PlayerAddCoin(player);
        arena.PlayerAddCoin(player);
        coins = gm.Coins();
        EXPECT_EQ(coins, 3000 + 2 * Prices::CoinAddCount);
        EXPECT_EQ(Stored("SavedData")["CoinCount"], coins) << "saved when the balance changed";
        gm.gameData.MusicVolume = 0.5f;  // changed without a save: the end of the run saves it
        EXPECT_EQ(g->app->Finish(), 0);
        EXPECT_EQ(Stored("SavedData")["MusicVolume"], 0.5);
        EXPECT_FALSE(Stored("ItemData").is_null());
    }
    auto next = Start();
    EXPECT_EQ(next->game().game->Coins(), coins);
    EXPECT_EQ(next->game().game->gameData.MusicVolume, 0.5f);
    EXPECT_TRUE(BadFiles().empty());
}

// Runs on an empty folder, so the statistics must show a first start's values: 3000 coins, no
// name, skin 0 and the default unlocks.
TEST_F(SavedDataTest, TheStatisticsNameTheSavedValues) {
    auto g = Start();
    nlohmann::ordered_json j = g->app->Stats();
    EXPECT_EQ(j["coins"], 3000);
    EXPECT_EQ(j["player_name"], "");
    EXPECT_EQ(j["skin_index"], 0);
    EXPECT_EQ(j["unlocks"], GameUnlockData().ToJson());
    EXPECT_EQ(j["store_file"], File().string());
}

}  // namespace
}  // namespace wm
