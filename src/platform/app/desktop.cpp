#include "platform/app/desktop.hpp"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/core/log.hpp"

extern char** environ;

namespace wm {

namespace {

std::mutex& ClipboardLock() {
    static std::mutex m;
    return m;
}
std::string& KeptText() {
    static std::string text;
    return text;
}

#ifdef __EMSCRIPTEN__
// A new tab that cannot reach back into the game's page (SDL's own opens one without
// "noopener"). With "noopener" the browser hands back no window, so a tab a pop-up blocker
// stopped cannot be told from one that opened.
EM_JS(void, wm_open_tab, (const char* address),
      { window.open(UTF8ToString(address), "_blank", "noopener"); });
#endif

}  // namespace

bool DesktopAvailable() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

bool SetClipboardText(const std::string& text) {
    {
        std::lock_guard<std::mutex> lock(ClipboardLock());
        KeptText() = text;
    }
    if (!DesktopAvailable()) {
        WM_LOG_INFO("no desktop clipboard; the text is kept in the game only");
        return false;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        WM_LOG_SDL_ERROR("SDL_SetClipboardText");
        return false;
    }
    return true;
}

std::string ClipboardText() {
    std::lock_guard<std::mutex> lock(ClipboardLock());
    return KeptText();
}

bool OpenWebAddress(const std::string& address) {
    if (!IsWebAddress(address)) {
        WM_LOG_WARN("not opening \"%s\": only http and https addresses are opened",
                    address.c_str());
        return false;
    }
    if (!DesktopAvailable()) {
        WM_LOG_INFO("no desktop to open %s in", address.c_str());
        return false;
    }
    WM_LOG_INFO("opening %s", address.c_str());
#ifdef __EMSCRIPTEN__
    wm_open_tab(address.c_str());
#else
    if (SDL_OpenURL(address.c_str()) != 0) {
        WM_LOG_SDL_ERROR("SDL_OpenURL");
        return false;
    }
#endif
    return true;
}

bool OpenFolder(const std::string& path) {
    std::error_code ec;
    // Absolute, so that the file manager can never read it as an option.
    const std::string folder = std::filesystem::absolute(path, ec).string();
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        WM_LOG_WARN("not opening %s: no such folder", path.c_str());
        return false;
    }
    if (!DesktopAvailable()) {
        WM_LOG_INFO("no desktop to show %s in", folder.c_str());
        return false;
    }
#ifdef __EMSCRIPTEN__
    WM_LOG_INFO("a browser has no file manager to show %s in", folder.c_str());
    return false;
#else
    WM_LOG_INFO("showing %s in the file manager", folder.c_str());
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(folder.c_str()), nullptr};
    pid_t pid = 0;
    int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (err != 0) {
        WM_LOG_ERROR("xdg-open could not be started: %s", std::strerror(err));
        return false;
    }
    // Some desktops keep xdg-open running until the window closes; collect it off the main
    // thread so that it leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
#endif
}

}  // namespace wm
