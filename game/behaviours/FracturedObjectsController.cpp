/*
 * Initialize builds the list of bodies, either by adding them or by finding existing ones, and
 * Explosion pushes whichever are still alive. Initialize has to come first, since Explosion on an
 * empty list does nothing.
 */
#include "game/behaviours/FracturedObjectsController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/behaviours/PhysicsRoot.h"
#include "game/utilities/LoggerProxy.h"

namespace Game {

void FracturedObjectsController::Initialize(engine::GameObject* obj, bool needsAddComponent)
{
    // Cleared before the null check, so a failed call leaves no pieces from an earlier object.
    _rigidbodies.clear();
    if (obj == nullptr) {
        Utilities::LoggerProxy::LogError("[FracturedObjectsController.Initialize] obj is none");
        return;
    }
    if (needsAddComponent) {
        const engine::Transform* root = obj->GetTransform();
        for (int i = 0; i < root->ChildCount(); ++i) {
            // Only children get a body; obj itself and deeper descendants do not.
            _rigidbodies.emplace_back(root->GetChild(i)->GetGameObject()->AddComponent<engine::Rigidbody>());
        }
        return;
    }
    for (engine::Rigidbody* body : obj->GetComponentsInChildren<engine::Rigidbody>()) {
        _rigidbodies.emplace_back(body);
    }
}

void FracturedObjectsController::Explosion(float explosionForce, const engine::Vector3& explosionPosition,
                                           float explosionRadius, engine::ForceMode forceMode, bool needsReparentRoot)
{
    engine::Transform* root = PhysicsRoot::ResolveTransform();
    for (const engine::Ref<engine::Rigidbody>& ref : _rigidbodies) {
        engine::Rigidbody* body = ref.Get();
        if (body == nullptr) {
            continue;
        }
        // Without a registered root the piece keeps its parent but still gets the force. Moving
        // pieces is harmless to the loop, which walks the stored list and not the hierarchy.
        if (needsReparentRoot && root != nullptr) {
            body->GetTransform()->SetParent(root, true);
        }
        body->AddExplosionForce(explosionForce, explosionPosition, explosionRadius, 0.0f, forceMode);
    }
}

} // namespace Game
