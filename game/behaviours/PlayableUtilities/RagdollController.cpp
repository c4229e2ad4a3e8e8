/*
 * Keeps lists of the bodies and colliders under a root body and flips the bodies between animation
 * and simulation. Awake fills the lists and then applies the start state. EnabledRagdoll works
 * through EachExec, so it reaches only bodies found by the last Init; bodies added later need
 * another Init.
 */
#include "game/behaviours/PlayableUtilities/RagdollController.h"

#include "engine/anim/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/utilities/LoggerProxy.h"

namespace PlayableUtilities {

void RagdollController::Awake()
{
    Init();
    // Must follow Init: with empty lists only the animator would be switched.
    EnabledRagdoll(_ragdollOnAwake);
}

void RagdollController::Init()
{
    // Cleared before the root check, so a missing root leaves both lists empty instead of stale.
    _rigidbodies.clear();
    _colliders.clear();
    const engine::Rigidbody* root = _rootRigidbody.Get();
    if (root == nullptr) {
        Utilities::LoggerProxy::LogError("[RagdollController.Init] " + Name() + ": _rootRigidbody is not set");
        return;
    }
    for (engine::Rigidbody* body : root->GetComponentsInChildren<engine::Rigidbody>()) {
        _rigidbodies.emplace_back(body);
    }
    for (engine::Collider* collider : root->GetComponentsInChildren<engine::Collider>()) {
        _colliders.emplace_back(collider);
    }
}

void RagdollController::EnabledRagdoll(bool enabled)
{
    if (engine::Animator* animator = _animator.Get()) {
        // The animator takes the opposite state to the bodies, so the two do not drive the same
        // bones at once.
        animator->SetEnabled(!enabled);
    }
    EachExec([enabled](engine::Rigidbody* body, engine::Collider*) {
        body->SetIsKinematic(!enabled);
        body->SetUseGravity(enabled);
    });
}

void RagdollController::EachExec(const PairFunction& func) const
{
    for (std::size_t i = 0; i < _rigidbodies.size(); ++i) {
        if (engine::Rigidbody* body = _rigidbodies[i].Get()) {
            // Pairs by list position, not by object: with three bodies and two colliders the third
            // body gets null, and a body may be handed another object's collider.
            func(body, i < _colliders.size() ? _colliders[i].Get() : nullptr);
        }
    }
}

void RagdollController::Fields(engine::FieldVisitor& v)
{
    v.Field("_animator", _animator);
    v.Field("_rootRigidbody", _rootRigidbody);
    v.Field("_ragdollOnAwake", _ragdollOnAwake);
}

} // namespace PlayableUtilities

PENMARROW_REGISTER_COMPONENT(PlayableUtilities::RagdollController);
