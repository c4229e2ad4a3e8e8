#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

namespace Utilities {

// After the frame's updates, places an anchor unrotated between a point and the main camera,
// plus an offset; the rate is clamped to 0..1.
class TransformOffsetToCamera : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;

protected:
    void LateUpdate() override;

private:
    engine::Ref<engine::Transform> _targetAnchor;
    engine::Ref<engine::Transform> _fromAnchor;
    float _offsetCameraRate = 0.0f;
    engine::Vector3 _initialOffset;
};

} // namespace Utilities
