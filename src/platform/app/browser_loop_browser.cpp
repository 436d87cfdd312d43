#include <emscripten.h>

#include <utility>

#include "platform/app/browser_loop.hpp"

namespace wm {

namespace {
// A page cannot close itself: the page is told, so that it can say the run is over rather
// than stand still on the last frame.
EM_JS(void, TellPageFramesEnded, (), {
    if (Module["onFramesEnded"]) Module["onFramesEnded"]();
});

void OneFrame(void* arg) {
    auto* frame = static_cast<std::function<bool()>*>(arg);
    if ((*frame)()) return;
    emscripten_cancel_main_loop();
    delete frame;
    TellPageFramesEnded();
}
}  // namespace

void RunBrowserLoop(std::function<bool()> frame) {
    // Frame rate 0: at the browser's animation frames, never on a timer of our own.
    emscripten_set_main_loop_arg(OneFrame, new std::function<bool()>(std::move(frame)), 0, 0);
}

}  // namespace wm
