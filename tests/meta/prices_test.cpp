/*
 * Tests the shared price table: its built-in values, the snapshots taken of it, and reading and
 * writing it as a JSON file. The table is global state, so the fixture saves it before each test
 * and puts it back afterwards. A snapshot shares the table's three lists but holds its own copies
 * of the single numbers, and both the tests and the restoring depend on that difference. Files are
 * loaded through Init, which either replaces all the values or leaves them all as they were.
 */
#include "meta/prices.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace wm {
namespace {

namespace fs = std::filesystem;

// Every test leaves the table as it found it.
class PricesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = Prices::GetPriceData();
        // The lists need real copies: saved_ points to the same lists as the table, so it would
        // change along with whatever a test writes.
        copies_ = {*Prices::Skins, *Prices::Foods, *Prices::Backgrounds};
        file_ = fs::temp_directory_path() / ("wm-prices-" + std::to_string(getpid()) + ".txt");
    }
    // The lists are written through their pointers, which keeps the list objects in place, and
    // come from copies_ in the order SetUp stored them. The single numbers can come from the
    // snapshot.
    void TearDown() override {
        *Prices::Skins = copies_[0];
        *Prices::Foods = copies_[1];
        *Prices::Backgrounds = copies_[2];
        Prices::Colorizer = saved_->Colorizer;
        Prices::Faces = saved_->Faces;
        Prices::Mouth = saved_->Mouth;
        Prices::WatchAdCoinReward = saved_->WatchAdCoinReward;
        Prices::DefaultCoinCount = saved_->DefaultCoinCount;
        // Some tests write no file; removing an absent one is not an error.
        fs::remove(file_);
    }
    // Replaces any earlier content. The stream closes on return, so the text is on disk before
    // Init reads it.
    void Put(const std::string& text) {
        std::ofstream out(file_);
        out << text;
    }
    // Optional, so it can stay empty until SetUp takes the snapshot.
    std::optional<PriceData> saved_;
    std::vector<std::vector<int>> copies_;
    fs::path file_;
};

TEST_F(PricesTest, TheBuiltInTable) {
    PriceData p = Prices::GetPriceData();
    EXPECT_EQ(*p.Skins,
              (std::vector<int>{100,  200,  300,  400,  500,  600,  700,  800,  900,  1000,
                                1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800, 1900, 2000,
                                2100, 2200, 2300, 2400, 2500, 2600, 2700, 3800, 2900, 3000,
                                3200, 3400, 3600, 3800, 4000, 4200, 4400, 4600, 4800, 5000}));
    EXPECT_EQ((*p.Skins)[27], 3800);
    EXPECT_EQ((*p.Skins)[28], 2900);
    EXPECT_EQ(*p.Foods, (std::vector<int>{0, 2000}));
    EXPECT_EQ(*p.Backgrounds,
              (std::vector<int>{0, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000, 5500}));
    EXPECT_EQ(p.Colorizer, 50);
    EXPECT_EQ(p.Faces, 150);
    EXPECT_EQ(p.Mouth, 100);
    EXPECT_EQ(p.WatchAdCoinReward, 250);
    EXPECT_EQ(p.DefaultCoinCount, 3000);
    EXPECT_EQ(Prices::CoinAddCount, 5);
}

TEST_F(PricesTest, TheSnapshotSharesTheTablesLists) {
    PriceData p = Prices::GetPriceData();
    (*p.Skins)[3] = 7;
    // Sharing is tested both ways: a write through the snapshot shows in the table, and the next
    // one goes from the table to the snapshot.
    EXPECT_EQ((*Prices::Skins)[3], 7);
    (*Prices::Foods)[1] = 9;
    EXPECT_EQ((*p.Foods)[1], 9);
    // Past either end of a list there is no price.
    EXPECT_EQ(PriceData::PriceOf(p.Backgrounds, 10), 5500);
    // The list has eleven entries, so 10 is the last index and 11 is the first without a price.
    EXPECT_EQ(PriceData::PriceOf(p.Backgrounds, 11), std::nullopt);
    EXPECT_EQ(PriceData::PriceOf(p.Foods, -1), std::nullopt);
}

