#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector2.h"

namespace Game {

// The idle swing of the weapon hand: its periods and how it fades near an enemy.
class CharacterIKMoveAttribute {
public:
    engine::Vector2 ShakePeriodSpeed;
    engine::Vector2 ShakePeriodOffset;
    float ShakeAttenuationWithEnemyDistance = 1.0f;
    float ShakeAttenuationWithEnemyDistanceConstantOffset = 0.0f;

    void Fields(engine::FieldVisitor& v)
    {
        v.Field("ShakePeriodSpeed", ShakePeriodSpeed);
        v.Field("ShakePeriodOffset", ShakePeriodOffset);
        v.Field("ShakeAttenuationWithEnemyDistance", ShakeAttenuationWithEnemyDistance);
        v.Field("ShakeAttenuationWithEnemyDistanceConstantOffset", ShakeAttenuationWithEnemyDistanceConstantOffset);
    }
};

} // namespace Game
