/*
 * Exposes the four edge insets to a field visitor under fixed names.
 */
#include "engine/ui/RectOffset.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

void RectOffset::Fields(FieldVisitor& v)
{
    v.Field("left", left);
    v.Field("right", right);
    v.Field("top", top);
    v.Field("bottom", bottom);
}

} // namespace engine
