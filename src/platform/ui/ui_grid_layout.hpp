#pragma once
// Places the shown children of its object in a grid: cells of CellSize with Spacing between
// them, Columns to a row (0: as many as fit the width), from the upper-left corner of its own
// rectangle inset by Padding, in sibling order. Each child's rectangle becomes the cell (its
// anchors the upper-left corner, its pivot the centre). Hidden children take no cell.
//
// It arranges in its update and whenever asked (Arrange), and the canvas arranges before it
// draws, so a child added or shown in a frame is in place by that frame's drawing.
#include "platform/math/vec.hpp"
#include "platform/scene/component.hpp"

namespace wm {

class UIGridLayout final : public Cloneable<UIGridLayout> {
  public:
    Vec2 CellSize{100, 100};
    Vec2 Spacing{0, 0};
    int Columns = 0;
    float Padding = 0;

    // The columns in use (at least 1).
    int ColumnCount() const;
    // The height that the shown children need, padding included: what a scrolling list uses
    // as its content's height.
    float ContentHeight() const;
    void Arrange();

    void OnUpdate() override { Arrange(); }

  private:
    int ShownChildren() const;
};

}  // namespace wm
