/*
 * Names the tints and the multiplier for a field visitor; a new member stays unknown to visitors
 * until it is added here.
 */
#include "engine/ui/ColorBlock.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

void ColorBlock::Fields(FieldVisitor& v)
{
    v.Field("normalColor", normalColor);
    v.Field("highlightedColor", highlightedColor);
    v.Field("pressedColor", pressedColor);
    v.Field("disabledColor", disabledColor);
    v.Field("colorMultiplier", colorMultiplier);
}

} // namespace engine
