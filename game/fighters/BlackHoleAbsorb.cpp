/*
 * Switches off fragments that enter the trigger, telling them from other bodies by their place in
 * the hierarchy.
 */
#include "game/fighters/BlackHoleAbsorb.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

void BlackHoleAbsorb::OnTriggerEnter(engine::Collider* other)
{
    engine::Rigidbody* body = other != nullptr ? other->AttachedRigidbody() : nullptr;
    if (body == nullptr) {
        return;
    }
    for (const engine::Ref<engine::GameObject>& parent : fragmentParents) {
        // The collider's transform is tested, but the object switched off is the body's, which may
        // sit higher up. Destroyed parents are skipped.
        if (parent.IsAlive() && other->GetTransform()->IsChildOf(parent->GetTransform())) {
            body->GetGameObject()->SetActive(false);
            return;
        }
    }
}

void BlackHoleAbsorb::Fields(engine::FieldVisitor& v) { v.Field("fragmentParents", fragmentParents); }

PENMARROW_REGISTER_COMPONENT(BlackHoleAbsorb);
