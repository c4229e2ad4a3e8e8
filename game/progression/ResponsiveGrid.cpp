/*
 * Fits a fixed number of square cells into the width of its own rectangle. Awake looks up the grid
 * and the rectangle, and UpdateGrid recomputes the layout from them at Start and on each reported
 * size change.
 */
#include "game/progression/ResponsiveGrid.h"

#include <algorithm>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeRegistry.h"

namespace Game {

void ResponsiveGrid::Awake()
{
    _gridLayoutGroup = GetGameObject()->GetComponent<engine::GridLayoutGroup>();
    _rectTransform = GetRectTransform();
    // Only reported here: the field keeps its value, and Columns raises it to 1 at each use, so
    // UpdateGrid never divides by zero.
    if (_columns < 1) {
        engine::Log::Error(Name() + ": ResponsiveGrid._columns must be at least 1, found " +
                           std::to_string(_columns) + "; 1 is used");
    }
}

void ResponsiveGrid::Start() { UpdateGrid(); }

void ResponsiveGrid::OnRectTransformDimensionsChange() { UpdateGrid(); }

std::int32_t ResponsiveGrid::Columns() const { return std::max(_columns, 1); }

void ResponsiveGrid::UpdateGrid()
{
    if (!_gridLayoutGroup || !_rectTransform) {
        return;
    }
    const std::int32_t columns = Columns();
    engine::GridLayoutGroup& grid = *_gridLayoutGroup;
    const float width = _rectTransform->GetRect().width;
    // n columns have n - 1 gaps. Width 500, paddings 10 and 10, spacing 10 and 3 columns leave
    // 460, so cells of about 153.3; width 800 leaves 760, and 253.3 is cut to the default 200.
    const float free = width - static_cast<float>(grid.padding.left) - static_cast<float>(grid.padding.right) -
                       grid.spacing.x * static_cast<float>(columns - 1);
    const float cell = std::min(_maxCellWidth, free / static_cast<float>(columns));
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = columns;
    grid.cellSize = {cell, cell};
}

void ResponsiveGrid::Fields(engine::FieldVisitor& v)
{
    v.Field("_columns", _columns);
    v.Field("_maxCellWidth", _maxCellWidth);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::ResponsiveGrid);
