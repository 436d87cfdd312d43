#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/render/window.hpp"

namespace wm {
namespace {

TEST(RenderWindow, FullscreenToggleResizesWhatTheBackendDraws) {
    PrepareVideoDriver();
    WindowOptions o;
    o.width = 320;
    o.height = 180;
    std::unique_ptr<Window> w = Window::Create(o);
    if (!w) GTEST_SKIP() << "no SDL video here";
    std::unique_ptr<SdlRenderBackend> b = w->CreateBackend(false);
    ASSERT_TRUE(b);
    EXPECT_EQ(w->Size(), Vec2(320, 180));
    EXPECT_EQ(b->OutputSize(), w->DrawableSize());
    EXPECT_GE(w->PixelScale(), 1.0f);
    EXPECT_FALSE(w->IsFullscreen());

    ASSERT_TRUE(w->ToggleFullscreen());
    EXPECT_TRUE(w->IsFullscreen());
    SDL_DisplayMode desktop;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    b->BeginFrame(Color::Black());
    EXPECT_EQ(b->OutputSize(), Vec2(float(desktop.w), float(desktop.h)) * w->PixelScale());
    b->EndFrame();

    ASSERT_TRUE(w->ToggleFullscreen());
    EXPECT_FALSE(w->IsFullscreen());
}

}  // namespace
}  // namespace wm
