// The grid layout's cells and the scrolling list: wheel, drags by mouse and finger (a drag is
// no click), Page Up/Down, clamping at both ends, following the keyboard focus, and rows out
// of the window taking no pointer.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_focus_navigator.hpp"
#include "platform/ui/ui_grid_layout.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_pointer.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_scroll_list.hpp"
#include "support/test_scene.hpp"

namespace wm {
namespace {

// A window of 300x170 at x 490..790, y 275..445 onto a one-column grid of ten rows of 300x50,
// 10 apart: content 590 high, so the offset runs 0..420.
class UiScrollListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SceneObject* canvasObj = ts->CreateObject("Canvas");
        canvasObj->AddComponent<Canvas>();
        ts->CreateObject("Navigator")->AddComponent<UIFocusNavigator>();
        SceneObject* o = ts->CreateObject("List", canvasObj);
        auto* r = o->AddComponent<UIRect>();
        r->SetAnchor({0, 0});
        r->SetSizeDelta({300, 170});
        r->SetAnchoredPosition({640, 360});
        list = o->AddComponent<UIScrollList>();
        SceneObject* content = ts->CreateObject("Content", o);
        list->Content = content->AddComponent<UIRect>();
        grid = content->AddComponent<UIGridLayout>();
        grid->CellSize = {300, 50};
        grid->Spacing = {0, 10};
        grid->Columns = 1;
        for (int i = 0; i < 10; ++i) {
            SceneObject* row = ts->CreateObject("Row" + std::to_string(i), content);
            row->AddComponent<UIRect>();
            row->AddComponent<UIImage>();
            row->AddComponent<UIButton>()->AddListener([this, i] { clicks += std::to_string(i); });
        }
        ts.Frame();
    }
    float RowTop(int i) {
        auto* r =
            list->Content->object()->Children()[static_cast<size_t>(i)]->GetComponent<UIRect>();
        Rect2 s = LaidOutScreenRect(*r);
        return s.y + s.height;
    }
    void Wheel(float notches) {
        ts.input.InjectMouseMove({640, 360});
        ts.input.InjectMouseWheel({0, notches});
        ts.Frame();
    }
    void Key(wm::Key k) {
        ts.input.InjectKey(k, true);
        ts.Frame();
        ts.input.InjectKey(k, false);
        ts.Frame();
    }

    test::TestScene ts;
    UIScrollList* list = nullptr;
    UIGridLayout* grid = nullptr;
    std::string clicks;
};

TEST_F(UiScrollListTest, TheWheelScrollsAndBothEndsHold) {
    EXPECT_FLOAT_EQ(list->ContentHeight(), 590);
    EXPECT_FLOAT_EQ(list->MaxOffset(), 420);
    EXPECT_FLOAT_EQ(RowTop(0), 445);
    EXPECT_FLOAT_EQ(RowTop(1), 385);
    Wheel(-3);  // towards the user: further down the list
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 120);
    EXPECT_FLOAT_EQ(RowTop(0), 565);
    Wheel(5);
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 0);
    Wheel(-20);
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 420);
    ts.input.InjectMouseMove({100, 100});  // the wheel away from the list does nothing
    ts.input.InjectMouseWheel({0, 3});
    ts.Frame();
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 420);
    // Rows hidden: the content shrinks and the offset follows it back into range.
    for (int i = 0; i < 5; ++i)
        list->Content->object()->Children()[static_cast<size_t>(i)]->SetActive(false);
    ts.Frame();
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 120);  // 290 - 170
}

TEST_F(UiScrollListTest, DraggingScrollsAndIsNoClickButATapIs) {
    ts.input.InjectMouseMove({640, 420});  // on row 0
    ts.input.InjectMouseButton(MouseButton::Left, true);
    ts.Frame();
    ts.input.InjectMouseMove({640, 425});  // within the threshold: no scroll yet
    ts.Frame();
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 0);
    ts.input.InjectMouseMove({640, 520});
    ts.Frame();
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 100);
    ts.input.InjectMouseMove({640, 1000});
    ts.Frame();
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 420) << "clamped";
    ts.input.InjectMouseMove({640, 420});
    ts.input.InjectMouseButton(MouseButton::Left, false);
    ts.Frame();
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 0);
    EXPECT_EQ(clicks, "") << "a drag is no click of the row it began on";

    // A finger drags the same way; a tap clicks.
    ts.input.InjectTouch(0, TouchPhase::Began, {640, 300});
    ts.Frame();
    ts.input.InjectTouch(0, TouchPhase::Moved, {640, 360});
    ts.Frame();
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 60);
    ts.input.InjectTouch(0, TouchPhase::Ended, {640, 360});
    ts.Frame();
    ts.Frame();
    EXPECT_EQ(clicks, "");
    // Offset 60: row 1 spans y 385..435 on the screen.
    ts.input.InjectTouch(0, TouchPhase::Began, {640, 410});
    ts.Frame();
    ts.input.InjectTouch(0, TouchPhase::Ended, {640, 410});
    ts.Frame();
    EXPECT_EQ(clicks, "1");
}

