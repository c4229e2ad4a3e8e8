#pragma once

#include "engine/core/FieldVisitor.h"

namespace Game {

// How a participant's fighter starts and ends a move along a line. Held by value in the
// level table; the participant knows it as ParticipantController::MoveSettings.
struct ParticipantControllerMoveSettings {
    bool LookNearestCharacterOnLineEnabled = false;
    float DecreaseSpeedFactorWhenStartMove = 1.0f;
    float DecreaseSpeedFactorWhenEndMove = 1.0f;

    void Fields(engine::FieldVisitor& v)
    {
        v.Field("LookNearestCharacterOnLineEnabled", LookNearestCharacterOnLineEnabled);
        v.Field("DecreaseSpeedFactorWhenStartMove", DecreaseSpeedFactorWhenStartMove);
        v.Field("DecreaseSpeedFactorWhenEndMove", DecreaseSpeedFactorWhenEndMove);
    }
};

} // namespace Game
