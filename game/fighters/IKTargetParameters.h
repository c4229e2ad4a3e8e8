#pragma once

#include "engine/core/FieldVisitor.h"

namespace Game {

// The two angle ranges an IK target places its source with (degrees).
class IKTargetParameters {
public:
    bool UsePitchRotation = true;
    float FromPitchAngle = 180.0f;
    float ToPitchAngle = 0.0f;
    bool UseYawRotation = true;
    float FromYawAngle = 90.0f;
    float ToYawAngle = -90.0f;

    void Fields(engine::FieldVisitor& v)
    {
        v.Field("UsePitchRotation", UsePitchRotation);
        v.Field("FromPitchAngle", FromPitchAngle);
        v.Field("ToPitchAngle", ToPitchAngle);
        v.Field("UseYawRotation", UseYawRotation);
        v.Field("FromYawAngle", FromYawAngle);
        v.Field("ToYawAngle", ToYawAngle);
    }
};

} // namespace Game
