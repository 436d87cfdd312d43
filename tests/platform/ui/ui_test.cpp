/*
 * Checks four parts of the UI layer on their own: rich text parsing, rect layout under a canvas,
 * the number of sprites a drawn frame queues, and the animator's state machine. The layout and
 * animator tests run on a test scene without graphics, while the draw test builds its own scene on
 * a null backend and reads the backend's sprite count after each frame. Expected positions are
 * worked out by hand from the 1280x720 reference screen, with y growing upwards.
 */
#include <gtest/gtest.h>

#include "platform/render/null_backend.hpp"
#include "platform/render/scene_draw.hpp"
#include "platform/render/text.hpp"
#include "platform/render/text_cache.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rich_text.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_text.hpp"
#include "support/test_scene.hpp"

namespace wm {
namespace {

TEST(UiRichText, RunsCarryColourSizeAndBold) {
    // The line break becomes a run of its own between the two texts, hence three runs. Colour and
    // size end with their closing tags, so "15" carries no colour.
    auto runs = ParseRichText("<size=10><color=#39968EFF>Collected Coin:</color></size>\n15");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "Collected Coin:");
    EXPECT_EQ(runs[0].size, 10);
    ASSERT_TRUE(runs[0].color);
    EXPECT_NEAR(runs[0].color->g, 0x96 / 255.0f, 1e-6);
    EXPECT_TRUE(runs[1].lineBreak);
    EXPECT_EQ(runs[2].text, "15");
    EXPECT_FALSE(runs[2].color);

    // Only well-formed tags are stripped. A tag whose value is refused, such as an unknown colour
    // or a size of 0, stays in the text as typed, and so does the closing tag that belongs to it.
    struct Case {
        const char* in;
        const char* plain;
    } cases[] = {{"<b>Rank</b> #3", "Rank #3"},
                 {"a < b", "a < b"},
                 {"<color=oops>x</color>", "<color=oops>x</color>"},
                 {"<size=0>x", "<size=0>x"},
                 {"Mom\u2019s Spaghetti", "Mom\u2019s Spaghetti"}};
    for (const auto& c : cases) EXPECT_EQ(StripRichText(c.in), c.plain) << c.in;
    EXPECT_EQ(ParseRichText("<b>x</b>", false).front().text, "<b>x</b>") << "markup off";
}

class UiLayoutTest : public ::testing::Test {
  protected:
    // The size is a delta on top of the span between the anchors: with equal anchors it is the
    // element's size, with stretched ones a negative value insets it. The position runs from the
    // anchor to the pivot.
    SceneObject* Element(SceneObject* parent, Vec2 amin, Vec2 amax, Vec2 pivot, Vec2 size,
                         Vec2 pos) {
        SceneObject* o = ts->CreateObject("e", parent);
        auto* r = o->AddComponent<UIRect>();
        r->SetAnchors(amin, amax);
        r->SetPivot(pivot);
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(pos);
        return o;
    }
    void SetUp() override {
        canvasObj = ts->CreateObject("Canvas");
        canvas = canvasObj->AddComponent<Canvas>();
    }
    test::TestScene ts;
    SceneObject* canvasObj = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(UiLayoutTest, CanvasSitsOnTheScreenWithoutBeingDrawn) {
    // The scene has no graphics: the reference screen of 1280x720 stands in.
    EXPECT_EQ(canvasObj->Position(), (Vec3{640, 360, 0}));
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1);
    // Anchored to the top left corner at (0, 720), the offset (16, -12) puts the pivot at (16,
    // 708); the size plays no part in that.
    SceneObject* label = Element(canvasObj, {0, 1}, {0, 1}, {0, 1}, {240, 40}, {16, -12});
    EXPECT_EQ(label->Position(), (Vec3{16, 708, 0})) << "element positions are screen pixels";
    // A marker placed by screen position keeps it through layout.
    SceneObject* marker = Element(canvasObj, {0, 0}, {0, 0}, {0.5f, 0.5f}, {50, 20}, {0, 0});
    // With both anchors at the screen's origin, the anchored position that layout works back from
    // this must equal the screen position itself.
    marker->SetPosition({300, 200, 0});
    canvas->Refresh();
    EXPECT_EQ(marker->Position(), (Vec3{300, 200, 0}));
    EXPECT_EQ(marker->GetComponent<UIRect>()->AnchoredPosition(), (Vec2{300, 200}));
}

TEST_F(UiLayoutTest, StretchedRectsFollowTheirParent) {
    SceneObject* panel =
        Element(canvasObj, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 100}, {0, 0});
    // Stretched over the whole panel and inset: 400 - 20 = 380 wide, 100 - 10 = 90 high.
    SceneObject* fill = Element(panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0});
    auto* r = fill->GetComponent<UIRect>();
    EXPECT_FLOAT_EQ(r->Width(), 380);
    EXPECT_FLOAT_EQ(r->Height(), 90);
    // The fill is now 180x40 around (640, 360), so its lower left corner lies at (550, 340). It is
    // read without running a frame in between.
    panel->GetComponent<UIRect>()->SetSizeDelta({200, 50});
    EXPECT_FLOAT_EQ(r->Width(), 180);
    Rect2 s = r->ScreenRect();
    EXPECT_NEAR(s.x, 640 - 90, 1e-3);
    EXPECT_NEAR(s.y, 360 - 20, 1e-3);
}

