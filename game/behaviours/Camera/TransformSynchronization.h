#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Utilities {

// Copies its target's world position, then rotation, when created and every physics step.
class TransformSynchronization : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override { v.Field("_targetTransform", _targetTransform); }

protected:
    void Awake() override { Synchronize(); }
    void FixedUpdate() override { Synchronize(); }

private:
    void Synchronize();

    engine::Ref<engine::Transform> _targetTransform;
};

} // namespace Utilities
