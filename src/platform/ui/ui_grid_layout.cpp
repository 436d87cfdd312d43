/*
 * Lays out the shown children of an object as equal cells, row by row from the upper-left corner.
 * Arrange and ContentHeight both take their column count from ColumnCount and skip the same
 * children, so the reported height matches the cells placed. Nothing is cached: a changed public
 * field takes effect at the next call.
 */
#include "platform/ui/ui_grid_layout.hpp"

#include <cmath>

#include "platform/scene/scene_object.hpp"
#include "platform/ui/ui_rect.hpp"

namespace wm {

int UIGridLayout::ColumnCount() const {
    if (Columns > 0) return Columns;
    auto* rect = object()->GetComponent<UIRect>();
    float width = rect ? rect->Width() - 2 * Padding : 0;
    float pitch = CellSize.x + Spacing.x;
    // N cells need N widths but only N - 1 gaps, so one gap is added before dividing: width 320,
    // cell 100, spacing 10 gives 330 / 110 = 3.
    int fit = pitch > 0 ? static_cast<int>(std::floor((width + Spacing.x) / pitch)) : 1;
    return fit > 1 ? fit : 1;
}

int UIGridLayout::ShownChildren() const {
    int n = 0;
    for (SceneObject* k : object()->Children())
        if (k->ActiveSelf() && k->GetComponent<UIRect>()) ++n;
    return n;
}

float UIGridLayout::ContentHeight() const {
    int n = ShownChildren();
    int cols = ColumnCount();
    // Rounds up so that a part-filled last row counts: 7 children in 3 columns give 9 / 3 = 3
    // rows.
    int rows = (n + cols - 1) / cols;
    float h = rows > 0
                  ? static_cast<float>(rows) * CellSize.y + static_cast<float>(rows - 1) * Spacing.y
                  : 0;
    return h + 2 * Padding;
}

void UIGridLayout::Arrange() {
    int cols = ColumnCount();
    int i = 0;
    for (SceneObject* k : object()->Children()) {
        auto* r = k->GetComponent<UIRect>();
        if (!k->ActiveSelf() || !r) continue;
        int col = i % cols, row = i / cols;
        // Counts only the children placed, so a skipped one leaves no hole.
        ++i;
        r->SetAnchor({0, 1});
        r->SetPivot({0.5f, 0.5f});
        r->SetSizeDelta(CellSize);
        // y is negated because it runs up the screen while rows go down from the top anchor. With
        // cell 100, spacing 10, padding 5 and 3 columns, i = 4 is column 1, row 1, centred at
        // (165, -165).
        r->SetAnchoredPosition(
            {Padding + static_cast<float>(col) * (CellSize.x + Spacing.x) + CellSize.x * 0.5f,
             -(Padding + static_cast<float>(row) * (CellSize.y + Spacing.y) + CellSize.y * 0.5f)});
    }
}

}  // namespace wm
