/*
 * Computes CRC-32 a byte at a time through a table built at compile time.
 */
#include "platform/core/crc32.hpp"

#include <array>

namespace wm {
namespace {

constexpr std::array<uint32_t, 256> MakeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kTable = MakeTable();

}  // namespace

uint32_t Crc32(std::string_view bytes, uint32_t crc) {
    // Undoes the closing inversion of an earlier call, so that its result can be carried on; 0
    // becomes all ones.
    crc = ~crc;
    for (char ch : bytes) crc = kTable[(crc ^ static_cast<uint8_t>(ch)) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

}  // namespace wm
