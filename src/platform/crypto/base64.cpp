/*
 * Converts bytes to Base64 and back. Encoding joins three bytes into a 24-bit number and cuts it
 * into four 6-bit indexes; decoding collects 6 bits per character and gives out a byte whenever
 * eight are held. A failed decoding goes through Fail, which empties the output.
 */
#include "platform/crypto/base64.hpp"

#include <array>

namespace wm {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t kNone = -1;

// '=' keeps kNone like any character outside the alphabet, which is how padding before the end
// gets refused.
constexpr std::array<int8_t, 256> MakeValues() {
    std::array<int8_t, 256> v{};
    for (int8_t& x : v) x = kNone;
    for (int i = 0; i < 64; ++i)
        v[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return v;
}
constexpr std::array<int8_t, 256> kValues = MakeValues();

bool Fail(std::vector<uint8_t>& out, std::string* why, std::string reason) {
    out.clear();
    if (why) *why = std::move(reason);
    return false;
}

}  // namespace

std::string EncodeBase64(const uint8_t* data, size_t size) {
    std::string out;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((size + 2) / 3 * 4);
    for (size_t i = 0; i < size; i += 3) {
        uint32_t chunk = static_cast<uint32_t>(data[i]) << 16;
        if (i + 1 < size) chunk |= static_cast<uint32_t>(data[i + 1]) << 8;
        if (i + 2 < size) chunk |= data[i + 2];
        out += kAlphabet[(chunk >> 18) & 63];
        out += kAlphabet[(chunk >> 12) & 63];
        out += i + 1 < size ? kAlphabet[(chunk >> 6) & 63] : '=';
        out += i + 2 < size ? kAlphabet[chunk & 63] : '=';
    }
    return out;
}

bool DecodeBase64(std::string_view text, std::vector<uint8_t>& out, std::string* why) {
    out.clear();
    if (text.size() % 4 != 0)
        return Fail(
            out, why,
            "Base64 text of " + std::to_string(text.size()) + " characters: not a multiple of 4");
    size_t padding = 0;
    // A text that is not empty has at least 4 characters here, so size() - 2 is in range.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    out.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int held = 0;
    for (size_t i = 0; i < text.size() - padding; ++i) {
        int8_t v = kValues[static_cast<unsigned char>(text[i])];
        if (v == kNone)
            return Fail(out, why,
                        "Base64 text has '" + std::string(1, text[i]) + "' at position " +
                            std::to_string(i));
        // Bytes already given out stay in the upper bits; only the lowest `held` bits still count.
        // "QQ==" is 16 and 16: 12 bits are held, the upper 8 give 65 and 4 zero bits remain.
        // "QR==" would leave 0001 and is refused.
        bits = (bits << 6) | static_cast<uint32_t>(v);
        held += 6;
        if (held >= 8) {
            held -= 8;
            out.push_back(static_cast<uint8_t>((bits >> held) & 0xFF));
        }
    }
    // What is left over must be the zero bits an encoder adds before the padding.
    if ((bits & ((1u << held) - 1)) != 0)
        return Fail(out, why, "Base64 text ends in bits that belong to no byte");
    return true;
}

}  // namespace wm
