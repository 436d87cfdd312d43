#pragma once
// UTF-8 by code points, for editing text: what a user calls one character here is one code
// point ("Zoë" is three, an emoji is one; a flag or a family emoji made of several code points
// is several). Malformed bytes count as one character each, so that a cut never splits a
// well-formed sequence and never runs off the end.
#include <cstddef>
#include <string>
#include <string_view>

namespace wm {

// The byte length of the sequence that starts at byte i (1 for a malformed byte).
size_t Utf8SequenceLength(std::string_view s, size_t i);
size_t Utf8Count(std::string_view s);
// The byte offset of code point `index` (the size when index is at or past the end).
size_t Utf8Offset(std::string_view s, size_t index);
// The longest prefix of at most `count` code points.
std::string_view Utf8Prefix(std::string_view s, size_t count);
// Text fit for a one-line field: control characters (line breaks, tabs and the like) become
// nothing, except that a run of line breaks or tabs between words becomes one space, as a
// pasted line would read.
std::string Utf8SingleLine(std::string_view s);

}  // namespace wm
