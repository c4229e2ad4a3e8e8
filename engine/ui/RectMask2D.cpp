/*
 * Lets a hit through when its screen point lies inside the mask's rectangle, and also when the
 * mask is inactive, disabled or has no rectangle.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/RectTransform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransformUtility.h"

PENMARROW_REGISTER_COMPONENT(engine::RectMask2D);

namespace engine {

bool RectMask2D::IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const
{
    const RectTransform* rect = GetRectTransform();
    return !IsActiveAndEnabled() || rect == nullptr ||
           RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, eventCamera);
}

} // namespace engine
