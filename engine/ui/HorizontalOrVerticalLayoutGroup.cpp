/*
 * Measures and arranges children in a line, with the same code for rows and columns; axis 0 is
 * horizontal and 1 vertical. The calculate calls add up the children's sizes through CalcAlongAxis
 * and store the totals, which SetChildrenAlongAxis later reads to share out the actual size, so
 * they must run first. Both take each child's sizes from GetChildSizes, so measuring and placing
 * follow the same rules.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::Fields(FieldVisitor& v)
{
    LayoutGroup::Fields(v);
    v.Field("spacing", spacing);
    v.Field("childForceExpandWidth", childForceExpandWidth);
    v.Field("childForceExpandHeight", childForceExpandHeight);
    v.Field("childControlWidth", childControlWidth);
    v.Field("childControlHeight", childControlHeight);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1); }

void HorizontalOrVerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0); }

void HorizontalOrVerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1); }

// Along the line sizes add up; across it the largest child decides. Children with minimums 50 and
// 30, spacing 10 and total padding 20 need 20 + 60 + 40 - 10 = 110 along, but only 70 across.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis)
{
    const float combinedPadding = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    const bool across = IsAcross(axis);
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0.0f;
    for (const RectTransform* child : RectChildren()) {
        const ChildSizes sizes = GetChildSizes(*child, axis);
        if (across) {
            totalMin = std::max(sizes.min + combinedPadding, totalMin);
            totalPreferred = std::max(sizes.preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(sizes.flexible, totalFlexible);
        } else {
            totalMin += sizes.min + spacing;
            totalPreferred += sizes.preferred + spacing;
            totalFlexible += sizes.flexible;
        }
    }
    // The loop added a spacing after every child, one too many; an empty group added none, so
    // nothing is taken off.
    if (!across && !RectChildren().empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis)
{
    const float size = OwnSize()[axis];
    const float alignment = GetAlignmentOnAxis(axis);
    const bool across = IsAcross(axis);
    if (across) {
        const float innerSize = size - static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
        for (RectTransform* child : RectChildren()) {
            const ChildSizes sizes = GetChildSizes(*child, axis);
            // The minimum wins even when the inner size is smaller, and the inner max keeps the
            // upper bound from falling below the lower, which std::clamp requires. With inner size
            // 100, min 20 and preferred 60, an inflexible child gets 60 and a flexible one 100.
            const float required =
                std::clamp(innerSize, sizes.min, std::max(sizes.min, sizes.flexible > 0.0f ? size : sizes.preferred));
            const float start = GetStartOffset(axis, required);
            if (ControlsSize(axis)) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // An uncontrolled child keeps its size and is shifted by its share of the spare
                // room: 40 in a slot of 100 at alignment 0.5 moves by 30.
                SetChildAlongAxis(*child, axis, start + (required - child->SizeDelta()[axis]) * alignment);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float flexibleMultiplier = 0.0f;
    const float surplus = size - TotalPreferredSize(axis);
    if (surplus > 0.0f) {
        // With nobody to take the surplus, the whole line is aligned as a block. Padding is taken
        // off since GetStartOffset is given sizes without it.
        if (TotalFlexibleSize(axis) == 0.0f) {
            pos = GetStartOffset(axis, TotalPreferredSize(axis) -
                                           static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical()));
        } else {
            // Surplus per unit of flexibility: 90 over flexibilities 1 and 2 gives 30, so the
            // children grow by 30 and 60.
            flexibleMultiplier = surplus / TotalFlexibleSize(axis);
        }
    }
    float minToPreferred = 0.0f;
    // Equal totals would divide by zero. For size 150 between totals 100 and 200 the factor is
    // 0.5, so a child with min 40 and preferred 80 gets 60. Below the total minimum it clamps to 0
    // and the children run past the end.
    if (TotalMinSize(axis) != TotalPreferredSize(axis)) {
        minToPreferred = Clamp01((size - TotalMinSize(axis)) / (TotalPreferredSize(axis) - TotalMinSize(axis)));
    }
    for (RectTransform* child : RectChildren()) {
        const ChildSizes sizes = GetChildSizes(*child, axis);
        const float childSize = Lerp(sizes.min, sizes.preferred, minToPreferred) + sizes.flexible * flexibleMultiplier;
        if (ControlsSize(axis)) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            SetChildAlongAxis(*child, axis, pos + (childSize - child->SizeDelta()[axis]) * alignment);
        }
        // Advances by the slot and not by the child's own size, so an uncontrolled child does not
        // shift those after it.
        pos += childSize + spacing;
    }
}

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child,
                                                                                           int axis) const
{
    ChildSizes sizes{};
    if (ControlsSize(axis)) {
        sizes = {LayoutUtility::GetMinSize(child, axis), LayoutUtility::GetPreferredSize(child, axis),
                 LayoutUtility::GetFlexibleSize(child, axis)};
    } else {
        // Equal min and preferred keep the slot from shrinking below the child's current size;
        // force expand can still widen the slot, though not the child.
        sizes = {child.SizeDelta()[axis], child.SizeDelta()[axis], 0.0f};
    }
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    if (forceExpand) {
        // Only raises: a flexibility of 3 stays 3, while 0 becomes 1.
        sizes.flexible = std::max(sizes.flexible, 1.0f);
    }
    return sizes;
}

} // namespace engine
