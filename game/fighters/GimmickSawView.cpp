/*
 * Adds one fixed turn to the object's local rotation per physics step.
 */
#include "game/fighters/GimmickSawView.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace Game {

void GimmickSawView::ManualFixedUpdate()
{
    engine::Transform* transform = GetTransform();
    // Multiplying on the right applies the turn about the already rotated axes. It is not scaled
    // by time: 6 degrees about one axis gives 60 after ten steps.
    transform->SetLocalRotation(transform->LocalRotation() * engine::Quaternion::Euler(_deltaRotationDegree));
}

void GimmickSawView::Fields(engine::FieldVisitor& v)
{
    GimmickBehaviour::Fields(v);
    v.Field("_deltaRotationDegree", _deltaRotationDegree);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::GimmickSawView);
