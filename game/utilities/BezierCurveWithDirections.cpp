/*
 * Registers the field-less BezierCurveWithDirections component with the engine's type registry.
 */
#include "game/utilities/BezierCurveWithDirections.h"

#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(Utilities::BezierCurveWithDirections);
