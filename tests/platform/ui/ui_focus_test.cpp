// Keyboard and controller use of the interface: the Tab order, spatial moves by arrows,
// d-pad and stick (with the controller's repeat), presses by Enter, Space and A, the back
// action, the shown focus, and modal panels holding back what is under them.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/canvas.hpp"
#include "platform/ui/focus_search.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_focus_navigator.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_modal.hpp"
#include "platform/ui/ui_rect.hpp"
#include "support/test_scene.hpp"

namespace wm {
namespace {

// Five buttons on a reference-size canvas (1280x720, scale 1), made out of reading order:
//   A (200,500)   B (500,500)   C (800,500)
//   D (200,200)        E (650,200)
class UiFocusTest : public ::testing::Test {
  protected:
    // The buttons are created as E, C, A, D, B, so a Tab order that merely followed creation would
    // show up as a wrong string in the tests.
    void SetUp() override {
        canvasObj = ts->CreateObject("Canvas");
        canvasObj->AddComponent<Canvas>();
        nav = ts->CreateObject("Navigator")->AddComponent<UIFocusNavigator>();
        e = MakeButton(canvasObj, "E", {650, 200});
        c = MakeButton(canvasObj, "C", {800, 500});
        a = MakeButton(canvasObj, "A", {200, 500});
        d = MakeButton(canvasObj, "D", {200, 200});
        b = MakeButton(canvasObj, "B", {500, 500});
        ts.Frame();  // the buttons' first frame takes no input
    }
    // The zero anchor makes `center` a plain canvas position, with y growing upward: A at
    // (200,500) covers x 120..280, y 470..530. The listener holds its own copy of the name, so
    // `clicks` records which buttons were clicked and in what order.
    UIButton* MakeButton(SceneObject* parent, const std::string& name, Vec2 center) {
        SceneObject* o = ts->CreateObject(name, parent);
        auto* r = o->AddComponent<UIRect>();
        r->SetAnchor({0, 0});
        r->SetSizeDelta({160, 60});
        r->SetAnchoredPosition(center);
        o->AddComponent<UIImage>();
        auto* button = o->AddComponent<UIButton>();
        button->HoverColor = {0.5f, 0.6f, 0.7f, 1};
        button->AddListener([this, name] { clicks += name; });
        return button;
    }
    // Press and release get a frame each, so the next call with the same key is a new press. The
    // parameter is written wm::Key because this method hides the type's name inside the class;
    // Key::LeftShift still works, as a name before :: is looked up among types and namespaces
    // only.
    void Key(wm::Key k, bool shift = false) {
        if (shift) ts.input.InjectKey(Key::LeftShift, true);
        ts.input.InjectKey(k, true);
        ts.Frame();
        ts.input.InjectKey(k, false);
        if (shift) ts.input.InjectKey(Key::LeftShift, false);
        ts.Frame();
    }
    void Pad(PadButton p) {
        ts.input.InjectPadButton(0, p, true);
        ts.Frame();
        ts.input.InjectPadButton(0, p, false);
        ts.Frame();
    }
    // Gives "none" when nothing has the focus, so tests can compare or join names without a null
    // check.
    std::string FocusName() {
        UISelectable* f = UISelectable::FocusedIn(*ts);
        return f ? f->object()->Name() : "none";
    }

