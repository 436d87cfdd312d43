#pragma once
// A UI script: the actions a player's hands would take, one line each, run frame by frame so
// that headless runs and tests can walk every menu (--ui-script FILE).
//
//     # a comment; blank lines are skipped
//     wait-for GameOverMenu 3600   the named object shown, within that many frames (600)
//     wait-gone HouseAd 1200       no object of that name shown, within that many frames (600)
//     focus-lost                   the window loses the focus (the player switches away)
//     press RestartButton          a click on the shown button of that object name
//     type Ann                     text typed, as the keyboard's text input delivers it
//     key Return                   a key pressed and let go (the names of Key: A, Num1, F3)
//     wait 30                      frames to let run
//     screenshot shots/menu.png    the frame as last drawn, as PNG
//     quit                         end the run after this frame
//
// Reading a script checks every line; running it finds out what only the scene can tell.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/key.hpp"

namespace wm {

struct UiAction {
    enum class Kind { Press, Type, Key, Wait, WaitFor, WaitGone, FocusLost, Screenshot, Quit };
    Kind kind = Kind::Quit;
    int line = 0;      // in the file, from 1
    std::string text;  // button or object name, typed text, picture path
    Key key = Key::Unknown;
    int64_t frames = 0;  // wait: frames to run; wait-for, wait-gone: the most frames to wait
};

struct UiScript {
    std::string source;  // the file's name, for messages
    std::vector<UiAction> actions;
};

// A frame limit for wait-for when the line names none: ten seconds of play.
inline constexpr int64_t kDefaultWaitForFrames = 600;

// False, with "line N: what is wrong" in `error`, at the first line that is not an action.
bool ParseUiScript(std::string_view text, UiScript& out, std::string& error);
// The file read and parsed; `error` also says when it cannot be read.
bool LoadUiScript(const std::string& path, UiScript& out, std::string& error);

// A key by its name in Key ("Return", "F3", "Num1", "A"; any case); Unknown for none.
Key KeyFromName(std::string_view name);

}  // namespace wm
