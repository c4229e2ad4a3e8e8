/*
 * Reduces the answers of the enabled layout elements on an object to one size. The three queries
 * differ in the getter they pass to LayoutProperty, which picks by priority first and by size
 * second.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "engine/core/RectTransform.h"
#include "engine/ui/EnabledInterfaces.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

namespace {

template <class Property>
float LayoutProperty(const RectTransform& rect, Property property)
{
    float value = 0.0f;
    // The lowest int lets an element of any priority be accepted; if none is, the result stays 0.
    int bestPriority = INT_MIN;
    for (const ILayoutElement* element : EnabledInterfaces<ILayoutElement>(*rect.GetGameObject())) {
        const int priority = element->LayoutPriority();
        const float candidate = property(*element);
        // A negative answer is dropped before it can raise bestPriority, so -1 at priority 1 and
        // 64 at priority 0 give 64.
        if (priority < bestPriority || candidate < 0.0f) {
            continue;
        }
        if (priority > bestPriority) {
            value = candidate;
            bestPriority = priority;
        } else {
            // Equal priorities keep the larger answer: 40 and 64 give 64, in either order.
            value = std::max(value, candidate);
        }
    }
    return value;
}

} // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis)
{
    return LayoutProperty(rect, [axis](const ILayoutElement& e) { return axis == 0 ? e.MinWidth() : e.MinHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis)
{
    // The larger of the two is taken per element, before priorities are compared, so an element
    // with min 50 and preferred -1 offers 50.
    return LayoutProperty(rect, [axis](const ILayoutElement& e) {
        return axis == 0 ? std::max(e.MinWidth(), e.PreferredWidth()) : std::max(e.MinHeight(), e.PreferredHeight());
    });
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis)
{
    return LayoutProperty(
        rect, [axis](const ILayoutElement& e) { return axis == 0 ? e.FlexibleWidth() : e.FlexibleHeight(); });
}

} // namespace engine
