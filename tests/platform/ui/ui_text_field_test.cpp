// The text field: focus by pointer and finger, typing and editing at the caret, the limit in
// characters (code points) for typing and pasting, submit, placeholder, caret blink and the
// platform's text input held only while focused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_focus_navigator.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_text.hpp"
#include "platform/ui/ui_text_field.hpp"
#include "platform/ui/utf8_text.hpp"
#include "support/test_scene.hpp"

namespace wm {
namespace {

// A name field at x 440..840, y 330..390 of a 1280x720 canvas, with a limit of 12.
class UiTextFieldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SceneObject* canvasObj = ts->CreateObject("Canvas");
        canvasObj->AddComponent<Canvas>();
        ts->CreateObject("Navigator")->AddComponent<UIFocusNavigator>();
        SceneObject* o = ts->CreateObject("Name", canvasObj);
        auto* r = o->AddComponent<UIRect>();
        r->SetAnchor({0, 0});
        r->SetSizeDelta({400, 60});
        r->SetAnchoredPosition({640, 360});
        o->AddComponent<UIImage>();
        field = o->AddComponent<UITextField>();
        field->MaxLength = 12;
        SceneObject* textObj = ts->CreateObject("Text", o);
        auto* tr = textObj->AddComponent<UIRect>();
        tr->SetAnchors({0, 0}, {1, 1});
        tr->SetSizeDelta({-20, 0});
        field->TextGraphic = textObj->AddComponent<UIText>();
        SceneObject* ph = ts->CreateObject("Placeholder", o);
        ph->AddComponent<UIRect>();
        field->PlaceholderGraphic = ph->AddComponent<UIText>();
        field->PlaceholderGraphic->SetText("Your name");
        SceneObject* caret = ts->CreateObject("Caret", textObj);
        caret->AddComponent<UIRect>()->SetSizeDelta({2, 30});
        field->CaretGraphic = caret->AddComponent<UIImage>();
        field->AddSubmitListener([this](const std::string& t) { submitted.push_back(t); });
        field->AddChangeListener([this](const std::string&) { ++changes; });
        ts.Frame();
    }
    void Click(Vec2 at) {
        ts.input.InjectMouseMove(at);
        ts.input.InjectMouseButton(MouseButton::Left, true);
        ts.input.InjectMouseButton(MouseButton::Left, false);
        ts.Frame();
    }
    void Type(const std::string& utf8) {
        ts.input.InjectText(utf8);
        ts.Frame();
    }
    void Key(wm::Key k, bool ctrl = false) {
        if (ctrl) ts.input.InjectKey(Key::LeftCtrl, true);
        ts.input.InjectKey(k, true);
        ts.Frame();
        ts.input.InjectKey(k, false);
        if (ctrl) ts.input.InjectKey(Key::LeftCtrl, false);
    }

    test::TestScene ts;
    UITextField* field = nullptr;
    std::vector<std::string> submitted;
    int changes = 0;
};

TEST_F(UiTextFieldTest, TakesTypingOnlyWhileFocusedAndHoldsTextInputThen) {
    Type("abc");
    EXPECT_EQ(field->Text(), "") << "not focused";
    EXPECT_FALSE(ts.input.TextInputWanted());
    Click({700, 360});
    EXPECT_TRUE(field->Focused());
    EXPECT_TRUE(ts.input.TextInputWanted());
    Type("Zo");
    Type("ë");
    EXPECT_EQ(field->Text(), "Zoë");
    EXPECT_EQ(field->Caret(), 3u);
    EXPECT_EQ(field->TextGraphic->Text(), "Zoë");
    EXPECT_FALSE(field->PlaceholderGraphic->Enabled());
    EXPECT_EQ(changes, 2);
    // A press elsewhere takes the focus and gives text input back.
    Click({100, 100});
    EXPECT_FALSE(field->Focused());
    EXPECT_FALSE(ts.input.TextInputWanted());
    Type("x");
    EXPECT_EQ(field->Text(), "Zoë");
    // A finger focuses it too; hiding it gives text input back.
    ts.input.InjectTouch(0, TouchPhase::Began, {500, 340});
    ts.Frame();
    EXPECT_TRUE(ts.input.TextInputWanted());
    field->object()->SetActive(false);
    EXPECT_FALSE(ts.input.TextInputWanted());
    EXPECT_FALSE(field->Focused());
}

