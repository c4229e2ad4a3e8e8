#pragma once

#include <vector>

#include "engine/core/Vector2.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform;

// The base of the layout groups: sets the rectangles of its active children (those whose
// layout ignorers do not all ignore the layout), inside its padding, placed by the child
// alignment, and answers as a layout element with the totals it needs. Axis 0 is horizontal,
// 1 vertical; positions along y run down from the top edge.
class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void Fields(FieldVisitor& v) override;

    // Gathers the children to lay out; derived classes call it first.
    void CalculateLayoutInputHorizontal() override;

    float MinWidth() const override { return totalMin_.x; }
    float PreferredWidth() const override { return totalPreferred_.x; }
    float FlexibleWidth() const override { return totalFlexible_.x; }
    float MinHeight() const override { return totalMin_.y; }
    float PreferredHeight() const override { return totalPreferred_.y; }
    float FlexibleHeight() const override { return totalFlexible_.y; }
    int LayoutPriority() const override { return 0; }

protected:
    const std::vector<RectTransform*>& RectChildren() const { return rectChildren_; }
    float TotalMinSize(int axis) const { return totalMin_[axis]; }
    float TotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float TotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);

    // Where content needing that much space (padding aside) starts along the axis.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // 0, 0.5 or 1: where the child alignment puts content along the axis.
    float GetAlignmentOnAxis(int axis) const;
    // Anchors the child to the top-left and puts its edge pos from that corner along the axis,
    // keeping its size, or giving it size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);

    Vector2 OwnSize() const;

private:
    std::vector<RectTransform*> rectChildren_;
    Vector2 totalMin_;
    Vector2 totalPreferred_;
    Vector2 totalFlexible_;
};

} // namespace engine
