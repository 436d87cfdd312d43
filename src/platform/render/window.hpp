#pragma once
// The desktop window and the renderer made for it. The window owns SDL's video subsystem
// reference: it starts video on creation and stops it when destroyed. Destroy the backend made
// by CreateBackend before the window.
#include <memory>
#include <string>

#include "platform/math/vec.hpp"
#include "platform/render/sdl_backend.hpp"

struct SDL_Window;

namespace wm {

struct WindowOptions {
    std::string title;
    int width = 1280, height = 720;  // in points (the desktop's units)
    int minWidth = 480, minHeight = 270;
    bool resizable = true;
    bool fullscreen = false;  // desktop-sized full screen, no mode change
    bool hidden = false;      // drawing without showing anything (screenshots, tests)
    bool highDpi = true;      // full-resolution drawable on high-DPI screens
};

// Call before anything starts SDL video. With no driver chosen in SDL_VIDEODRIVER and no
// display to talk to (neither DISPLAY nor WAYLAND_DISPLAY set), selects the offscreen driver,
// which still draws through OpenGL on Mesa. Returns the driver that will be used, or "" when
// SDL picks it.
std::string PrepareVideoDriver();

class Window {
  public:
    // Null (with the SDL error logged) when video or the window cannot be had.
    static std::unique_ptr<Window> Create(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* Handle() const { return window_; }
    uint32_t Id() const;        // matches SDL_WindowEvent::windowID
    Vec2 Size() const;          // points; mouse and touch positions arrive in these
    Vec2 DrawableSize() const;  // pixels
    float PixelScale() const;   // pixels per point
    bool IsFullscreen() const;
    // Desktop-sized full screen, and back to the window's earlier place and size. SDL takes
    // a full-screen request as granted, but a desktop without a window manager ignores it
    // and one leaving full screen may restore nothing: SDL's idea of the size (and so the
    // renderer's) then parts from the real window, and the picture is drawn zoomed and
    // cropped. So the window is moved and sized by hand as well, both ways.
    bool SetFullscreen(bool on);
    bool ToggleFullscreen() { return SetFullscreen(!IsFullscreen()); }
    void SetTitle(const std::string& title);

    // A renderer drawing into this window, accelerated OpenGL where available (the user's
    // SDL_RENDER_DRIVER still wins), batching on. Null, logged, when none can be made.
    std::unique_ptr<SdlRenderBackend> CreateBackend(bool vsync = true);

  private:
    struct Place {
        int x = 0, y = 0, w = 0, h = 0;
    };
    Window(SDL_Window* w, Place windowed) : window_(w), windowed_(windowed) {}
    void MoveTo(const Place& p);
    SDL_Window* window_;
    Place windowed_;  // where the window goes back to from full screen
};

}  // namespace wm
