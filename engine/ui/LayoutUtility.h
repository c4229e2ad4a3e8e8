#pragma once

namespace engine {

class RectTransform;

// The sizes the layout elements on a rectangle's object ask for, along axis 0 (horizontal)
// or 1 (vertical). Without an element: min and preferred 0, flexible 0. The preferred size is
// at least the min size.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
};

} // namespace engine
