/*
 * Checks the nickname list and the random pick that gives worms their names. The first tests look
 * at the list itself: the form of the built-in handles and how new names are appended. The others
 * call the pick with a seeded generator and, where the exact result matters, repeat its draws on a
 * second generator with the same seed. The fixture saves the shared list before each test and
 * restores it afterwards, so the order of the tests doesn't matter.
 */
#include <gtest/gtest.h>

#include <cstddef>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "arena/worm_name.hpp"

namespace wm {
namespace {

// The built-in handles are taken to be the first 48 entries; the list may be longer.
constexpr size_t kBuiltIn = 48;

std::vector<std::string> BuiltIn() {
    const std::vector<std::string>& names = WormName::Names();
    // The smaller of the two sizes keeps the end iterator inside a list shorter than expected.
    return {names.begin(), names.begin() + static_cast<long>(std::min(kBuiltIn, names.size()))};
}

// Code points of a UTF-8 text: every byte that does not continue a sequence starts one.
size_t CodePoints(const std::string& s) {
    // Continuation bytes have the top bits 10. The apostrophe E2 80 99 counts as one: E2 masks to
    // C0, while 80 and 99 both mask to 80.
    return static_cast<size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The nickname list is process-wide; tests that grow it put it back afterwards.
class WormNameTest : public ::testing::Test {
  protected:
    void SetUp() override { saved_ = WormName::Names(); }
    void TearDown() override { WormName::Names() = saved_; }
    const std::vector<std::string>& saved() const { return saved_; }

  private:
    std::vector<std::string> saved_;
};

TEST_F(WormNameTest, BuiltInHandlesLookLikePlayers) {
    ASSERT_GE(WormName::Names().size(), kBuiltIn);
    const std::vector<std::string> names = BuiltIn();
    // A set drops repeats, so a full count means that no two handles are equal.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), kBuiltIn);
    const std::string apostrophe = "\xE2\x80\x99";
    std::set<std::string> separators;
    for (const std::string& n : names) {
        SCOPED_TRACE(n);
        EXPECT_GE(CodePoints(n), 4u);
        EXPECT_LE(CodePoints(n), 15u);
        EXPECT_TRUE(std::any_of(n.begin(), n.end(), [](char c) { return c >= 'A' && c <= 'Z'; }));
        EXPECT_TRUE(std::any_of(n.begin(), n.end(), [](char c) { return c >= 'a' && c <= 'z'; }));
        std::string rest = n;
        // The curly apostrophe is three bytes, none of them ASCII, so it is cut out before the
        // byte-by-byte check below.
        for (size_t at; (at = rest.find(apostrophe)) != std::string::npos;) {
            rest.erase(at, apostrophe.size());
            separators.insert(apostrophe);
        }
        for (char c : rest) {
            bool ok =
                std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '_' || c == '-';
            EXPECT_TRUE(ok) << "unexpected byte " << static_cast<int>(c);
            if (!std::isalnum(static_cast<unsigned char>(c))) separators.insert(std::string(1, c));
        }
    }
    // Equality works both ways: no other separator occurs, and each of these four is used by at
    // least one handle.
    EXPECT_EQ(separators, (std::set<std::string>{" ", "_", "-", apostrophe}));
    for (const char* example : {"IAmKing", "TheKiller", "Bot_Noob"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), example), names.end()) << example;
    }
}

TEST_F(WormNameTest, AddNamesAppendsOnlyNewNames) {
    // Two of the four entries are added: the repeated Zed and the built-in IAmKing are passed
    // over.
    WormName::AddNames({"Zed", "IAmKing", "Zed", ""});
    const std::vector<std::string>& names = WormName::Names();
    ASSERT_EQ(names.size(), saved().size() + 2);
    EXPECT_EQ(names[names.size() - 2], "Zed");
    EXPECT_EQ(names.back(), "");
}

TEST_F(WormNameTest, PicksAFreeNameWhenThereIsOne) {
    const std::vector<std::string> names = WormName::Names();
    const auto half = static_cast<std::ptrdiff_t>(names.size() / 2);
    const std::vector<std::string> inUse(names.begin(), names.begin() + half);
    Random rng(11);
    // With half the names taken, 62 failed draws in a row have a chance of about one in 2^62, so
    // giving up plays no part here.
    for (int i = 0; i < 500; ++i) {
        std::string pick = WormName::GetRandomName(inUse, rng);
        ASSERT_EQ(std::find(inUse.begin(), inUse.end(), pick), inUse.end()) << pick;
    }
}

TEST_F(WormNameTest, WithEveryNameTakenGivesUpAfter62DrawsWithTheLastOne) {
    const std::vector<std::string> names = WormName::Names();
    const int n = static_cast<int>(names.size());
    for (uint64_t seed : {1u, 2u, 99u}) {
        Random rng(seed), replay(seed);
        std::string pick = WormName::GetRandomName(names, rng);
        std::string last;
        // The draw covers one value more than there are names. With 48 names it gives 0 to 48, and
        // both 47 and 48 land on the last one.
        for (int draw = 0; draw < 62; ++draw) last = names[std::min(replay.Range(0, n + 1), n - 1)];
        EXPECT_EQ(pick, last) << "seed " << seed;
        EXPECT_EQ(rng.NextU32(), replay.NextU32()) << "seed " << seed;  // exactly 62 draws
    }
}

TEST_F(WormNameTest, LastNameIsTwiceAsLikely) {
    const std::vector<std::string>& names = WormName::Names();
    const int perName = 1000;
    // One slot per name plus the extra one: 48 names would make 49 slots and 49000 draws, about
    // 1000 for each name and 2000 for the last.
    const int draws = perName * static_cast<int>(names.size() + 1);
    std::map<std::string, int> counts;
    Random rng(5);
    for (int i = 0; i < draws; ++i) ++counts[WormName::GetRandomName({}, rng)];
    // Checked before the lookups below, because indexing the map would add any name that never
    // came up.
    ASSERT_EQ(counts.size(), names.size());
    for (size_t i = 0; i + 1 < names.size(); ++i) {
        EXPECT_NEAR(counts[names[i]], perName, perName * 0.2) << names[i];
    }
    EXPECT_NEAR(counts[names.back()], 2 * perName, perName * 0.3);
}

}  // namespace
}  // namespace wm