    test::TestScene ts;
    SceneObject* canvasObj = nullptr;
    UIFocusNavigator* nav = nullptr;
    UIButton *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr, *e = nullptr;
    std::string clicks;
};

TEST_F(UiFocusTest, TabStepsInReadingOrderAndWraps) {
    std::string seen;
    // Six steps over five buttons: the first Tab, with nothing focused, lands on A, and the sixth
    // wraps from E to A again.
    for (int i = 0; i < 6; ++i) {
        Key(Key::Tab);
        seen += FocusName();
    }
    EXPECT_EQ(seen, "ABCDEA");
    seen.clear();
    for (int i = 0; i < 3; ++i) {
        Key(Key::Tab, true);
        seen += FocusName();
    }
    EXPECT_EQ(seen, "EDC") << "Shift+Tab goes back, wrapping";
    // Held, Tab repeats with the platform's key repeat.
    ts.input.InjectKey(Key::Tab, true);
    // The focus stands on C here: the press moves it to D and the repeat to E. If the repeat were
    // dropped, it would stay on D.
    ts.Frame();
    ts.input.InjectKeyRepeat(Key::Tab);
    ts.Frame();
    EXPECT_EQ(FocusName(), "E");
    ts.input.InjectKey(Key::Tab, false);

    // An explicit order goes first; switched-off and hidden controls are skipped.
    e->FocusOrder = -1;
    b->SetInteractable(false);
    c->object()->SetActive(false);
    std::string order;
    for (UISelectable* s : UIFocusNavigator::TabOrder(*ts)) order += s->object()->Name();
    EXPECT_EQ(order, "EAD");
}

TEST_F(UiFocusTest, ArrowsMoveToTheNearestControlThatWay) {
    struct Case {
        UIButton* from;
        wm::Key key;
        const char* to;
    } cases[] = {
        {a, Key::Right, "B"}, {b, Key::Right, "C"}, {c, Key::Right, "C"},  // the edge: stays
        {b, Key::Down, "E"},                                               // straight-ish ahead
        {a, Key::Down, "D"},  {d, Key::Right, "E"}, {e, Key::Left, "D"},
        {d, Key::Up, "A"},    {c, Key::Down, "E"},  {e, Key::Down, "E"},
    };
    // Each case selects its own start, so none depends on where the one before ended. From B, for
    // example, D and E both lie 300 down, but E is 150 to the side and D 300, so Down picks E.
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.from->object()->Name()) + " -> " + k.to);
        k.from->Select();
        Key(k.key);
        EXPECT_EQ(FocusName(), k.to);
        // This also covers the cases where the focus stays put: an arrow that finds no control
        // still leaves the focus drawn.
        EXPECT_TRUE(UISelectable::FocusedIn(*ts)->FocusShown());
    }
}

TEST_F(UiFocusTest, TheFirstMoveWithNothingFocusedFocusesTheFirstControl) {
    Key(Key::Down);
    EXPECT_EQ(FocusName(), "A");
    a->Deselect();
    // The direction does not matter without a focus to start from: Right gives A, the first in
    // reading order, and not a neighbour of the button just deselected.
    Pad(PadButton::DpadRight);
    EXPECT_EQ(FocusName(), "A");
}

TEST_F(UiFocusTest, TheDpadAndTheStickMoveAndRepeatWhileHeld) {
    a->Select();
    ts.input.InjectPadAdded(0);
    ts.input.InjectPadButton(0, PadButton::DpadRight, true);
    ts.Frame();
    EXPECT_EQ(FocusName(), "B") << "at once on the press";
    // At sixty frames a second, 22 frames after the press make 0.37 s and 25 make 0.42 s, so the
    // 0.4 s delay ends between the two checks.
    ts.Frames(22);
    EXPECT_EQ(FocusName(), "B") << "no repeat before the delay";
    ts.Frames(3);
    EXPECT_EQ(FocusName(), "C") << "one repeat after 0.4 s";
    ts.input.InjectPadButton(0, PadButton::DpadRight, false);
    ts.Frame();

    // The stick: a lean below the threshold does nothing; past it, it moves once.
    ts.input.InjectPadAxis(0, PadAxis::LeftY, 0.55f);  // 0.44 past the dead zone
    ts.Frame();
    EXPECT_EQ(FocusName(), "C");
    // The lean is rescaled past a dead zone of 0.2: (0.7 - 0.2) / 0.8 = 0.625, while 0.55 gave
    // 0.44. The threshold lies between the two, and a positive LeftY means down.
    ts.input.InjectPadAxis(0, PadAxis::LeftY, 0.7f);  // 0.625: down
    ts.Frame();
    EXPECT_EQ(FocusName(), "E");
    // LeftY goes back to rest in the same frame, so the lean to the left is the only direction
    // left to follow.
    ts.input.InjectPadAxis(0, PadAxis::LeftY, 0);
    ts.input.InjectPadAxis(0, PadAxis::LeftX, -1);
    ts.Frame();
    EXPECT_EQ(FocusName(), "D");
    ts.Frames(5);
    EXPECT_EQ(FocusName(), "D");
}

