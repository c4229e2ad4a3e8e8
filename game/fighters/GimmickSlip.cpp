/*
 * Reacts to two kinds of contact, with voxel parts and with a ragdoll joint, and deals the same
 * damage for both. The base class handles each hit first. A joint is then pushed away from the
 * gimmick, and the damage goes to the voxel parts picked as nearest to it.
 */
#include "game/fighters/GimmickSlip.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollJoint.h"
#include "game/voxel/DestructibleVoxelParts.h"

namespace Game {

namespace {

constexpr float kZeroDistance = 0.00001f;

} // namespace

// Fills in Damage alone, so the other fields of the record keep their defaults.
DamageData GimmickSlip::BuildDamageData() const
{
    DamageData damageData;
    damageData.Damage = CalcDamage(_slipDamage);
    return damageData;
}

void GimmickSlip::HitVoxelParts(DestructibleVoxelParts* parts, engine::Collider* other, engine::Collider* own)
{
    GimmickBase::HitVoxelParts(parts, other, own);
    if (parts != nullptr) {
        parts->ApplyDamage(BuildDamageData());
    }
}

void GimmickSlip::HitActiveRagdollJoint(ActiveRagdoll::ActiveRagdollJoint* joint, engine::Collider* other,
                                        engine::Collider* own)
{
    GimmickBase::HitActiveRagdollJoint(joint, other, own);
    if (joint == nullptr) {
        return;
    }
    const engine::Vector3 jointPosition = joint->WorldPosition();
    const engine::Vector3 away = jointPosition - GetTransform()->Position();
    // A joint at the gimmick's own position gives no direction to push in, so it gets a zero force
    // instead of a normalized near-zero vector; the damage below still applies.
    const engine::Vector3 direction = away.Magnitude() <= kZeroDistance ? engine::Vector3::zero : away.Normalized();
    joint->AddForce(direction * _slipForcePower, _slipForceMode);
    DestructibleVoxelParts* parts = nullptr;
    if (joint->TryPickNearestVoxelParts(jointPosition, parts)) {
        parts->ApplyDamage(BuildDamageData());
    }
}

void GimmickSlip::Fields(engine::FieldVisitor& v)
{
    GimmickBase::Fields(v);
    v.Field("_slipDamage", _slipDamage);
    v.Field("_slipForcePower", _slipForcePower);
    v.Field("_slipForceMode", _slipForceMode);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::GimmickSlip);
