/*
 * Accepts an address by its scheme, by something other than a path, query or fragment following
 * it, and by having no blank or control bytes.
 */
#include "platform/net/web_address.hpp"

#include <cstddef>

namespace wm {

namespace {

// Only s is folded, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool IsWebAddress(std::string_view address) {
    size_t rest = 0;
    if (StartsWithNoCase(address, "https://"))
        rest = 8;
    else if (StartsWithNoCase(address, "http://"))
        rest = 7;
    else
        return false;
    if (rest == address.size() || address[rest] == '/' || address[rest] == '?' ||
        address[rest] == '#')
        return false;  // no host
    for (char c : address) {
        // Without the cast, UTF-8 bytes would be negative where char is signed and be refused.
        auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b == 0x7F) return false;
    }
    return true;
}

}  // namespace wm
