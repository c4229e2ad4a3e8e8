/*
 * Gathers the children that take part, stores the group's totals per axis and turns offsets into
 * child rectangles. The horizontal input pass fills the child list, which then stays as it is
 * until the next such pass, so it must run before code that reads RectChildren. Derived classes
 * report totals through SetLayoutInputForAxis and place children with GetStartOffset and
 * SetChildAlongAxis.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/ILayoutIgnorer.h"

namespace engine {

void LayoutGroup::Fields(FieldVisitor& v)
{
    v.Field("padding", padding);
    v.Field("childAlignment", childAlignment);
}

namespace {

// One ignorer that answers false is enough to keep the child in, whatever the others say; a child
// with no ignorer takes part too.
bool TakesPartInLayout(const RectTransform& child)
{
    if (!child.GetGameObject()->ActiveInHierarchy()) {
        return false;
    }
    bool anyIgnorer = false;
    for (Component* component : child.GetGameObject()->Components()) {
        if (const auto* ignorer = dynamic_cast<const ILayoutIgnorer*>(component)) {
            if (!ignorer->IgnoreLayout()) {
                return true;
            }
            anyIgnorer = true;
        }
    }
    return !anyIgnorer;
}

} // namespace

void LayoutGroup::CalculateLayoutInputHorizontal()
{
    rectChildren_.clear();
    const Transform* own = GetTransform();
    for (int i = 0; i < own->ChildCount(); ++i) {
        // Children without a RectTransform give null here and are left out.
        auto* child = dynamic_cast<RectTransform*>(own->GetChild(i));
        if (child != nullptr && TakesPartInLayout(*child)) {
            rectChildren_.push_back(child);
        }
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis)
{
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const
{
    // With width 200, left padding 10, Horizontal() 30 and content 100, the surplus is 70;
    // centred, content starts at 10 + 35 = 45. A negative surplus moves the start back, so centred
    // content overflows on both sides.
    const float requiredSpace =
        requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    const float surplusSpace = OwnSize()[axis] - requiredSpace;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplusSpace * GetAlignmentOnAxis(axis);
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const
{
    // Relies on the enum running row by row, three to a row: value 5 gives column 2, so 1.0
    // across, and row 1, so 0.5 down.
    const int alignment = static_cast<int>(childAlignment);
    return static_cast<float>(axis == 0 ? alignment % 3 : alignment / 3) * 0.5f;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos)
{
    SetChildAlongAxis(child, axis, pos, child.SizeDelta()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size)
{
    child.SetAnchorMin(Vector2::up);
    child.SetAnchorMax(Vector2::up);
    Vector2 sizeDelta = child.SizeDelta();
    sizeDelta[axis] = size;
    child.SetSizeDelta(sizeDelta);
    Vector2 anchoredPosition = child.AnchoredPosition();
    // The anchored position is that of the pivot, and y points up while pos runs down. For pos 10,
    // size 30 and pivot 0.5, x becomes 25 and y becomes -25.
    anchoredPosition[axis] = axis == 0 ? pos + size * child.Pivot()[axis] : -pos - size * (1.0f - child.Pivot()[axis]);
    child.SetAnchoredPosition(anchoredPosition);
}

Vector2 LayoutGroup::OwnSize() const
{
    const RectTransform* own = GetRectTransform();
    return own != nullptr ? own->GetRect().Size() : Vector2::zero;
}

} // namespace engine
