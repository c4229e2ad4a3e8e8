/*
 * Registers the two-point Line component with the engine's type registry.
 */
#include "game/utilities/BezierSpline/Line.h"

#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(Utilities::Line);
