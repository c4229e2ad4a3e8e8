/*
 * Registers the row layout; the base class does the arranging.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(engine::HorizontalLayoutGroup);
