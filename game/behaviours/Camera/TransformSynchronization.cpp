/*
 * Awake and the physics step share one helper, so the object already stands at its target before
 * the first step; without a target it stays put.
 */
#include "game/behaviours/Camera/TransformSynchronization.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Utilities {

void TransformSynchronization::Synchronize()
{
    if (_targetTransform) {
        GetTransform()->SetPosition(_targetTransform->Position());
        GetTransform()->SetRotation(_targetTransform->Rotation());
    }
}

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::TransformSynchronization);
