/*
 * Works in LateUpdate, so movement made by the frame's updates is already in both positions it
 * blends. If an anchor or the main camera is missing, the target anchor stays as it was.
 */
#include "game/behaviours/Camera/TransformOffsetToCamera.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace Utilities {

void TransformOffsetToCamera::LateUpdate()
{
    const engine::Camera* camera = engine::Camera::main();
    if (!_targetAnchor || !_fromAnchor || camera == nullptr) {
        return;
    }
    _targetAnchor->SetRotation(engine::Quaternion::identity);
    // The offset is added after the blend, in world axes, so the rate does not scale it: from the
    // origin to a camera at (0, 10, -20), rate 0.25 gives (0, 2.5, -5) plus the offset.
    _targetAnchor->SetPosition(_initialOffset + engine::Vector3::Lerp(_fromAnchor->Position(),
                                                                      camera->GetTransform()->Position(),
                                                                      engine::Clamp01(_offsetCameraRate)));
}

void TransformOffsetToCamera::Fields(engine::FieldVisitor& v)
{
    v.Field("_targetAnchor", _targetAnchor);
    v.Field("_fromAnchor", _fromAnchor);
    v.Field("_offsetCameraRate", _offsetCameraRate);
    v.Field("_initialOffset", _initialOffset);
}

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::TransformOffsetToCamera);
