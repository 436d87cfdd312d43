#pragma once

#include <cstdint>
#include <string_view>

namespace wm {

// The CRC-32 of zip, PNG and zlib (reflected polynomial 0xEDB88320), bit for bit the value of
// zlib's crc32(). `crc` carries a running checksum on: Crc32(b, Crc32(a)) == Crc32(a + b).
// The engine has its own so that every platform it builds for has it, the browser included.
uint32_t Crc32(std::string_view bytes, uint32_t crc = 0);

}  // namespace wm
