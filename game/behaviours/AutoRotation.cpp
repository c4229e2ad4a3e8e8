/*
 * Multiplies a fixed Euler rotation onto the local rotation in every physics step; the step stands
 * on the right, so it acts in the already turned frame.
 */
#include "game/behaviours/AutoRotation.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace Game {

void AutoRotation::FixedUpdate()
{
    engine::Transform* transform = GetTransform();
    transform->SetLocalRotation(transform->LocalRotation() * engine::Quaternion::Euler(_deltaRotationDegree));
}

void AutoRotation::Fields(engine::FieldVisitor& v) { v.Field("_deltaRotationDegree", _deltaRotationDegree); }

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::AutoRotation);
