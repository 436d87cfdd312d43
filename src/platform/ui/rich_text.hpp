#pragma once
// The small rich-text markup the game's texts use: <color=#RRGGBB[AA]>...</color>,
// <size=N>...</size> and <b>...</b>, nested. Unknown or broken tags are shown as typed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.hpp"

namespace wm {

struct TextRun {
    std::string text;
    std::optional<Color> color;  // none: the element's colour
    int size = 0;                // 0: the element's size
    bool bold = false;
    bool lineBreak = false;  // a run that only ends the line
};

std::vector<TextRun> ParseRichText(std::string_view text, bool richText = true);
// The text without markup, for measuring and tests.
std::string StripRichText(std::string_view text);

}  // namespace wm
