#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace Utilities {

// A background object kept on the main camera's position and, optionally, turned as a target.
class CubeMapEntity : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;

protected:
    void LateUpdate() override;

private:
    bool _fixedPositionEnabled = false;
    bool _syncRotationEnabled = true;
    engine::Ref<engine::Transform> _syncRotationTarget;
};

} // namespace Utilities
