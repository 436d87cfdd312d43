/*
 * Steps through UTF-8 one code point at a time, with counting, offsets and prefixes all built on
 * Utf8SequenceLength, and cleans text for one-line fields.
 */
#include "platform/ui/utf8_text.hpp"

namespace wm {

namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

// Needs i < s.size(). The result is at least 1, so loops that step by it come to an end.
size_t Utf8SequenceLength(std::string_view s, size_t i) {
    auto lead = static_cast<unsigned char>(s[i]);
    size_t n = lead < 0x80             ? 1
               : (lead & 0xE0) == 0xC0 ? 2
               : (lead & 0xF0) == 0xE0 ? 3
               : (lead & 0xF8) == 0xF0 ? 4
                                       : 0;
    // A sequence cut short counts byte by byte: a lead byte for three with one byte after it gives
    // 1.
    if (n == 0 || i + n > s.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if (!IsContinuation(static_cast<unsigned char>(s[i + k]))) return 1;
    return n;
}

size_t Utf8Count(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); i += Utf8SequenceLength(s, i)) ++n;
    return n;
}

size_t Utf8Offset(std::string_view s, size_t index) {
    size_t i = 0;
    for (size_t k = 0; k < index && i < s.size(); ++k) i += Utf8SequenceLength(s, i);
    return i;
}

std::string_view Utf8Prefix(std::string_view s, size_t count) {
    return s.substr(0, Utf8Offset(s, count));
}

std::string Utf8SingleLine(std::string_view s) {
    std::string out;
    bool gap = false;
    for (char ch : s) {
        auto c = static_cast<unsigned char>(ch);
        if (c == '\n' || c == '\r' || c == '\t') {
            gap = true;
            continue;
        }
        if (c < 0x20 || c == 0x7F) continue;
        // The space waits for the next kept character, so breaks at either end leave none:
        // "\na\r\n\tb\n" becomes "a b".
        if (gap && !out.empty() && out.back() != ' ' && c != ' ') out += ' ';
        gap = false;
        out += ch;
    }
    return out;
}

}  // namespace wm
