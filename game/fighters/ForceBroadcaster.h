#pragma once

#include "engine/core/Event.h"
#include "game/fighters/RadialForceData.h"

namespace Game {

// Hands radial pushes to its subscribers; the game sends none.
class ForceBroadcaster {
public:
    engine::Event<const RadialForceData&> OnReceivedRadialForce;

    void SendRadialForce(const RadialForceData& data) { OnReceivedRadialForce.Raise(data); }
};

} // namespace Game
