#pragma once
// The desktop around the game: its clipboard, its browser and its file manager. Without a
// window system (headless runs, the invisible video drivers) nothing reaches the desktop: the
// clipboard text is kept in memory and nothing is opened, and the calls say so by returning
// false, so that a test run never starts a browser.
#include <string>
#include <string_view>

#include "platform/net/web_address.hpp"

namespace wm {

// A window system is there: SDL's video is up on a driver that shows something.
bool DesktopAvailable();

// True when the desktop's clipboard took the text. Either way ClipboardText() returns it.
bool SetClipboardText(const std::string& text);
std::string ClipboardText();

// Opens a web address in the desktop's browser (in the browser build, a new tab); refused
// (and logged) unless IsWebAddress (platform/net/web_address.hpp).
bool OpenWebAddress(const std::string& address);

// Shows an existing folder in the desktop's file manager (xdg-open, started without a shell).
bool OpenFolder(const std::string& path);

}  // namespace wm