TEST_F(UiFocusTest, EnterSpaceAndAClickTheFocusedButtonAndItsFocusShows) {
    Key(Key::Tab);
    Key(Key::Tab);
    ASSERT_EQ(FocusName(), "B");
    Color hover{0.5f, 0.6f, 0.7f, 1};
    // Focus reached by keys borrows the hover look, though the pointer is not on the button.
    EXPECT_EQ(b->object()->GetComponent<UIImage>()->GetColor(), hover);
    EXPECT_EQ(b->State(), ButtonState::Hover);
    EXPECT_EQ(a->State(), ButtonState::Normal);
    Key(Key::Return);
    Key(Key::Space);
    Pad(PadButton::A);
    EXPECT_EQ(clicks, "BBB");

    // Focus from a mouse press is not drawn: the button rests once the pointer leaves.
    ts.input.InjectMouseMove({800, 500});
    ts.input.InjectMouseButton(MouseButton::Left, true);
    ts.Frame();
    ts.input.InjectMouseButton(MouseButton::Left, false);
    ts.Frame();
    // The pointer has to leave C first, or its hover would give the same look as a drawn focus.
    ts.input.InjectMouseMove({10, 10});
    ts.Frame();
    EXPECT_EQ(FocusName(), "C");
    EXPECT_EQ(c->State(), ButtonState::Normal);
    EXPECT_EQ(b->State(), ButtonState::Normal);
    EXPECT_EQ(clicks, "BBBC");
}

TEST_F(UiFocusTest, EnterInTheFrameTheFocusArrivesIsNotAPressOfTheNewButton) {
    a->Select();
    ts.input.InjectKey(Key::Right, true);
    ts.input.InjectKey(Key::Return, true);
    ts.Frame();
    EXPECT_EQ(FocusName(), "B");
    // Either outcome is fine: A is clicked if it handles Enter before the focus moves, and nothing
    // is clicked if the move comes first. Only a click on B would be wrong.
    EXPECT_TRUE(clicks == "" || clicks == "A") << clicks;
    EXPECT_EQ(clicks.find('B'), std::string::npos);
}

TEST_F(UiFocusTest, BackRunsTheNavigatorsListenersOrTheTopModalsOwn) {
    std::string backs;
    nav->AddBackListener([&] { backs += "menu;"; });
    Key(Key::Escape);
    Pad(PadButton::B);
    EXPECT_EQ(backs, "menu;menu;");

    SceneObject* dialog = ts->CreateObject("Dialog", canvasObj);
    auto* modal = dialog->AddComponent<UIModal>();
    ts.Frame();
    Key(Key::Escape);
    EXPECT_EQ(backs, "menu;menu;menu;") << "a modal without its own back leaves it to the menu";
    modal->AddBackListener([&] { backs += "dialog;"; });
    Key(Key::Escape);
    EXPECT_EQ(backs, "menu;menu;menu;dialog;");
    // Hiding the panel is enough to take it out of the back action; its listener stays registered
    // but Escape reaches the navigator again.
    dialog->SetActive(false);
    Key(Key::Escape);
    EXPECT_EQ(backs, "menu;menu;menu;dialog;menu;");
}

