/*
 * Sizes its rect to the minimum or preferred size that LayoutUtility reports for that same rect.
 * Each axis is a separate call, so the height can be asked for after the width has been set.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/LayoutUtility.h"

PENMARROW_REGISTER_COMPONENT(engine::ContentSizeFitter);

namespace engine {

void ContentSizeFitter::Fields(FieldVisitor& v)
{
    v.Field("horizontalFit", horizontalFit);
    v.Field("verticalFit", verticalFit);
}

void ContentSizeFitter::SetLayoutHorizontal() { FitAlongAxis(0); }

void ContentSizeFitter::SetLayoutVertical() { FitAlongAxis(1); }

void ContentSizeFitter::FitAlongAxis(int axis)
{
    RectTransform* rect = GetRectTransform();
    const FitMode fit = axis == 0 ? horizontalFit : verticalFit;
    // An unconstrained axis keeps the size it has.
    if (rect == nullptr || fit == FitMode::Unconstrained) {
        return;
    }
    // Every constrained mode other than MinSize takes the preferred size.
    const float size =
        fit == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis) : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

} // namespace engine
