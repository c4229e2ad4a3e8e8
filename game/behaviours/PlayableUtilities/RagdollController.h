#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
} // namespace engine

namespace PlayableUtilities {

// Switches a body between its animator and physics. Collects the bodies and, separately, the
// colliders under its root body when created, and applies its start state.
class RagdollController : public engine::Behaviour {
public:
    using PairFunction = std::function<void(engine::Rigidbody*, engine::Collider*)>;

    // Replaces both lists with what lies under the root body (itself included).
    void Init();
    // True hands the body to physics, false to the animator; colliders stay as they are.
    void EnabledRagdoll(bool enabled);
    // Body i with collider i by index (null past the colliders' end), in order.
    void EachExec(const PairFunction& func) const;

    engine::Rigidbody* RootRigidbody() const { return _rootRigidbody.Get(); }
    const std::vector<engine::Ref<engine::Rigidbody>>& Rigidbodies() const { return _rigidbodies; }
    const std::vector<engine::Ref<engine::Collider>>& Colliders() const { return _colliders; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Rigidbody> _rootRigidbody;
    bool _ragdollOnAwake = false;
    std::vector<engine::Ref<engine::Rigidbody>> _rigidbodies;
    std::vector<engine::Ref<engine::Collider>> _colliders;
};

} // namespace PlayableUtilities
