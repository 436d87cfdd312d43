/*
 * Checks Crc32 against fixed check values and against zlib's crc32, which acts as the reference
 * for random bytes, for a nonzero starting value and so for results carried from one call into the
 * next.
 */
#include "platform/core/crc32.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>

namespace wm {
namespace {

uint32_t ZlibCrc(std::string_view s, uint32_t crc = 0) {
    return static_cast<uint32_t>(
        crc32(crc, reinterpret_cast<const Bytef*>(s.data()), static_cast<uInt>(s.size())));
}

TEST(Crc32, GivesTheCheckValuesOfTheStandardCrc) {
    EXPECT_EQ(Crc32(""), 0u);
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
}

// Replay files written by builds that used zlib must still read: the same bits, chained or not.
TEST(Crc32, MatchesZlibOnAnyBytesAndChainsLikeIt) {
    std::mt19937 rng(5);
    for (size_t len : {1u, 7u, 255u, 256u, 4099u}) {
        std::string bytes(len, '\0');
        for (char& c : bytes) c = static_cast<char>(rng());
        EXPECT_EQ(Crc32(bytes), ZlibCrc(bytes)) << len;
        const std::string_view all(bytes);
        // For a length of 1 the cut is 1 / 3 = 0, so chaining from the CRC of no bytes is covered
        // as well.
        const size_t cut = len / 3;
        EXPECT_EQ(Crc32(all.substr(cut), Crc32(all.substr(0, cut))), Crc32(all)) << len;
        EXPECT_EQ(Crc32(all, 0x12345678u), ZlibCrc(all, 0x12345678u)) << len;
    }
}

}  // namespace
}  // namespace wm
