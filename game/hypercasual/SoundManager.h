#pragma once

#include "engine/core/Behaviour.h"

namespace Vornik {

// The kit's sound channels and clip cache, stepped by the hub.
class SoundManager : public engine::Behaviour {
public:
    void ManualStart();
    void ManualUpdate(float deltaTime);
    void StopAll(bool immediately = false);
};

} // namespace Vornik