TEST_F(UiTextFieldTest, EditsAtTheCaretByCodePoints) {
    Click({700, 360});
    Type("Zoë🐛x");
    ASSERT_EQ(field->Caret(), 5u);
    struct Step {
        wm::Key key;
        const char* text;
        size_t caret;
    } steps[] = {
        {Key::Left, "Zoë🐛x", 4}, {Key::Backspace, "Zoëx", 3}, {Key::Backspace, "Zox", 2},
        {Key::Home, "Zox", 0},   {Key::Backspace, "Zox", 0},  {Key::Delete, "ox", 0},
        {Key::Right, "ox", 1},   {Key::End, "ox", 2},         {Key::Delete, "ox", 2},
        {Key::Right, "ox", 2},   {Key::Left, "ox", 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        Key(s.key);
        EXPECT_EQ(field->Text(), s.text);
        EXPECT_EQ(field->Caret(), s.caret);
    }
    Type("ü");
    EXPECT_EQ(field->Text(), "oüx");
    // Held Backspace repeats.
    ts.input.InjectKey(Key::Backspace, true);
    ts.Frame();
    ts.input.InjectKeyRepeat(Key::Backspace);
    ts.Frame();
    ts.input.InjectKey(Key::Backspace, false);
    EXPECT_EQ(field->Text(), "x");
    // Up and down leave the field; markup is shown as typed.
    Type("<b>");
    EXPECT_FALSE(field->TextGraphic->RichText());
}

TEST_F(UiTextFieldTest, TheLimitCountsCharactersForTypingAndPasting) {
    EXPECT_EQ(Utf8Count("Zoë"), 3u);
    EXPECT_EQ(Utf8Count("🐛🐛"), 2u);
    EXPECT_EQ(Utf8Count("a\xC3"), 2u) << "a cut-off sequence counts as one";
    Click({700, 360});
    Type("Zoë🐛Zoë🐛Zoë🐛");  // exactly 12 code points, 24 bytes
    EXPECT_EQ(field->Text(), "Zoë🐛Zoë🐛Zoë🐛");
    Type("a");
    EXPECT_EQ(Utf8Count(field->Text()), 12u) << "the 13th is refused";
    int before = changes;
    Type("b");
    EXPECT_EQ(changes, before) << "a refused key changes nothing";

    // A paste over the limit is cut at a code point boundary, inserted at the caret.
    field->SetText("abcdefghij");  // 10
    field->SetCaret(5);
    ts.input.InjectClipboardText("ë🐛xyz");
    Key(Key::V, true);
    EXPECT_EQ(field->Text(), "abcdeë🐛fghij");
    EXPECT_EQ(field->Caret(), 7u);
    // Pasted lines become one line.
    field->SetText("");
    ts.input.InjectClipboardText("Zoë\r\nWorm\x01!\tok");
    Key(Key::V, true);
    EXPECT_EQ(field->Text(), "Zoë Worm! ok");
    // V alone pastes nothing; SetText holds the limit too.
    Key(Key::V);
    EXPECT_EQ(field->Text(), "Zoë Worm! ok");
    field->SetText("1234567890abcdef");
    EXPECT_EQ(field->Text(), "1234567890ab");
}

TEST_F(UiTextFieldTest, EnterSubmitsThePlaceholderShowsWhileEmptyAndTheCaretBlinks) {
    EXPECT_TRUE(field->PlaceholderGraphic->Enabled());
    EXPECT_FALSE(field->CaretGraphic->Enabled()) << "no caret without the focus";
    Key(Key::Return);
    EXPECT_TRUE(submitted.empty());
    Click({700, 360});
    EXPECT_TRUE(field->CaretGraphic->Enabled());
    ts.Frames(28);  // 29 frames since the focus: 0.48 s
    EXPECT_TRUE(field->CaretGraphic->Enabled());
    ts.Frames(2);  // 0.52 s
    EXPECT_FALSE(field->CaretGraphic->Enabled());
    Type("Al");  // an edit shows it again at once
    EXPECT_TRUE(field->CaretGraphic->Enabled());
    ts.Frames(60);  // a whole period later: shown again
    EXPECT_TRUE(field->CaretGraphic->Enabled());
    Key(Key::Return);
    EXPECT_EQ(submitted, std::vector<std::string>{"Al"});
    EXPECT_FALSE(field->PlaceholderGraphic->Enabled());
}

TEST_F(UiTextFieldTest, TabReachesTheFieldAndArrowsMoveItsCaret) {
    field->SetText("abc");
    Key(Key::Tab);
    EXPECT_TRUE(field->Focused());
    EXPECT_TRUE(field->FocusShown());
    Key(Key::Left);
    EXPECT_EQ(field->Caret(), 2u) << "left moves the caret, not the focus";
    EXPECT_TRUE(field->Focused());
    Type("X");
    EXPECT_EQ(field->Text(), "abXc");
}

TEST(Utf8Text, OffsetsAndPrefixesNeverSplitASequence) {
    std::string s = "aë🐛";  // 1 + 2 + 4 bytes
    EXPECT_EQ(Utf8Offset(s, 0), 0u);
    EXPECT_EQ(Utf8Offset(s, 1), 1u);
    EXPECT_EQ(Utf8Offset(s, 2), 3u);
    EXPECT_EQ(Utf8Offset(s, 3), 7u);
    EXPECT_EQ(Utf8Offset(s, 9), 7u);
    EXPECT_EQ(Utf8Prefix(s, 2), "aë");
    EXPECT_EQ(Utf8Count("\xF0\x9F\x90"), 3u) << "a truncated emoji: three stray bytes";
    EXPECT_EQ(Utf8Count("\xE2\x80\x99"), 1u) << "U+2019, as in nicknames";
}

}  // namespace
}  // namespace wm
