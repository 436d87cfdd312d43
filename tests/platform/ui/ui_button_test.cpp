// The UI button: clicks by mouse, finger and key, its looks by state, and the test whether
// the pointer is over the interface.
#include <gtest/gtest.h>

#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_pointer.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_text.hpp"
#include "support/test_scene.hpp"

namespace wm {
namespace {

// Two buttons side by side on a reference-size canvas (no graphics: 1280x720, scale 1):
// `a` covers x 500..700, y 300..360 on the screen; `b` x 800..1000, same rows.
class UiButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        canvasObj = ts->CreateObject("Canvas");
        canvasObj->AddComponent<Canvas>();
        a = MakeButton("A", {600, 330});
        b = MakeButton("B", {900, 330});
        ts.Frame();  // the buttons' first frame, which takes no input
    }
    UIButton* MakeButton(const char* name, Vec2 center) {
        SceneObject* o = ts->CreateObject(name, canvasObj);
        auto* r = o->AddComponent<UIRect>();
        r->SetAnchor({0, 0});
        r->SetSizeDelta({200, 60});
        r->SetAnchoredPosition(center);
        o->AddComponent<UIImage>();
        auto* button = o->AddComponent<UIButton>();
        button->HoverColor = {0.5f, 0.6f, 0.7f, 1};
        button->PressedColor = {0.2f, 0.3f, 0.4f, 1};
        button->DisabledColor = {0.1f, 0.1f, 0.1f, 0.5f};
        button->PressedScale = 0.9f;
        button->AddListener([this, button] { ++(button == a ? clicksA : clicksB); });
        return button;
    }
    void Mouse(Vec2 at, bool down) {
        ts.input.InjectMouseMove(at);
        ts.input.InjectMouseButton(MouseButton::Left, down);
        ts.Frame();
    }
    void Key(Key k) {
        ts.input.InjectKey(k, true);
        ts.Frame();
        ts.input.InjectKey(k, false);
        ts.Frame();
    }
    Color ColorOf(UIButton* x) { return x->object()->GetComponent<UIImage>()->GetColor(); }

    test::TestScene ts;
    SceneObject* canvasObj = nullptr;
    UIButton* a = nullptr;
    UIButton* b = nullptr;
    int clicksA = 0, clicksB = 0;
};

TEST_F(UiButtonTest, MouseClicksArePressAndReleaseOverTheButton) {
    struct Case {
        const char* what;
        Vec2 down, up;
        int clicks;
    } cases[] = {
        {"down and up inside", {510, 305}, {690, 355}, 1},
        {"down inside, up outside", {600, 330}, {600, 370}, 0},
        {"down outside, up inside", {499, 330}, {600, 330}, 0},
        {"on the other button", {900, 330}, {900, 330}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicksA = 0;
        Mouse(c.down, true);
        EXPECT_EQ(clicksA, 0) << "a press alone is no click";
        Mouse(c.up, false);
        EXPECT_EQ(clicksA, c.clicks);
    }
    // A press and its release within one frame.
    clicksA = 0;
    ts.input.InjectMouseMove({600, 330});
    ts.input.InjectMouseButton(MouseButton::Left, true);
    ts.input.InjectMouseButton(MouseButton::Left, false);
    ts.Frame();
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 1) << "only the click on B reached B";
}

TEST_F(UiButtonTest, FingersClickWhereTheyWentDownAndLift) {
    ts.input.InjectTouch(0, TouchPhase::Began, {600, 330});
    ts.Frame();
    ts.input.InjectTouch(0, TouchPhase::Ended, {650, 340});
    ts.Frame();
    EXPECT_EQ(clicksA, 1);

    // Slid off before lifting: no click.
    ts.input.InjectTouch(0, TouchPhase::Began, {600, 330});
    ts.Frame();
    ts.input.InjectTouch(0, TouchPhase::Moved, {600, 450});
    ts.Frame();
    ts.input.InjectTouch(0, TouchPhase::Ended, {600, 450});
    ts.Frame();
    EXPECT_EQ(clicksA, 1);

    // Down beside the button, slid onto it and lifted there: no click either.
    ts.input.InjectTouch(0, TouchPhase::Began, {450, 330});
    ts.Frame();
    ts.input.InjectTouch(0, TouchPhase::Moved, {600, 330});
    ts.Frame();
    ts.input.InjectTouch(0, TouchPhase::Ended, {600, 330});
    ts.Frame();
    EXPECT_EQ(clicksA, 1);

    // A second finger lifting over the button is not the finger that pressed it.
    ts.input.InjectTouch(0, TouchPhase::Began, {600, 330});
    ts.input.InjectTouch(1, TouchPhase::Began, {100, 100});
    ts.Frame();
    ts.input.InjectTouch(1, TouchPhase::Moved, {610, 330});
    ts.Frame();
    ts.input.InjectTouch(1, TouchPhase::Ended, {610, 330});
    ts.Frame();
    EXPECT_EQ(clicksA, 1);
    ts.input.InjectTouch(0, TouchPhase::Ended, {600, 330});
    ts.Frame();
    EXPECT_EQ(clicksA, 2);
    EXPECT_EQ(clicksB, 0);
}

TEST_F(UiButtonTest, TheMouseAsAFingerClicksOnce) {
    ts.input.SetMouseAsTouch(true);
    Mouse({600, 330}, true);
    ASSERT_EQ(ts.input.TouchCount(), 1) << "the held button is a finger too";
    Mouse({600, 330}, false);
    ts.Frame();  // the finger's lift
    EXPECT_EQ(clicksA, 1);
}

