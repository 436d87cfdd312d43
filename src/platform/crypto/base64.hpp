#pragma once
// Base64 with the standard alphabet and '=' padding. Decoding is strict: a character outside
// the alphabet (white space included), a length that is not a multiple of four, padding
// anywhere but the end, or stray bits in the last character are all errors, so that a
// damaged value is reported rather than read as some other bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wm {

std::string EncodeBase64(const uint8_t* data, size_t size);
inline std::string EncodeBase64(const std::vector<uint8_t>& bytes) {
    return EncodeBase64(bytes.data(), bytes.size());
}

// False, with the reason in `why`, when `text` is not Base64; `out` is then left empty.
bool DecodeBase64(std::string_view text, std::vector<uint8_t>& out, std::string* why = nullptr);

}  // namespace wm
