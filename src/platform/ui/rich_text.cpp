/*
 * Splits marked-up text into runs of one style each. Characters gather in a buffer, and the top of
 * a style stack applies to them; an accepted tag first flushes the buffer through Emit, then
 * pushes or pops a style. A tag that is not accepted falls through to the buffer as ordinary text.
 * Stripping uses the same parser, so both agree on what counts as a tag.
 */
#include "platform/ui/rich_text.hpp"

#include <cstdlib>

namespace wm {

namespace {
struct State {
    std::optional<Color> color;
    int size = 0;
    bool bold = false;
};

void Emit(std::vector<TextRun>& out, std::string& buf, const State& s) {
    if (buf.empty()) return;
    out.push_back({buf, s.color, s.size, s.bold, false});
    buf.clear();
}
}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, bool richText) {
    std::vector<TextRun> out;
    // The bottom entry is the default style and is never popped: styles and open names are pushed
    // and popped together, and a closing tag needs an open name.
    std::vector<State> stack{State{}};
    std::vector<std::string> open;  // tag names, to close in order
    std::string buf;
    size_t i = 0;
    while (i < text.size()) {
        char ch = text[i];
        if (ch == '\n') {
            Emit(out, buf, stack.back());
            out.push_back({{}, {}, 0, false, true});
            ++i;
            continue;
        }
        if (richText && ch == '<') {
            size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                // Starts from the enclosing style, so nested tags add up: a size inside bold gives
                // text with both.
                State next = stack.back();
                bool handled = false;
                if (tag.substr(0, 6) == "color=") {
                    std::string_view v = tag.substr(6);
                    // A lone quote is both front and back; the size check stops it from being cut
                    // to a negative length.
                    if (!v.empty() && v.front() == '"' && v.back() == '"' && v.size() >= 2)
                        v = v.substr(1, v.size() - 2);
                    if (auto c = ParseHtmlColor(v)) {
                        next.color = *c;
                        open.emplace_back("color");
                        handled = true;
                    }
                } else if (tag.substr(0, 5) == "size=") {
                    // Text without a leading number reads as 0, which leaves the tag unhandled and
                    // shown as typed.
                    int n = std::atoi(std::string(tag.substr(5)).c_str());
                    if (n > 0) {
                        next.size = n;
                        open.emplace_back("size");
                        handled = true;
                    }
                } else if (tag == "b") {
                    next.bold = true;
                    open.emplace_back("b");
                    handled = true;
                } else if (!tag.empty() && tag[0] == '/' && !open.empty() &&
                           open.back() == tag.substr(1)) {
                    // Only the innermost open tag can close here; one closed out of order is shown
                    // as typed. The text goes out before the pop, while its style is still on top.
                    Emit(out, buf, stack.back());
                    stack.pop_back();
                    open.pop_back();
                    i = close + 1;
                    continue;
                }
                if (handled) {
                    Emit(out, buf, stack.back());
                    stack.push_back(next);
                    i = close + 1;
                    continue;
                }
            }
        }
        buf.push_back(ch);
        ++i;
    }
    Emit(out, buf, stack.back());
    return out;
}

std::string StripRichText(std::string_view text) {
    std::string s;
    for (const auto& r : ParseRichText(text)) s += r.lineBreak ? std::string("\n") : r.text;
    return s;
}

}  // namespace wm
