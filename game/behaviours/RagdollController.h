#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
} // namespace engine

namespace Utilities {

// Switches a body between its animator and physics. Bodies are collected from its own
// hierarchy, each paired with the collider on its own object.
class RagdollController : public engine::Behaviour {
public:
    using PairFunction = std::function<void(engine::Rigidbody*, engine::Collider*)>;

    // Appends every body in the hierarchy whose object is not tagged ignoreGameObjectTag, and
    // puts its object on the physics layer.
    void Initialize(std::string_view ignoreGameObjectTag);
    // True hands the body to physics, false to the animator.
    void EnabledRagdoll(bool flag);
    // Body i with collider i (null when its object has none), in order.
    void EachExec(const PairFunction& func) const;

    engine::Rigidbody* RootRigidbody() const { return _rootRigidbody.Get(); }
    const std::vector<engine::Ref<engine::Rigidbody>>& Rigidbodies() const { return _rigidbodies; }
    const std::vector<engine::Ref<engine::Collider>>& Colliders() const { return _colliders; }

    void Fields(engine::FieldVisitor& v) override;

private:
    // The layer a selection gives: its lowest selected layer, Default for none.
    int PhysicsLayer() const;

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Rigidbody> _rootRigidbody;
    std::int32_t _physicsLayer = 0;
    std::vector<engine::Ref<engine::Rigidbody>> _rigidbodies;
    std::vector<engine::Ref<engine::Collider>> _colliders;
};

} // namespace Utilities