TEST_F(UiButtonTest, EnterAndSpaceClickTheFocusedOrElseTheDefaultButton) {
    Key(Key::Return);
    EXPECT_EQ(clicksA + clicksB, 0) << "no focus, no default: keys do nothing";
    b->IsDefault = true;
    Key(Key::Return);
    Key(Key::Space);
    EXPECT_EQ(clicksB, 2);
    // A press gives the focus, which wins over the default.
    Mouse({600, 330}, true);
    Mouse({600, 330}, false);
    ASSERT_EQ(clicksA, 1);
    EXPECT_TRUE(a->Focused());
    Key(Key::Return);
    EXPECT_EQ(clicksA, 2);
    EXPECT_EQ(clicksB, 2);
    Key(Key::Escape);
    EXPECT_EQ(clicksA, 2) << "other keys do not click";
    // Hidden, the focused button lets go of the keyboard: the default has it again.
    a->object()->SetActive(false);
    Key(Key::Return);
    EXPECT_EQ(clicksA, 2);
    EXPECT_EQ(clicksB, 3);
    b->Select();
    EXPECT_TRUE(b->Focused());
    EXPECT_FALSE(a->Focused());
}

TEST_F(UiButtonTest, AButtonShownThisFrameTakesNoneOfThisFramesInput) {
    b->IsDefault = true;
    b->object()->SetActive(false);
    ts.Frame();
    // Enter goes down in the frame that shows the button (as when another button's click
    // opened its panel): it is not also a press on the new button.
    ts.input.InjectKey(Key::Return, true);
    ts.time.BeginFrame(0);
    b->object()->SetActive(true);
    ts->RunFrame();
    ts.input.BeginFrame();
    EXPECT_EQ(clicksB, 0);
    ts.input.InjectKey(Key::Return, false);
    ts.input.InjectKey(Key::Return, true);
    ts.Frame();
    EXPECT_EQ(clicksB, 1);
}

TEST_F(UiButtonTest, LooksFollowTheState) {
    EXPECT_EQ(ColorOf(a), Color::White());
    EXPECT_EQ(a->State(), ButtonState::Normal);
    ts.input.InjectMouseMove({600, 330});
    ts.Frame();
    EXPECT_EQ(a->State(), ButtonState::Hover);
    EXPECT_EQ(ColorOf(a), (Color{0.5f, 0.6f, 0.7f, 1}));
    EXPECT_EQ(ColorOf(b), Color::White());
    Mouse({600, 330}, true);
    EXPECT_EQ(a->State(), ButtonState::Pressed);
    EXPECT_EQ(ColorOf(a), (Color{0.2f, 0.3f, 0.4f, 1}));
    EXPECT_EQ(a->object()->LocalScale(), (Vec3{0.9f, 0.9f, 0.9f}));
    Mouse({600, 330}, false);
    EXPECT_EQ(a->State(), ButtonState::Hover);
    EXPECT_EQ(a->object()->LocalScale(), (Vec3{1, 1, 1}));
    ts.input.InjectMouseMove({100, 100});
    ts.Frame();
    EXPECT_EQ(ColorOf(a), Color::White());

    a->SetInteractable(false);
    EXPECT_EQ(ColorOf(a), (Color{0.1f, 0.1f, 0.1f, 0.5f}));
    Mouse({600, 330}, true);
    Mouse({600, 330}, false);
    a->Click();
    EXPECT_EQ(clicksA, 1) << "one click: the one before it was switched off";
    EXPECT_EQ(a->State(), ButtonState::Disabled);
}

TEST_F(UiButtonTest, ListenersRunInOrderAndCanBeReplaced) {
    std::string log;
    a->RemoveAllListeners();
    a->AddListener([&] { log += "1"; });
    a->AddListener([&] {
        log += "2";
        a->RemoveAllListeners();  // during the click: the click still runs its own
        a->AddListener([&] { log += "3"; });
    });
    a->Click();
    EXPECT_EQ(log, "12");
    a->Click();
    EXPECT_EQ(log, "123");
    EXPECT_EQ(a->ListenerCount(), 1u);
}

TEST_F(UiButtonTest, PointerOverUIFindsElementsThatCatchThePointer) {
    SceneObject* label = ts->CreateObject("Label", canvasObj);
    auto* r = label->AddComponent<UIRect>();
    r->SetAnchor({0, 0});
    r->SetSizeDelta({100, 40});
    r->SetAnchoredPosition({200, 100});
    label->AddComponent<UIText>()->SetText("score");
    EXPECT_TRUE(PointerOverUI(*ts, {600, 330}));
    EXPECT_FALSE(PointerOverUI(*ts, {600, 361}));
    EXPECT_FALSE(PointerOverUI(*ts, {200, 100})) << "a text lets the pointer through";
    a->object()->GetComponent<UIImage>()->SetRaycastTarget(false);
    EXPECT_FALSE(PointerOverUI(*ts, {600, 330}));
    EXPECT_TRUE(PointerOverUI(*ts, {900, 330}));
    b->object()->SetActive(false);
    EXPECT_FALSE(PointerOverUI(*ts, {900, 330}));
    b->object()->SetActive(true);
    canvasObj->SetActive(false);
    EXPECT_FALSE(PointerOverUI(*ts, {900, 330})) << "a hidden canvas shows nothing";
}

}  // namespace
}  // namespace wm
