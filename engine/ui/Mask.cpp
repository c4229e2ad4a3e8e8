/*
 * Decides whether the mask is in force, which needs a working graphic beside it, and filters
 * pointer hits by its rectangle while it is.
 */
#include "engine/ui/Mask.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransformUtility.h"

PENMARROW_REGISTER_COMPONENT(engine::Mask);

namespace engine {

void Mask::Fields(FieldVisitor& v) { v.Field("showMaskGraphic", showMaskGraphic); }

bool Mask::MaskEnabled() const
{
    const Graphic* graphic = GetGraphic();
    return IsActiveAndEnabled() && graphic != nullptr && graphic->IsActiveAndEnabled();
}

Graphic* Mask::GetGraphic() const { return GetComponent<Graphic>(); }

bool Mask::IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const
{
    const RectTransform* rect = GetRectTransform();
    // A mask not in force, or one without a rectangle, lets hits through anywhere; the null test
    // must come before the dereference.
    return !MaskEnabled() || rect == nullptr ||
           RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, eventCamera);
}

} // namespace engine
