#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ForceMode.h"

namespace Game {

// The record of one hit, filled by whoever causes it and handed to what it hits.
class DamageData {
public:
    double Damage = 0.0;
    engine::Ref<engine::GameObject> CauserGameObject;
    engine::Ref<engine::Object> CauserObject;
    engine::Ref<engine::Collider> CauserCollider;
    // Applied to the receiver's body when the hit breaks it loose.
    engine::Vector3 Force;
    engine::ForceMode ForceMode = engine::ForceMode::Force;
    engine::Vector3 Torque;
    engine::Vector3 HitPosition;
    engine::Ref<engine::Object> ReceiverObj;
    engine::Ref<engine::GameObject> ReceiverGameObject;
};

} // namespace Game
