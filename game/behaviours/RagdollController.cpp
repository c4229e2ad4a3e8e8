/*
 * Keeps bodies and their colliders in two parallel lists and flips them together between simulated
 * and animated. Initialize has to add a body before EnabledRagdoll can affect it, since EachExec
 * walks only the lists.
 */
#include "game/behaviours/RagdollController.h"

#include <bit>

#include "engine/anim/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Utilities {

void RagdollController::Initialize(std::string_view ignoreGameObjectTag)
{
    const int layer = PhysicsLayer();
    for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>()) {
        engine::GameObject* object = body->GetGameObject();
        if (object->CompareTag(ignoreGameObjectTag)) {
            continue;
        }
        object->SetLayer(layer);
        _rigidbodies.emplace_back(body);
        // Added even when there is no collider, so that index i means the same object in both
        // lists.
        _colliders.emplace_back(object->GetComponent<engine::Collider>());
    }
}

int RagdollController::PhysicsLayer() const
{
    const auto mask = static_cast<std::uint32_t>(_physicsLayer);
    // A mask of 12 has bits 2 and 3 set and gives layer 2. Zero is handled apart because
    // countr_zero would return 32 for it.
    return mask == 0 ? 0 : std::countr_zero(mask);
}

void RagdollController::EnabledRagdoll(bool flag)
{
    EachExec([flag](engine::Rigidbody* body, engine::Collider* collider) {
        body->SetIsKinematic(!flag);
        body->SetUseGravity(flag);
        if (collider != nullptr) {
            collider->SetIsTrigger(!flag);
        }
    });
    // The animator gets the opposite state to physics, so that both do not drive the same bones at
    // once.
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetEnabled(!flag);
    }
}

void RagdollController::EachExec(const PairFunction& func) const
{
    for (std::size_t i = 0; i < _rigidbodies.size(); ++i) {
        // A body that no longer exists is skipped together with its collider, so callbacks may use
        // the body without a null check.
        if (engine::Rigidbody* body = _rigidbodies[i].Get()) {
            func(body, i < _colliders.size() ? _colliders[i].Get() : nullptr);
        }
    }
}

void RagdollController::Fields(engine::FieldVisitor& v)
{
    v.Field("_animator", _animator);
    v.Field("_rootRigidbody", _rootRigidbody);
    v.Field("_physicsLayer", _physicsLayer);
    v.Field("_rigidbodies", _rigidbodies);
    v.Field("_colliders", _colliders);
}

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::RagdollController);
