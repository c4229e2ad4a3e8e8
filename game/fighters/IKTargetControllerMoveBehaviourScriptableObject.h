#pragma once

#include "engine/core/DataAsset.h"

namespace Game {

// Authored IK motion settings; kept loadable, though no fighter reads them.
class IKTargetControllerMoveBehaviourScriptableObject : public engine::DataAsset {
public:
    bool UsePitchRotation = true;
    float FromPitchAngle = 180.0f;
    float ToPitchAngle = 0.0f;
    float PitchRotationSpeed = 10.0f;
    bool UseYawRotation = true;
    float FromYawAngle = 90.0f;
    float ToYawAngle = -90.0f;
    float YawRotationSpeed = 10.0f;
    float ChaseMultiplier = 1.0f;

    void Fields(engine::FieldVisitor& v) override;
};

} // namespace Game