TEST_F(PricesTest, ThePriceFileRoundTripsAndLeavesTheCoinPickUpAlone) {
    PriceData before = Prices::GetPriceData();
    // Compares the exact text, which pins the order of the keys as well as the values.
    EXPECT_EQ(before.ToJson().dump(),
              "{\"Skins\":[100,200,300,400,500,600,700,800,900,1000,1100,1200,1300,1400,1500,"
              "1600,1700,1800,1900,2000,2100,2200,2300,2400,2500,2600,2700,3800,2900,3000,3200,"
              "3400,3600,3800,4000,4200,4400,4600,4800,5000],\"Foods\":[0,2000],\"Backgrounds\":"
              "[0,1000,1500,2000,2500,3000,3500,4000,4500,5000,5500],\"Colorizer\":50,\"Faces\":"
              "150,\"Mouth\":100,\"WatchAdCoinReward\":250,\"DefaultCoinCount\":3000}");
    Put("{\"Skins\":[1,2],\"Foods\":[3],\"Backgrounds\":[4,5,6],\"Colorizer\":7,\"Faces\":8,"
        "\"Mouth\":9,\"WatchAdCoinReward\":10,\"DefaultCoinCount\":11}");
    ASSERT_TRUE(Prices::Init(file_.string()));
    PriceData p = Prices::GetPriceData();
    // `before` was taken ahead of Init, so this holds only if Init fills the existing lists rather
    // than pointing the table at new ones.
    EXPECT_EQ(*before.Skins, (std::vector<int>{1, 2})) << "earlier snapshots see the new lists";
    EXPECT_EQ(*p.Backgrounds, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(p.Colorizer, 7);
    EXPECT_EQ(p.Faces, 8);
    EXPECT_EQ(p.Mouth, 9);
    EXPECT_EQ(p.WatchAdCoinReward, 10);
    EXPECT_EQ(p.DefaultCoinCount, 11);
    // The file has no entry for this value, so loading must leave it at 5.
    EXPECT_EQ(Prices::CoinAddCount, 5);

    ASSERT_TRUE(p.PrintData(file_.string()));
    std::ifstream in(file_);
    std::stringstream text;
    text << in.rdbuf();
    // The file is written indented by four with a closing line break, and loading it again below
    // must give equal data.
    EXPECT_EQ(text.str(), p.ToJson().dump(4) + "\n");
    ASSERT_TRUE(Prices::Init(file_.string()));
    EXPECT_EQ(Prices::GetPriceData().ToJson(), p.ToJson());
}

TEST_F(PricesTest, ABadPriceFileChangesNothing) {
    // In order: a missing closing brace, a missing DefaultCoinCount, a negative price, and a
    // fraction where a whole number is needed.
    const char* bad[] = {
        "{\"Skins\":[1],\"Foods\":[3]",
        "{\"Skins\":[1],\"Foods\":[3],\"Backgrounds\":[4],\"Colorizer\":7,\"Faces\":8,"
        "\"Mouth\":9,\"WatchAdCoinReward\":10}",
        "{\"Skins\":[-1],\"Foods\":[3],\"Backgrounds\":[4],\"Colorizer\":7,\"Faces\":8,"
        "\"Mouth\":9,\"WatchAdCoinReward\":10,\"DefaultCoinCount\":11}",
        "{\"Skins\":[1],\"Foods\":[3],\"Backgrounds\":[4],\"Colorizer\":7.5,\"Faces\":8,"
        "\"Mouth\":9,\"WatchAdCoinReward\":10,\"DefaultCoinCount\":11}",
    };
    // The whole table is compared as text. Several bad files begin with valid lists, so storing
    // values while still reading would show up here.
    std::string before = Prices::GetPriceData().ToJson().dump();
    for (const char* text : bad) {
        Put(text);
        // Fresh in each round, so a message from an earlier file can't pass for this one's.
        std::string why;
        EXPECT_FALSE(Prices::Init(file_.string(), &why)) << text;
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(Prices::GetPriceData().ToJson().dump(), before) << text;
    }
    EXPECT_FALSE(Prices::Init((file_.string() + ".absent")));
}

}  // namespace
}  // namespace wm
