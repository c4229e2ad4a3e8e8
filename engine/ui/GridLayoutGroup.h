#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Lays its children out in cells of one size, row by row from the top-left; the block of
// cells is placed by the child alignment. Flexible: as many columns as fit the width;
// FixedColumnCount: constraintCount columns.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount };

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void Fields(FieldVisitor& v) override;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    // Gives every cell its size.
    void SetLayoutHorizontal() override;
    // Places the cells, on both axes.
    void SetLayoutVertical() override;

private:
    int ColumnCount() const;
};

template <>
struct EnumNames<GridLayoutGroup::Constraint> {
    static constexpr EnumName<GridLayoutGroup::Constraint> table[] = {
        {GridLayoutGroup::Constraint::Flexible, "Flexible"},
        {GridLayoutGroup::Constraint::FixedColumnCount, "FixedColumnCount"}};
};

} // namespace engine