TEST(UiDraw, TextAndImagesQueueScreenSprites) {
    NullRenderBackend backend;
    Graphics graphics(backend);
    FontLibrary fonts;
    // The sprite counts below need real text, so a machine without fonts skips the test instead of
    // failing it.
    if (!fonts.Ready()) GTEST_SKIP() << "no font installed";
    TextCache texts(backend, fonts);
    graphics.SetTextCache(&texts);
    Time time;
    time.SetFixedStep(1 / 60.0f);
    SceneServices sv;
    sv.time = &time;
    sv.graphics = &graphics;
    Scene scene(sv);
    SceneObject* canvasObj = scene.CreateObject("Canvas");
    canvasObj->AddComponent<Canvas>();
    auto make = [&](TextAlign align, const char* text) {
        SceneObject* o = scene.CreateObject("t", canvasObj);
        auto* r = o->AddComponent<UIRect>();
        r->SetSizeDelta({600, 60});
        auto* t = o->AddComponent<UIText>();
        t->SetText(text);
        t->SetAlign(align);
        return o;
    };
    SceneObject* left = make(TextAlign::MiddleLeft, "FPS : 59");
    graphics.DrawFrame();
    size_t one = backend.SpritesThisFrame();
    EXPECT_EQ(one, 1u);
    // Hidden so that the next count holds the new label alone: one sprite for "#1." and one for "
    // You".
    left->SetActive(false);
    make(TextAlign::MiddleRight, "<color=#FF0000FF>#1.</color> You");
    graphics.DrawFrame();
    EXPECT_EQ(backend.SpritesThisFrame(), 2u) << "one sprite per coloured run";
    SceneObject* img = scene.CreateObject("bar", canvasObj);
    img->AddComponent<UIRect>()->SetSizeDelta({100, 10});
    auto* bar = img->AddComponent<UIImage>();
    bar->SetFillMethod(FillMethod::Horizontal);
    bar->SetFillAmount(0);
    graphics.DrawFrame();
    EXPECT_EQ(backend.SpritesThisFrame(), 2u) << "an empty bar draws nothing";
    bar->SetFillAmount(0.5f);
    graphics.DrawFrame();
    EXPECT_EQ(backend.SpritesThisFrame(), 3u);
}

// Records the end events in the order they arrive; it sits on the animator's own object to receive
// them.
class EventSink : public Cloneable<EventSink> {
  public:
    std::vector<std::string> events;
    void OnAnimationEvent(const std::string& name) override { events.push_back(name); }
};

TEST(UiAnimator, TriggersTimedStatesAndEndEvents) {
    test::TestScene ts;
    auto c = std::make_shared<AnimatorController>();
    c->entry = "Idle";
    std::vector<float> poses;
    // A state gives its name, length in seconds, whether it loops, the state that follows, the
    // event sent at its end and a pose callback, whose last argument is the fraction played.
    c->states.push_back({"Idle", 0, false, "", "", nullptr});
    c->states.push_back({"Open", 0.5f, false, "Idle", "Closed",
                         [&](Animator&, float, float f) { poses.push_back(f); }});
    c->states.push_back({"Loop", 1, true, "", "", nullptr});
    c->transitions.push_back({"Idle", "Open", "Open"});
    // An empty source state matches whichever state is current.
    c->transitions.push_back({"", "Spin", "Loop"});
    SceneObject* o = ts->CreateObject("banner");
    auto* sink = o->AddComponent<EventSink>();
    auto* a = o->AddComponent<Animator>();
    a->SetController(c);
    EXPECT_EQ(a->CurrentState(), "Idle");
    a->SetTrigger("Open");
    EXPECT_EQ(a->CurrentState(), "Open") << "a trigger acts at once";
    EXPECT_FALSE(a->TriggerSet("Open")) << "and is used up";
    // 29 frames of 1/60 s make 0.483 s, just short of the state's 0.5 s; two more make 0.517 s and
    // pass its end.
    ts.Frames(29);
    EXPECT_EQ(a->CurrentState(), "Open");
    ts.Frames(2);
    EXPECT_EQ(a->CurrentState(), "Idle");
    EXPECT_EQ(sink->events, std::vector<std::string>{"Closed"});
    EXPECT_FLOAT_EQ(poses.back(), 1) << "the last pose of a timed state is its end";
    a->SetTrigger("Open");
    // No frame runs in between, so this leaves from Open, which only the transition with the empty
    // source allows.
    a->SetTrigger("Spin");  // a trigger from any state
    EXPECT_EQ(a->CurrentState(), "Loop");
    // 1.5 s in a looping state of 1 s: it stays current and its time wraps round, so it reads
    // below 1.
    ts.Frames(90);
    EXPECT_EQ(a->CurrentState(), "Loop");
    EXPECT_LT(a->StateTime(), 1.0f);
    a->SetFloat("StartSpeed", 2.5f);
    EXPECT_FLOAT_EQ(a->GetFloat("StartSpeed"), 2.5f);
    EXPECT_FLOAT_EQ(a->GetFloat("Unknown"), 0);
}

}  // namespace
}  // namespace wm
