#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/ForceMode.h"

namespace engine {
class GameObject;
class Rigidbody;
} // namespace engine

namespace Game {

// The pieces of a pre-fractured object, blown apart from one point by the physics engine's
// explosion force. The bodies belong to the scene; the controller only lists them.
class FracturedObjectsController {
public:
    // Replaces the list: with needsAddComponent a new body on each direct child of obj, else
    // every body on obj and its active descendants, depth first.
    void Initialize(engine::GameObject* obj, bool needsAddComponent);
    // With needsReparentRoot and a registered physics root, each piece moves under the root
    // keeping its world pose before it gets the force.
    void Explosion(float explosionForce, const engine::Vector3& explosionPosition, float explosionRadius,
                   engine::ForceMode forceMode, bool needsReparentRoot);

    const std::vector<engine::Ref<engine::Rigidbody>>& Rigidbodies() const { return _rigidbodies; }

private:
    std::vector<engine::Ref<engine::Rigidbody>> _rigidbodies;
};

} // namespace Game
