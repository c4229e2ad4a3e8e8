#pragma once

#include "engine/core/Vector3.h"
#include "engine/physics/ForceMode.h"

namespace Game {

// A radial push with its damage; the game sends none.
class RadialForceData {
public:
    float ForcePower = 0.0f;
    float ForceRadius = 0.0f;
    engine::Vector3 ForceOrigin;
    engine::ForceMode ForceMode = engine::ForceMode::Force;
    float Damage = 0.0f;
    float UpwardsModifier = 0.0f;
};

} // namespace Game
