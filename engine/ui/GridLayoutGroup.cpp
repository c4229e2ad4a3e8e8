/*
 * Arranges children in a grid of equal cells and reports the size that grid needs. The width is
 * reported from the constraint and child count alone, but the height needs ColumnCount, which in
 * flexible mode reads the group's own width. That width must therefore be settled before the
 * vertical pass. The horizontal layout step only sizes children; the vertical one places them on
 * both axes.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(engine::GridLayoutGroup);

namespace engine {

void GridLayoutGroup::Fields(FieldVisitor& v)
{
    LayoutGroup::Fields(v);
    v.Field("cellSize", cellSize);
    v.Field("spacing", spacing);
    v.Field("constraint", constraint);
    v.Field("constraintCount", constraintCount);
}

namespace {

// Division rounded up, for per of at least 1: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
int CeilDiv(int count, int per) { return (count + per - 1) / per; }

} // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(RectChildren().size());
    const int minColumns = constraint == Constraint::FixedColumnCount ? std::max(constraintCount, 1) : 1;
    // Flexible grids prefer a roughly square block: 10 children give a root of 3.16, hence 4
    // columns.
    const int preferredColumns = constraint == Constraint::FixedColumnCount
                                     ? minColumns
                                     : static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    // Each column brings one spacing and the last is taken off again: 3 columns of 100 with
    // spacing 10 and no padding make 110 * 3 - 10 = 320.
    const auto width = [this](int columns) {
        return static_cast<float>(padding.Horizontal()) + (cellSize.x + spacing.x) * static_cast<float>(columns) -
               spacing.x;
    };
    SetLayoutInputForAxis(width(minColumns), width(preferredColumns), -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical()
{
    const int rows = CeilDiv(static_cast<int>(RectChildren().size()), ColumnCount());
    const float height =
        static_cast<float>(padding.Vertical()) + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
    SetLayoutInputForAxis(height, height, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal()
{
    for (RectTransform* child : RectChildren()) {
        // With both anchors at one point the parent's size has no part in the child's, so the size
        // delta alone sets it.
        child->SetAnchorMin(Vector2::up);
        child->SetAnchorMax(Vector2::up);
        child->SetSizeDelta(cellSize);
    }
}

void GridLayoutGroup::SetLayoutVertical()
{
    const int count = static_cast<int>(RectChildren().size());
    if (count == 0) {
        return;
    }
    // With fewer children than columns the block shrinks to the cells in use, so alignment acts on
    // what is visible: 2 children in 5 columns are aligned as a block 2 wide.
    const int columns = std::min(ColumnCount(), count);
    const int rows = CeilDiv(count, columns);
    const Vector2 required{static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x,
                           static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        RectTransform& child = *RectChildren()[static_cast<std::size_t>(i)];
        const auto column = static_cast<float>(i % columns);
        const auto row = static_cast<float>(i / columns);
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * column, cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * row, cellSize.y);
    }
}

int GridLayoutGroup::ColumnCount() const
{
    if (constraint == Constraint::FixedColumnCount) {
        return std::max(constraintCount, 1);
    }
    const float step = cellSize.x + spacing.x;
    // Cells that do not advance would fit without limit, and a zero step cannot be divided by, so
    // all children go in one row.
    if (step <= 0.0f) {
        return std::max(static_cast<int>(RectChildren().size()), 1);
    }
    // One spacing is added because the last column needs none: width 320, cells 100 and spacing 10
    // give 330 / 110 = 3. The small extra keeps rounding error from turning an exact fit into 2.
    const float fit = (OwnSize().x - static_cast<float>(padding.Horizontal()) + spacing.x + 0.001f) / step;
    return std::max(1, static_cast<int>(std::floor(fit)));
}

} // namespace engine
