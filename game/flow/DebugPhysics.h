#pragma once

#include "engine/core/Behaviour.h"

namespace Game {

// Logs every physics step in which another collider stays inside one of its triggers.
class DebugPhysics : public engine::Behaviour {
public:
    void OnTriggerStay(engine::Collider* other) override;
};

} // namespace Game
