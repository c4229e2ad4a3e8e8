/*
 * Registers the component and hands its eight fields to a visitor under fixed names; those names
 * are the link between stored data and members, so renaming one breaks the match.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(engine::LayoutElement);

namespace engine {

void LayoutElement::Fields(FieldVisitor& v)
{
    v.Field("ignoreLayout", ignoreLayout_);
    v.Field("minWidth", minWidth_);
    v.Field("minHeight", minHeight_);
    v.Field("preferredWidth", preferredWidth_);
    v.Field("preferredHeight", preferredHeight_);
    v.Field("flexibleWidth", flexibleWidth_);
    v.Field("flexibleHeight", flexibleHeight_);
    v.Field("layoutPriority", layoutPriority_);
}

} // namespace engine