TEST_F(UiScrollListTest, RowsOutOfTheWindowTakeNoPointer) {
    // Row 3 lies at y 215..265, below the window's bottom (275).
    ts.input.InjectMouseMove({640, 240});
    ts.input.InjectMouseButton(MouseButton::Left, true);
    ts.input.InjectMouseButton(MouseButton::Left, false);
    ts.Frame();
    EXPECT_EQ(clicks, "");
    EXPECT_FALSE(list->ShowsRow(list->Content->object()->Children()[3]));
    EXPECT_TRUE(list->ShowsRow(list->Content->object()->Children()[1]));
    EXPECT_TRUE(list->ShowsRow(list->Content->object()->Children()[2])) << "on the edge: in";
    list->SetScrollOffset(30);
    EXPECT_FALSE(list->ShowsRow(list->Content->object()->Children()[0])) << "half out";
    EXPECT_TRUE(list->ShowsRow(list->Content->object()->Children()[1]));
}

TEST_F(UiScrollListTest, TheKeyboardFocusIsScrolledIntoViewAndPagesMove) {
    for (int i = 0; i < 4; ++i) Key(Key::Tab);
    ASSERT_EQ(UISelectable::FocusedIn(*ts)->object()->Name(), "Row3");
    // Row 3's bottom (230 below the content's top) sits on the window's bottom.
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 60);
    Key(Key::Up);
    Key(Key::Up);
    Key(Key::Up);  // row 0: back to the top
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 0);
    Key(Key::PageDown);
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 170);
    Key(Key::PageUp);
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 0);
    // The controller reaches the last row.
    for (int i = 0; i < 9; ++i) {
        ts.input.InjectPadButton(0, PadButton::DpadDown, true);
        ts.Frame();
        ts.input.InjectPadButton(0, PadButton::DpadDown, false);
        ts.Frame();
    }
    EXPECT_EQ(UISelectable::FocusedIn(*ts)->object()->Name(), "Row9");
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 420);
}

TEST(UiGridLayout, CellsFillTheRectInRowsOfItsColumns) {
    test::TestScene ts;
    SceneObject* canvasObj = ts->CreateObject("Canvas");
    canvasObj->AddComponent<Canvas>();
    SceneObject* panel = ts->CreateObject("Panel", canvasObj);
    auto* pr = panel->AddComponent<UIRect>();
    pr->SetAnchor({0, 0});
    pr->SetPivot({0, 0});
    pr->SetSizeDelta({350, 300});
    pr->SetAnchoredPosition({100, 100});  // x 100..450, y 100..400
    auto* grid = panel->AddComponent<UIGridLayout>();
    grid->CellSize = {100, 40};
    grid->Spacing = {10, 5};
    grid->Padding = 10;
    std::vector<UIRect*> cells;
    for (int i = 0; i < 5; ++i) {
        SceneObject* c = ts->CreateObject("Cell", panel);
        cells.push_back(c->AddComponent<UIRect>());
    }
    EXPECT_EQ(grid->ColumnCount(), 3) << "(350 - 20 + 10) / 110 = 3 fit";
    EXPECT_FLOAT_EQ(grid->ContentHeight(), 10 + 40 + 5 + 40 + 10);
    struct Want {
        float x, y;
    } want[] = {{110, 350}, {220, 350}, {330, 350}, {110, 305}, {220, 305}};
    for (size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(i);
        Rect2 s = LaidOutScreenRect(*cells[i]);
        EXPECT_FLOAT_EQ(s.x, want[i].x);
        EXPECT_FLOAT_EQ(s.y, want[i].y);
        EXPECT_FLOAT_EQ(s.width, 100);
        EXPECT_FLOAT_EQ(s.height, 40);
    }
    // A hidden cell takes no place; fixed columns hold whatever the width.
    cells[1]->object()->SetActive(false);
    grid->Columns = 2;
    EXPECT_FLOAT_EQ(LaidOutScreenRect(*cells[2]).x, 220);
    EXPECT_FLOAT_EQ(LaidOutScreenRect(*cells[3]).x, 110);
    EXPECT_FLOAT_EQ(LaidOutScreenRect(*cells[3]).y, 305);
}

}  // namespace
}  // namespace wm
