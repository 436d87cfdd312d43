/*
 * Tests EncodeBase64 and DecodeBase64 against known pairs, against each other over all byte
 * values, and on malformed text. The decoder is held to a strict form: padding is required, white
 * space and the URL-safe characters are refused, and each refusal names its reason.
 */
#include "platform/crypto/base64.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wm {
namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(Base64, KnownValuesBothWays) {
    struct Case {
        std::string plain, encoded;
    };
    // The lengths cover no, one and two padding characters. The last two rows reach the end of the
    // alphabet: fb ef splits into the six-bit groups 62, 62 and 60, giving "++8=".
    const std::vector<Case> cases = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xff\xfe\xfd", "//79"},
        {"\xfb\xef", "++8="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoded);
        EXPECT_EQ(EncodeBase64(Bytes(c.plain)), c.encoded);
        std::vector<uint8_t> out;
        // Success must leave the error text alone.
        std::string why = "untouched";
        ASSERT_TRUE(DecodeBase64(c.encoded, out, &why));
        EXPECT_EQ(out, Bytes(c.plain));
        EXPECT_EQ(why, "untouched");
    }
}

TEST(Base64, EveryByteValueSurvivesTheRoundTrip) {
    std::vector<uint8_t> all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(255 - i));
    // These lengths leave remainders of 2, 0 and 1 when divided by 3, so each kind of padding is
    // met.
    for (size_t len = 254; len <= 256; ++len) {
        std::vector<uint8_t> part(all.begin(), all.begin() + static_cast<long>(len));
        std::vector<uint8_t> out;
        ASSERT_TRUE(DecodeBase64(EncodeBase64(part), out));
        EXPECT_EQ(out, part);
    }
}

TEST(Base64, BrokenTextIsAnErrorThatSaysWhy) {
    struct Case {
        std::string text, why;
    };
    // The length is checked first, so the text with a space is reported for its 9 characters. In
    // "Zh==" the h is 100001: its top two bits finish the byte and the remaining 0001 should be
    // zero.
    const std::vector<Case> cases = {
        {"Zg=", "Base64 text of 3 characters: not a multiple of 4"},
        {"Zm9vYmF", "Base64 text of 7 characters: not a multiple of 4"},
        {"Zg=A", "Base64 text has '=' at position 2"},
        {"Z===", "Base64 text has '=' at position 1"},
        {"====", "Base64 text has '=' at position 0"},
        {"Zm9v YmFy", "Base64 text of 9 characters: not a multiple of 4"},
        {"Zm9\nYmFy", "Base64 text has '\n' at position 3"},
        {"Zm-v", "Base64 text has '-' at position 2"},
        {"Zm_v", "Base64 text has '_' at position 2"},
        {"Zh==", "Base64 text ends in bits that belong to no byte"},
        {"Zm9=", "Base64 text ends in bits that belong to no byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Filled beforehand to show that a failure empties the output.
        std::vector<uint8_t> out = {1, 2, 3};
        std::string why;
        EXPECT_FALSE(DecodeBase64(c.text, out, &why));
        EXPECT_EQ(why, c.why);
        EXPECT_TRUE(out.empty());
    }
}

}  // namespace
}  // namespace wm
