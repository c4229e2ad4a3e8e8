/*
 * Registers the column layout group with the engine as a component.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(engine::VerticalLayoutGroup);
