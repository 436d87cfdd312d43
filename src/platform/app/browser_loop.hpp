#pragma once
// The browser build's frame loop: the browser calls the program once per animation frame, and
// the program gives control back after each one (a loop of its own would hang the page).
//
// Only the browser build has it (browser_loop_browser.cpp).
#include <functional>

namespace wm {

// Runs `frame` once per animation frame until it returns false, then calls the page's
// Module.onFramesEnded when it has one. Returns at once: the frames come after the caller
// has returned.
void RunBrowserLoop(std::function<bool()> frame);

}  // namespace wm
