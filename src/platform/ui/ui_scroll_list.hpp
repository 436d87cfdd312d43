#pragma once
// A vertically scrolling list: its own rectangle is the window onto Content (a child rect, as
// wide as the list, whose top sits at the list's top when the offset is 0). The offset runs
// from 0 (the top) to the content's height less the window's, and never past either end.
//
// It scrolls by the mouse wheel over it (WheelStep per notch), by dragging the content with
// the mouse or a finger (past DragThreshold pixels a press becomes a drag, and the controls
// under it let go of that press without a click), by Page Up / Page Down while the pointer or
// the focus is in it, and by itself to bring a control into view when the focus moves to it, so
// that keyboard and controller users reach every row.
//
// Only the rows (Content's children) lying wholly in the window are drawn and take the
// pointer; the drawing layer has no clipping, so a row half out of the window is not drawn
// rather than drawn over what lies beside the list.
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/ui/ui_rect.hpp"

namespace wm {

class UISelectable;

class UIScrollList final : public Cloneable<UIScrollList> {
  public:
    Ref<UIRect> Content;
    float WheelStep = 40;
    float DragThreshold = 8;

    float ScrollOffset() const { return offset_; }
    void SetScrollOffset(float offset);
    float MaxOffset() const;
    // The content's height: its grid's when it has one, else its rectangle's.
    float ContentHeight() const;
    // The row is inside this list's content and lies wholly in the window.
    bool ShowsRow(const SceneObject* row) const;
    // The object lies in a list's content but outside its window (hidden, takes no pointer).
    static bool ClippedAway(const SceneObject* o);

    void OnUpdate() override;

  private:
    enum class Drag { None, Mouse, Finger };
    float ViewHeight() const;
    Rect2 ScreenWindow() const;
    void Place();
    void ReadDrag();
    void FollowFocus();
    void StartDrag();

    float offset_ = 0;
    Drag drag_ = Drag::None;
    bool dragging_ = false;  // past the threshold
    int finger_ = -1;
    float startY_ = 0, startOffset_ = 0;
    const UISelectable* followed_ = nullptr;  // compared only, never used
};

}  // namespace wm