TEST_F(UiFocusTest, AModalPanelHoldsBackEverythingOutsideIt) {
    Key(Key::Tab);  // A, focus shown
    SceneObject* dialog = ts->CreateObject("Dialog", canvasObj);
    dialog->SetActive(false);  // built hidden, then shown, as menus do
    auto* fill = dialog->AddComponent<UIRect>();
    // Anchors at opposite corners with no extra size stretch the panel over the whole canvas, so
    // it covers all five buttons.
    fill->SetAnchors({0, 0}, {1, 1});
    fill->SetSizeDelta({0, 0});
    dialog->AddComponent<UIImage>();
    dialog->AddComponent<UIModal>();
    UIButton* ok = MakeButton(dialog, "Ok", {650, 360});
    UIButton* no = MakeButton(dialog, "No", {900, 360});
    dialog->SetActive(true);
    // Checked before any frame runs: showing the panel takes the focus from A at once, and the
    // next frame puts it on Ok, the first control inside.
    EXPECT_EQ(FocusName(), "none") << "the focus left what the dialog covers";
    ts.Frame();
    EXPECT_EQ(FocusName(), "Ok") << "a keyboard user's focus goes into the dialog";

    // The mouse on a button outside: no hover, no click; inside: a click.
    for (Vec2 at : {Vec2{200, 500}, Vec2{650, 360}}) {
        ts.input.InjectMouseMove(at);
        ts.input.InjectMouseButton(MouseButton::Left, true);
        ts.Frame();
        // A must rest in both rounds, even in the first, where the pointer is pressed right on it.
        EXPECT_EQ(a->State(), ButtonState::Normal);
        ts.input.InjectMouseButton(MouseButton::Left, false);
        ts.Frame();
    }
    // A finger too.
    ts.input.InjectTouch(0, TouchPhase::Began, {500, 500});
    ts.Frame();
    ts.input.InjectTouch(0, TouchPhase::Ended, {500, 500});
    ts.Frame();
    // One check for three presses: the mouse on A, the mouse on Ok and the finger on B. Only the
    // one inside the dialog left a name.
    EXPECT_EQ(clicks, "Ok");

    // Tab and arrows stay inside; the default button outside does not take Enter.
    a->IsDefault = true;
    std::string seen;
    // The mouse click left the focus on Ok, so the first Tab goes to No and the round has just
    // these two stops.
    for (int i = 0; i < 3; ++i) {
        Key(Key::Tab);
        seen += FocusName() + " ";
    }
    EXPECT_EQ(seen, "No Ok No ");
    // A, B and C lie higher on the canvas than No, at y 500 against 360, so the search must leave
    // them out for the focus to stay.
    Key(Key::Up);
    EXPECT_EQ(FocusName(), "No") << "nothing inside lies up: the focus stays";
    Key(Key::Return);
    EXPECT_EQ(clicks, "OkNo");
    // With nothing focused, Enter would fall to the default button, which is A outside the dialog.
    no->Deselect();
    Key(Key::Return);
    EXPECT_EQ(clicks, "OkNo") << "the default outside is held back";
    EXPECT_FALSE(a->Navigable());
    EXPECT_TRUE(ok->Navigable());

    dialog->SetActive(false);
    Key(Key::Return);
    EXPECT_EQ(clicks, "OkNoA") << "hidden, the dialog holds nothing back";
}

TEST(FocusSearch, RowsOfSlightlyDifferentHeightsReadAsOneRow) {
    Rect2 tall{0, 90, 100, 60};       // centre y 120
    Rect2 short1{200, 100, 100, 30};  // centre y 115: same row
    Rect2 below{0, 0, 100, 30};       // centre y 15
    // The centres differ by only 5, so the two count as one row and the left edge decides: 0 comes
    // before 200.
    EXPECT_TRUE(ReadsBefore(tall, short1));
    EXPECT_FALSE(ReadsBefore(short1, tall));
    EXPECT_TRUE(ReadsBefore(short1, below)) << "a higher row first, wherever it starts";
    // The result is an index into the given list, or -1 if nothing lies that way. `short1` has a
    // centre 5 lower than `tall` but stands off to the right, so Down picks `below`, at index 1.
    EXPECT_EQ(NearestInDirection(tall, NavDirection::Down, {short1, below}), 1);
    EXPECT_EQ(NearestInDirection(tall, NavDirection::Left, {short1, below}), -1);
}

}  // namespace
}  // namespace wm
