#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Lays its children out in a row or a column, spacing apart. Along the line the children
// share the space between their min and preferred sizes, then the surplus by flexibility;
// across it each child fills the inner size where it is flexible, else takes its preferred
// size. A child whose size is not controlled keeps its size and is aligned in its slot; force
// expand gives every child at least a flexibility of 1.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;

    void Fields(FieldVisitor& v) override;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool isVertical) : isVertical_(isVertical) {}

private:
    struct ChildSizes {
        float min;
        float preferred;
        float flexible;
    };
    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);
    ChildSizes GetChildSizes(const RectTransform& child, int axis) const;
    bool ControlsSize(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    // Whether the axis runs across the line rather than along it.
    bool IsAcross(int axis) const { return isVertical_ != (axis == 1); }

    bool isVertical_;
};

} // namespace engine
