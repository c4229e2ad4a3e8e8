/*
 * Snaps the object to its target in physics steps. The world pose is written last and so decides
 * the result; without a target even the local reset is skipped.
 */
#include "game/behaviours/Camera/SyncTransform.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Utilities {

void SyncTransform::FixedUpdate()
{
    if (!_targetTransform) {
        return;
    }
    engine::Transform* transform = GetTransform();
    transform->SetLocalRotation(engine::Quaternion::identity);
    transform->SetLocalPosition(engine::Vector3::zero);
    transform->SetRotation(_targetTransform->Rotation());
    transform->SetPosition(_targetTransform->Position());
}

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::SyncTransform);
