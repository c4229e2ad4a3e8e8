/*
 * Carries the settings for one weapon; WeaponBase::Initialize takes the owner, damage rate, joint,
 * breakable switch and attack permission from it.
 */
#pragma once

#include "engine/core/Ref.h"

namespace ActiveRagdoll {
class ActiveRagdollJoint;
}

namespace Game {

class CharacterBase;

// What the weapon manager hands each weapon at initialization.
class WeaponArgs {
public:
    engine::Ref<Game::CharacterBase> OwnerCharacterBase;
    bool AllowAttack = false;
    bool BreakableEnabled = false;
    // When this is unset, WeaponBase keeps the joint from its own fields.
    engine::Ref<ActiveRagdoll::ActiveRagdollJoint> ConstraintJoint;
    bool TrailEnabled = false;
    bool ExtendBoundsEnabled = false;
    bool StretchColliderEnabled = false;
    bool GunShootJointEnabled = false;
    bool GunShootNoticeEnabled = false;
    double DamageRateMultiplier = 1.0;
};

} // namespace Game
