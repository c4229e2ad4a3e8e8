/*
 * Hands the slider and label references to the field visitor by name and registers the component
 * type.
 */
#include "game/behaviours/UI/SliderValueVisibility.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Utilities {

void SliderValueVisibility::Fields(engine::FieldVisitor& v)
{
    v.Field("_slider", _slider);
    v.Field("_label", _label);
}

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::SliderValueVisibility);
