/*
 * Carries what a weapon contact needs for its damage, push and effects. Since the record is
 * reused, values from an earlier contact stay until they are overwritten.
 */
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

namespace Utilities {
class ParticleController;
}

namespace Game {

class CharacterBase;
class ExecutorBehaviour;
class WeaponBase;

// One weapon contact as the weapon reports it; each weapon fills the same record again.
class AttackingData {
public:
    // The member has the same name as its type, hence the qualified type.
    engine::Ref<Game::WeaponBase> WeaponBase;
    std::vector<engine::Ref<ExecutorBehaviour>> OnHitEffectExecutorBehaviours;
    double DefaultDamageValue = 0.0;
    double AttackingDamageValue = 0.0;
    // Stays at -1 until CalcDamageValue first runs.
    double DamageValue = -1.0;
    engine::Ref<Utilities::ParticleController> HitParticleControllerInstance;
    engine::Ref<Utilities::ParticleController> HitParticleControllerPrefab;
    bool AllowHitStop = false;
    engine::Ref<engine::Transform> MoveAnchor;
    engine::Ref<CharacterBase> OwnerCharacterBase;
    float PushForce = 0.0f;
    float ImpactForce = 0.0f;
    engine::Vector3 SrcPosition;

    // With an attacking value of 20, a default of 5 and a multiplier of 1.5, this gives 30 while
    // attacking and 7.5 otherwise.
    void CalcDamageValue(bool isAttacking, double multiplier)
    {
        DamageValue = (isAttacking ? AttackingDamageValue : DefaultDamageValue) * multiplier;
    }
};

} // namespace Game
