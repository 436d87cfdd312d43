#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/render/backend.hpp"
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

namespace wm {
namespace {

// What the backend draws must match the window after every change of size, or the picture
// is drawn zoomed and cropped: a marker in the top-right pixel must land in the top-right
// pixel read back.
void ExpectPictureFits(Window& w, SdlRenderBackend& b, Vec2 points) {
    SCOPED_TRACE(testing::Message() << "window " << points.x << "x" << points.y);
    EXPECT_EQ(w.Size(), points);
    Vec2 out = b.OutputSize();
    EXPECT_EQ(out, points * w.PixelScale());
    b.BeginFrame(Color::Black());
    SpriteDraw d;
    d.center = out - Vec2(0.5f, 0.5f);
    d.color = Color{1, 0, 0, 1};
    b.DrawSprite(d);
    std::vector<uint32_t> px;
    int pw = 0, ph = 0;
    ASSERT_TRUE(b.ReadPixels(px, pw, ph));
    EXPECT_EQ(pw, static_cast<int>(out.x));
    EXPECT_EQ(ph, static_cast<int>(out.y));
    if (pw > 0) {
        EXPECT_EQ(px[static_cast<size_t>(pw - 1)] & 0xFFu, 0xFFu) << "top-right pixel";
    }
    b.EndFrame();
}

TEST(RenderWindow, PictureRefitsAfterResizeAndEveryFullscreenToggle) {
    PrepareVideoDriver();
    WindowOptions o;
    o.width = 320;
    o.height = 180;
    o.highDpi = false;
    std::unique_ptr<Window> w = Window::Create(o);
    if (!w) GTEST_SKIP() << "no SDL video here";
    // The offscreen driver's GL surface keeps its first size whatever the window does; the
    // software renderer draws into the window's own surface, which follows it.
    SDL_Renderer* soft = SDL_CreateRenderer(w->Handle(), -1, SDL_RENDERER_SOFTWARE);
    ASSERT_TRUE(soft) << SDL_GetError();
    auto b = std::make_unique<SdlRenderBackend>(soft);
    SDL_DisplayMode desktop;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    const Vec2 screen(float(desktop.w), float(desktop.h));
    ExpectPictureFits(*w, *b, {320, 180});

    SDL_SetWindowSize(w->Handle(), 400, 240);
    SDL_PumpEvents();
    ExpectPictureFits(*w, *b, {400, 240});

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(w->ToggleFullscreen());
        SDL_PumpEvents();
        EXPECT_TRUE(w->IsFullscreen());
        ExpectPictureFits(*w, *b, screen);
        ASSERT_TRUE(w->ToggleFullscreen());
        SDL_PumpEvents();
        EXPECT_FALSE(w->IsFullscreen());
        ExpectPictureFits(*w, *b, {400, 240});
    }
}

}  // namespace
}  // namespace wm
