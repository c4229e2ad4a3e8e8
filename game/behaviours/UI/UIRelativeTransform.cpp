/*
 * Places a rectangle from the current screen size. SetPosition runs at start and again on each
 * update, so a changed resolution is followed without an event, and a position set from elsewhere
 * is overwritten.
 */
#include "game/behaviours/UI/UIRelativeTransform.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/DeviceInfo.h"
#include "game/behaviours/ReportUnsetField.h"

namespace Utilities {

void UIRelativeTransform::Awake()
{
    ReportUnsetField(*this, _rectTransform, "UIRelativeTransform.Awake", "_rectTransform");
}

void UIRelativeTransform::SetPosition()
{
    if (!_rectTransform) {
        return;
    }
    const engine::DeviceInfo& device = engine::DeviceInfo::Current();
    const float z = _rectTransform->Position().z;
    // The fields are fractions despite their names: 0.25 on a 1920 pixel wide screen gives x =
    // 480. The old z is passed back because the call sets all three coordinates.
    _rectTransform->SetPosition({_posLeftPercentage * static_cast<float>(device.ScreenWidth()),
                                 _posTopPercentage * static_cast<float>(device.ScreenHeight()), z});
}

void UIRelativeTransform::Fields(engine::FieldVisitor& v)
{
    v.Field("_rectTransform", _rectTransform);
    v.Field("_posLeftPercentage", _posLeftPercentage);
    v.Field("_posTopPercentage", _posTopPercentage);
}

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::UIRelativeTransform);
