#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Utilities {

// Every physics step: its local pose reset, then its target's world rotation and position.
class SyncTransform : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override { v.Field("_targetTransform", _targetTransform); }

protected:
    void FixedUpdate() override;

private:
    engine::Ref<engine::Transform> _targetTransform;
};

} // namespace Utilities
