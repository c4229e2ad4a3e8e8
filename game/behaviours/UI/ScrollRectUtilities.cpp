/*
 * Moves a scroll view's content so that a chosen child comes into view. The index overload finds
 * the child and hands it to the other one, which compares the child's extent with the visible
 * window and jumps there in one step, without animation. Positions are compared as distances from
 * the content's start, so their sign is dropped first and put back at the end.
 */
#include "game/behaviours/UI/ScrollRectUtilities.h"

#include <cmath>

namespace Utilities {

namespace {

// Clamped like the engine's scalar clamp: the lower bound first, so a negative range gives max.
float ClampToRange(float value, float max)
{
    if (value < 0.0f) {
        return 0.0f;
    }
    return value > max ? max : value;
}

} // namespace

void ScrollRectUtilities::ScrollTo(engine::ScrollRect& scrollRect, int index)
{
    engine::RectTransform* content = scrollRect.content.Get();
    if (content == nullptr || index < 0 || index >= content->ChildCount()) {
        return;
    }
    if (const auto* child = dynamic_cast<const engine::RectTransform*>(content->GetChild(index))) {
        ScrollTo(scrollRect, *child);
    }
}

void ScrollRectUtilities::ScrollTo(engine::ScrollRect& scrollRect, const engine::RectTransform& child)
{
    engine::RectTransform* content = scrollRect.content.Get();
    const engine::RectTransform* viewport =
        scrollRect.viewport ? scrollRect.viewport.Get() : static_cast<engine::RectTransform*>(scrollRect.GetTransform());
    if (content == nullptr || viewport == nullptr) {
        return;
    }
    // A view that scrolls both ways is treated as horizontal.
    const int axis = scrollRect.horizontal ? 0 : 1;
    const float viewportSize = viewport->GetRect().Size()[axis];
    const float contentSize = content->GetRect().Size()[axis];
    const float contentPos = std::abs(content->AnchoredPosition()[axis]);
    const float max = contentSize - viewportSize;
    const float childPos = std::abs(child.AnchoredPosition()[axis]);
    const float half = child.GetRect().Size()[axis] * 0.5f;
    // The child's position is taken as its middle, so half its size reaches to either edge.
    if (contentPos <= childPos - half && childPos + half <= viewportSize + contentPos) {
        return;
    }
    // With a viewport of 400, content of 1000 and a child at 700, the target is 500; a child at
    // 950 would give 750 and is held at 600.
    const float target = ClampToRange(childPos - viewportSize * 0.5f, max);
    engine::Vector2 position = content->AnchoredPosition();
    if (axis == 1) {
        position.y = target;
    } else {
        // Content moves left to reveal items further right, so x is negative where y is positive.
        position.x = -target;
    }
    content->SetAnchoredPosition(position);
}

} // namespace Utilities
