/*
 * Turns the text of a UI script into a list of actions, stopping at the first bad line. The loader
 * reads the file and hands its text to the parser, which cuts it into lines, drops blanks and
 * comments, and gives each remaining line to a function that fills one action or returns a
 * message. Views into the text are passed along and shortened as words are taken; what an action
 * keeps is copied into its own string. A key's name is found by its place in a table, which must
 * follow the order of the key enumeration.
 */
#include "program/ui_script.hpp"

#include <array>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files/atomic_file.hpp"

namespace wm {

namespace {

// In the order of Key, from the first key after Unknown.
constexpr std::array<const char*, static_cast<size_t>(Key::Count) - 1> kKeyNames = {
    "A",         "B",          "C",        "D",         "E",        "F",        "G",
    "H",         "I",          "J",        "K",         "L",        "M",        "N",
    "O",         "P",          "Q",        "R",         "S",        "T",        "U",
    "V",         "W",          "X",        "Y",         "Z",        "Num0",     "Num1",
    "Num2",      "Num3",       "Num4",     "Num5",      "Num6",     "Num7",     "Num8",
    "Num9",      "Return",     "Escape",   "Backspace", "Tab",      "Space",    "Insert",
    "Delete",    "Home",       "End",      "PageUp",    "PageDown", "Left",     "Right",
    "Up",        "Down",       "F1",       "F2",        "F3",       "F4",       "F5",
    "F6",        "F7",         "F8",       "F9",        "F10",      "F11",      "F12",
    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt",  "RightAlt",
};

constexpr int64_t kMaxFrames = 1'000'000'000;  // over half a year of play at 60 frames a second

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: std::tolower is undefined for a negative char, which a byte above 127 can
    // be.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// The first word and what follows it, without the spaces between.
std::string_view NextWord(std::string_view& s) {
    // Takes the word off `s` itself: "wait-for GameOverMenu 3600" gives "wait-for" and leaves
    // "GameOverMenu 3600". An empty `s` gives an empty word, which callers test for.
    size_t end = 0;
    while (end < s.size() && !IsSpace(s[end])) ++end;
    std::string_view word = s.substr(0, end);
    s.remove_prefix(end);
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    return word;
}

// The whole of `s` has to be the number: "30x", "+30", "30 60" and an empty text fail, as does 0.
// `out` is written only on success, so a default set beforehand survives a failure.
bool ParseFrames(std::string_view s, int64_t& out) {
    int64_t v = 0;
    auto [stop, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || stop != s.data() + s.size() || v < 1 || v > kMaxFrames) return false;
    out = v;
    return true;
}

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// Empty when the line (with its comment and outer spaces gone) is a good action.
std::string ParseLine(std::string_view line, UiAction& a) {
    // `rest` shrinks as words are taken while `line` stays whole for the messages. On an error `a`
    // may be half filled; the caller drops it.
    std::string_view rest = line;
    std::string_view verb = NextWord(rest);
    const std::string framesWanted =
        "expected a whole number of frames from 1 to " + std::to_string(kMaxFrames);
    if (verb == "press" || verb == "wait-for" || verb == "wait-gone") {
        std::string_view name = NextWord(rest);
        if (name.empty()) return std::string(verb) + ": expected an object's name";
        a.kind = verb == "press"      ? UiAction::Kind::Press
                 : verb == "wait-for" ? UiAction::Kind::WaitFor
                                      : UiAction::Kind::WaitGone;
        a.text = name;
        // The default goes in first, and a number on the line replaces it: "wait-for GameOverMenu"
        // waits up to 600 frames, "wait-for GameOverMenu 3600" up to 3600. For a press it stays at
        // 600.
        a.frames = kDefaultWaitForFrames;
        if (a.kind == UiAction::Kind::Press && !rest.empty())
            return "press: one name without spaces, then nothing; got " + Quoted(line);
        if (a.kind != UiAction::Kind::Press && !rest.empty() && !ParseFrames(rest, a.frames))
            return std::string(verb) + ": after the name, " + framesWanted + ", got " +
                   Quoted(rest);
        return {};
    }
    if (verb == "focus-lost") {
        a.kind = UiAction::Kind::FocusLost;
        if (!rest.empty()) return "focus-lost: takes nothing after it; got " + Quoted(line);
        return {};
    }
    if (verb == "type") {
        // The text is the rest of the line as written, inner spaces and all.
        if (rest.empty()) return "type: expected the text to type";
        a.kind = UiAction::Kind::Type;
        // Spaces around the text are already gone, so "type  Ann  Lee " types "Ann  Lee": a script
        // cannot type leading or trailing spaces.
        a.text = rest;
        return {};
    }
    if (verb == "key") {
        std::string_view name = NextWord(rest);
        if (name.empty()) return "key: expected a key's name, e.g. Return, Escape, F3, A, Num1";
        if (!rest.empty()) return "key: one key a line; got " + Quoted(line);
        a.kind = UiAction::Kind::Key;
        a.key = KeyFromName(name);
        if (a.key == Key::Unknown)
            return "key: unknown key " + Quoted(name) +
                   " (names such as Return, Escape, F3, A, Num1)";
        return {};
    }
    if (verb == "wait") {
        a.kind = UiAction::Kind::Wait;
        // No default here, unlike wait-for: a bare "wait" leaves `rest` empty, which is refused.
        if (!ParseFrames(rest, a.frames)) return "wait: " + framesWanted + ", got " + Quoted(rest);
        return {};
    }
    if (verb == "screenshot") {
        if (rest.empty()) return "screenshot: expected the picture's path";
        a.kind = UiAction::Kind::Screenshot;
        // The rest of the line rather than one word, so a path may hold spaces.
        a.text = rest;
        // Refused now, as --screenshot is, rather than when the run has come this far.
        if (std::string problem = ReplaceProblem(a.text); !problem.empty())
            return "screenshot: " + problem + "; nothing would be written";
        return {};
    }
    if (verb == "quit") {
        a.kind = UiAction::Kind::Quit;
        if (!rest.empty()) return "quit: takes nothing after it; got " + Quoted(line);
        return {};
    }
    // Actions are matched by exact case, so "Press" ends here, though key names may be in any
    // case.
    return "unknown action " + Quoted(verb) +
           " (press, type, key, wait, wait-for, wait-gone, focus-lost, screenshot, quit)";
}

}  // namespace

Key KeyFromName(std::string_view name) {
    // Index 0 is the first key after Unknown, hence the 1 added: "C", at index 2, gives the value
    // 3. A key added to Key needs its name at the same place in the table, or the names after it
    // give the wrong keys.
    for (size_t i = 0; i < kKeyNames.size(); ++i)
        if (SameLetters(name, kKeyNames[i])) return static_cast<Key>(i + 1);
    return Key::Unknown;
}

bool ParseUiScript(std::string_view text, UiScript& out, std::string& error) {
    // Cleared first, so a script object can be used again. After a failure it holds the actions of
    // the lines before the bad one.
    out.actions.clear();
    int lineNo = 0;
    // The test on `lineNo` lets an empty text through once as a single blank line; the result is a
    // valid script without actions.
    while (!text.empty() || lineNo == 0) {
        // Counted before blanks and comments are skipped, so messages and actions carry the line
        // number an editor shows.
        ++lineNo;
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack its newline; npos + 1 would wrap to 0, remove nothing and loop
        // for ever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Files with CRLF line ends leave a '\r' here, which Trim does not remove.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = Trim(line);
        // Only a '#' at the start makes a comment; in "type a # b" it is part of the text.
        if (line.empty() || line.front() == '#') continue;
        UiAction a;
        a.line = lineNo;
        if (std::string problem = ParseLine(line, a); !problem.empty()) {
            error = "line " + std::to_string(lineNo) + ": " + problem;
            return false;
        }
        out.actions.push_back(std::move(a));
    }
    return true;
}

bool LoadUiScript(const std::string& path, UiScript& out, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = std::filesystem::exists(path, ec) ? "is not a file" : "does not exist";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = "cannot be read";
        return false;
    }
    // Set before parsing, so messages can name the file even when a line in it is bad; the parser
    // touches only the actions.
    out.source = path;
    return ParseUiScript(text.str(), out, error);
}

}  // namespace wm
