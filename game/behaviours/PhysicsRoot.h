#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Transform;
}

namespace Game {

// The per-level parent of spawned physics objects and effects; each level registers its own
// in the service registry, replacing the last.
class PhysicsRoot : public engine::Behaviour {
public:
    // The registered root's transform; null when none is registered or it is gone.
    static engine::Transform* ResolveTransform();
};

} // namespace Game
