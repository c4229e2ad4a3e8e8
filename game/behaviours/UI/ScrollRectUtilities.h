#pragma once

#include "engine/core/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Utilities {

// Scrolls a list so that one of its items is in view, along the view's one scrolling axis
// (vertical unless it scrolls horizontally).
class ScrollRectUtilities {
public:
    // Nothing for an index outside the content's children or a child without a rect transform.
    static void ScrollTo(engine::ScrollRect& scrollRect, int index);
    // Nothing when the child is fully visible; otherwise the child is centred, clamped to the
    // content's range.
    static void ScrollTo(engine::ScrollRect& scrollRect, const engine::RectTransform& child);
};

} // namespace Utilities
