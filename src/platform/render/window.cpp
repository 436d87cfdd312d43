/*
 * Creates the SDL window, switches it in and out of full screen, and makes the renderer that draws
 * into it. PrepareVideoDriver may set a hint that SDL reads when video starts, so it has to run
 * before Create. Create then takes one reference on the video subsystem, given back by the
 * destructor or when the window cannot be made. The place to return to from full screen is kept in
 * windowed_.
 */
#include "platform/render/window.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/log.hpp"

namespace wm {

std::string PrepareVideoDriver() {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (chosen && *chosen) return chosen;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    bool display = (x11 && *x11) || (wayland && *wayland);
#if defined(__linux__) && !defined(__ANDROID__)
    // Only on this platform do the two variables decide: elsewhere a desktop may well set neither,
    // so the choice is left to SDL.
    if (!display) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        return "offscreen";
    }
#else
    (void)display;
#endif
    return "";
}

std::unique_ptr<Window> Window::Create(const WindowOptions& o) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        WM_LOG_SDL_ERROR("SDL_InitSubSystem(VIDEO)");
        return nullptr;
    }
    Uint32 flags = 0;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (o.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Window* w = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!w) {
        WM_LOG_SDL_ERROR("SDL_CreateWindow");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // A minimum above the requested size would grow the window; never let it.
    if (o.resizable && o.minWidth > 0 && o.minHeight > 0)
        SDL_SetWindowMinimumSize(w, std::min(o.minWidth, o.width), std::min(o.minHeight, o.height));
    // A window born in full screen has no earlier place, so leaving it goes to the centre at the
    // requested size. Otherwise the place is read back, as the desktop may have put the window
    // elsewhere or resized it.
    Place windowed{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height};
    if (!o.fullscreen) {
        SDL_GetWindowPosition(w, &windowed.x, &windowed.y);
        SDL_GetWindowSize(w, &windowed.w, &windowed.h);
    }
    return std::unique_ptr<Window>(new Window(w, windowed));
}

Window::~Window() {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

uint32_t Window::Id() const { return SDL_GetWindowID(window_); }

Vec2 Window::Size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    // Once there is a renderer, its own output size counts; before that the window's pixel size
    // stands in.
    if (SDL_Renderer* r = SDL_GetRenderer(window_)) {
        SDL_GetRendererOutputSize(r, &w, &h);
    } else {
        SDL_GetWindowSizeInPixels(window_, &w, &h);
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

float Window::PixelScale() const {
    Vec2 points = Size(), pixels = DrawableSize();
    // A drawable 2560 pixels wide in a window of 1280 points gives 2.
    return points.x > 0 ? pixels.x / points.x : 1.0f;
}

bool Window::IsFullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit, so the test covers the mode used here.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::MoveTo(const Place& p) {
    // Size first: a window grown in place could hang off the screen on the way.
    SDL_SetWindowSize(window_, p.w, p.h);
    SDL_SetWindowPosition(window_, p.x, p.y);
}

bool Window::SetFullscreen(bool on) {
    // Going on when already in full screen would save the screen's size as the windowed place.
    if (on == IsFullscreen()) return true;
    if (on) {
        Place was;
        SDL_GetWindowPosition(window_, &was.x, &was.y);
        SDL_GetWindowSize(window_, &was.w, &was.h);
        windowed_ = was;
        SDL_Rect screen;
        // Without the display's bounds the move is skipped, but full screen is still requested.
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) == 0)
            MoveTo({screen.x, screen.y, screen.w, screen.h});
    }
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        WM_LOG_SDL_ERROR("SDL_SetWindowFullscreen");
        // The window may already be stretched over the display, so a refusal puts it back.
        if (on) MoveTo(windowed_);
        return false;
    }
    if (!on) MoveTo(windowed_);
    return true;
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

std::unique_ptr<SdlRenderBackend> Window::CreateBackend(bool vsync) {
    // Naming a driver turns SDL's command batching off unless asked for explicitly; we never
    // mix our own GL calls in, so keep it on.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* r = SDL_CreateRenderer(window_, -1, flags);
    if (!r) {
        WM_LOG_SDL_ERROR("SDL_CreateRenderer(accelerated)");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
        // The second try passes no flags, so SDL may settle for a software renderer, and vsync is
        // not requested.
        r = SDL_CreateRenderer(window_, -1, 0);
    }
    if (!r) {
        WM_LOG_SDL_ERROR("SDL_CreateRenderer");
        return nullptr;
    }
    auto backend = std::make_unique<SdlRenderBackend>(r);
    WM_LOG_INFO("renderer %s, output %gx%g", backend->Name().c_str(),
                static_cast<double>(backend->OutputSize().x),
                static_cast<double>(backend->OutputSize().y));
    return backend;
}

}  // namespace wm
