/*
 * Registers the controller as a data asset and names its parameters and layers to a field visitor.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/FieldVisitor.h"

PENMARROW_REGISTER_DATA_ASSET(engine::AnimatorController);

namespace engine {

void AnimatorController::Fields(FieldVisitor& v)
{
    v.Field("parameters", parameters_);
    v.Field("layers", layers_);
}

} // namespace engine
