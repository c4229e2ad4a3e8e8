#pragma once

#include "engine/physics/ForceMode.h"
#include "game/fighters/GimmickBase.h"

namespace Game {

// A hazard that hurts the fighters' parts touching it and pushes their joints away.
class GimmickSlip : public GimmickBase {
public:
    void HitVoxelParts(DestructibleVoxelParts* parts, engine::Collider* other, engine::Collider* own) override;
    void HitActiveRagdollJoint(ActiveRagdoll::ActiveRagdollJoint* joint, engine::Collider* other,
                               engine::Collider* own) override;

    DamageData BuildDamageData() const;

    void Fields(engine::FieldVisitor& v) override;

private:
    double _slipDamage = 1.0;
    float _slipForcePower = 0.0f;
    engine::ForceMode _slipForceMode = engine::ForceMode::Force;
};

} // namespace Game
