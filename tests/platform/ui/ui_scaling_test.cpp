// The canvas at other window sizes: the whole 1280x720 reference layout fits at 800x600 and at
// 1920x1080, a centred panel and a corner badge land on exact pixels, and a slider on the
// panel still reads the pointer where it is drawn.
#include <gtest/gtest.h>

#include "platform/input/input.hpp"
#include "platform/render/null_backend.hpp"
#include "platform/render/scene_draw.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_pointer.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_slider.hpp"

namespace wm {
namespace {

TEST(UiScaling, TheReferenceLayoutFitsAndLandsOnExactPixels) {
    struct Case {
        Vec2 screen;
        float scale;
        Rect2 panel, badge, track;
    } cases[] = {
        // 800x600: 0.625, the reference's width fits; room is gained above and below.
        {{800, 600},
         0.625f,
         {212.5f, 175, 375, 250},
         {731.25f, 562.5f, 62.5f, 31.25f},
         {275, 287.5f, 250, 25}},
        // 1920x1080: 1.5 both ways.
        {{1920, 1080}, 1.5f, {510, 240, 900, 600}, {1755, 990, 150, 75}, {660, 510, 600, 60}},
        {{1280, 720}, 1, {340, 160, 600, 400}, {1170, 660, 100, 50}, {440, 340, 400, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        NullRenderBackend backend(c.screen);
        Graphics graphics(backend);
        graphics.SetHeadlessScreenSize(c.screen);  // as the app sets it
        Time time;
        time.SetFixedStep(1 / 60.0f);
        Input input;
        input.SetScreenSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        SceneServices sv;
        sv.time = &time;
        sv.graphics = &graphics;
        sv.input = &input;
        Scene scene(sv);
        SceneObject* canvasObj = scene.CreateObject("Canvas");
        auto* canvas = canvasObj->AddComponent<Canvas>();
        ASSERT_EQ(graphics.ScreenSize(), c.screen);
        EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.scale);
        Rect2 all = canvas->Rect();
        EXPECT_LE(1280 * c.scale, c.screen.x + 1e-3f);
        EXPECT_LE(720 * c.scale, c.screen.y + 1e-3f);
        EXPECT_GE(all.width, 1280 - 1e-3f);
        EXPECT_GE(all.height, 720 - 1e-3f);

        SceneObject* panel = scene.CreateObject("Panel", canvasObj);
        auto* pr = panel->AddComponent<UIRect>();
        pr->SetSizeDelta({600, 400});
        panel->AddComponent<UIImage>();
        SceneObject* badge = scene.CreateObject("Badge", canvasObj);
        auto* br = badge->AddComponent<UIRect>();
        br->SetAnchor({1, 1});
        br->SetPivot({1, 1});
        br->SetSizeDelta({100, 50});
        br->SetAnchoredPosition({-10, -10});
        SceneObject* track = scene.CreateObject("Volume", panel);
        auto* tr = track->AddComponent<UIRect>();
        tr->SetSizeDelta({400, 40});
        auto* slider = track->AddComponent<UISlider>();

        auto expectRect = [](Rect2 got, Rect2 want) {
            EXPECT_NEAR(got.x, want.x, 1e-3f);
            EXPECT_NEAR(got.y, want.y, 1e-3f);
            EXPECT_NEAR(got.width, want.width, 1e-3f);
            EXPECT_NEAR(got.height, want.height, 1e-3f);
        };
        expectRect(LaidOutScreenRect(*pr), c.panel);
        expectRect(LaidOutScreenRect(*br), c.badge);
        expectRect(LaidOutScreenRect(*tr), c.track);

        // A press a quarter of the way along the drawn track reads as a quarter (to the half
        // pixel that the pointer's whole window pixels allow).
        scene.RunFrame();
        input.BeginFrame();
        time.BeginFrame(0);
        input.InjectMouseMove({c.track.x + c.track.width * 0.25f, c.track.Center().y});
        input.InjectMouseButton(MouseButton::Left, true);
        scene.RunFrame();
        EXPECT_NEAR(slider->Value(), 0.25f, 0.5f / c.track.width + 1e-5f);
    }
}

}  // namespace
}  // namespace wm
