// The slider: values from a press on the track, drags by mouse and finger (clamped off the
// track), key and controller steps, whole-number ranges, the change listeners and the look.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_focus_navigator.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_slider.hpp"
#include "support/test_scene.hpp"

namespace wm {
namespace {

// A track at x 440..840, y 340..380 of a 1280x720 canvas, with a fill and a handle.
class UiSliderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SceneObject* canvasObj = ts->CreateObject("Canvas");
        canvasObj->AddComponent<Canvas>();
        ts->CreateObject("Navigator")->AddComponent<UIFocusNavigator>();
        SceneObject* o = ts->CreateObject("Volume", canvasObj);
        auto* r = o->AddComponent<UIRect>();
        r->SetAnchor({0, 0});
        r->SetSizeDelta({400, 40});
        r->SetAnchoredPosition({640, 360});
        o->AddComponent<UIImage>();
        slider = o->AddComponent<UISlider>();
        SceneObject* fill = ts->CreateObject("Fill", o);
        fill->AddComponent<UIRect>()->SetAnchors({0, 0}, {1, 1});
        slider->FillGraphic = fill->AddComponent<UIImage>();
        SceneObject* handle = ts->CreateObject("Handle", o);
        slider->HandleRect = handle->AddComponent<UIRect>();
        slider->HandleRect->SetSizeDelta({20, 40});
        slider->AddListener([this](float v) { heard.push_back(v); });
        ts.Frame();
    }
    void Mouse(Vec2 at, bool down) {
        ts.input.InjectMouseMove(at);
        ts.input.InjectMouseButton(MouseButton::Left, down);
        ts.Frame();
    }
    void Key(wm::Key k) {
        ts.input.InjectKey(k, true);
        ts.Frame();
        ts.input.InjectKey(k, false);
        ts.Frame();
    }
    float HandleX() { return slider->HandleRect->ScreenRect().Center().x; }

    test::TestScene ts;
    UISlider* slider = nullptr;
    std::vector<float> heard;
};

TEST_F(UiSliderTest, APressSetsTheValueAndTheDragFollowsClamped) {
    Mouse({540, 360}, true);
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    EXPECT_FLOAT_EQ(slider->FillGraphic->FillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(HandleX(), 540);
    ts.input.InjectMouseMove({740, 500});  // off the track vertically: still dragging
    ts.Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    ts.input.InjectMouseMove({1000, 360});
    ts.Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    Mouse({300, 360}, false);  // let go: the release's place still counts
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    ts.input.InjectMouseMove({700, 360});
    ts.Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f) << "let go: the pointer no longer drags";
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.75f, 1.0f, 0.0f}));
    Mouse({100, 360}, true);  // a press beside the track does nothing
    Mouse({100, 360}, false);
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
}

TEST_F(UiSliderTest, AFingerDragsItToo) {
    ts.input.InjectTouch(0, TouchPhase::Began, {640, 350});
    ts.Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    ts.input.InjectTouch(0, TouchPhase::Moved, {440, 350});
    ts.Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    ts.input.InjectTouch(0, TouchPhase::Ended, {840, 350});
    ts.Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    ts.input.InjectTouch(1, TouchPhase::Began, {100, 100});  // elsewhere: nothing
    ts.Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
}

TEST_F(UiSliderTest, KeysAndTheControllerStepWhileFocused) {
    slider->SetRange(0, 10);
    slider->WholeNumbers = true;
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
    Key(Key::Right);  // nothing focused: the first move focuses the slider
    ASSERT_TRUE(slider->Focused());
    EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
    Key(Key::Right);
    Key(Key::Right);
    Key(Key::Left);
    EXPECT_FLOAT_EQ(slider->Value(), 4.0f);
    ts.input.InjectPadButton(0, PadButton::DpadLeft, true);
    ts.Frame();
    ts.input.InjectPadButton(0, PadButton::DpadLeft, false);
    ts.Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
    for (int i = 0; i < 12; ++i) Key(Key::Right);
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f) << "clamped at the top";
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 1.0f);
    Key(Key::Up);
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f) << "up and down are not the slider's";

    // A fraction of a 0..1 range per step.
    slider->WholeNumbers = false;
    slider->SetRange(1, 0);  // given the wrong way round
    EXPECT_FLOAT_EQ(slider->MaxValue(), 1.0f);
    slider->SetValue(0.5f);
    Key(Key::Left);
    EXPECT_NEAR(slider->Value(), 0.4f, 1e-6f);
    slider->KeyStep = 0.25f;
    Key(Key::Right);
    EXPECT_NEAR(slider->Value(), 0.65f, 1e-6f);
    size_t n = heard.size();
    slider->SetValueWithoutNotify(0.1f);
    slider->SetValue(0.1f);
    EXPECT_EQ(heard.size(), n) << "no change, no call";
}

}  // namespace
}  // namespace wm
