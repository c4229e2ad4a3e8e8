/*
 * Lists the settings of a voxel body for a field visitor, pairing each member with the name it is
 * visited under. The particle's full header is included here, so the settings header can do with a
 * forward declaration.
 */
#include "game/voxel/DestructibleVoxelMeshAttributesBase.h"

#include "game/voxel/DestructibleVoxelParticle.h"

namespace Game {

// An override in a richer settings record must call this one as well, or the base settings are not
// visited. A setting added to the class also needs its own line here.
void DestructibleVoxelMeshAttributesBase::Fields(engine::FieldVisitor& v)
{
    v.Field("VoxelHitPointPartsRate", VoxelHitPointPartsRate);
    v.Field("CheckSameLineNumLimit", CheckSameLineNumLimit);
    v.Field("AllowEmitParticleWhenDestructedParts", AllowEmitParticleWhenDestructedParts);
    v.Field("Particle", Particle);
    v.Field("ParticlePoolCont", ParticlePoolCont);
    v.Field("ParticleOptimizeEnabled", ParticleOptimizeEnabled);
    v.Field("DeadParticleShapeRadius", DeadParticleShapeRadius);
    v.Field("PhysicsParent", PhysicsParent);
    v.Field("OverrideParticleStartColorEnabled", OverrideParticleStartColorEnabled);
    v.Field("OverrideParticleStartColor", OverrideParticleStartColor);
    v.Field("DeadDestructedForceBase", DeadDestructedForceBase);
    v.Field("DeadDestructedForceRandomMin", DeadDestructedForceRandomMin);
    v.Field("DeadDestructedForceRandomMax", DeadDestructedForceRandomMax);
    v.Field("DeadDestructedTorqueBase", DeadDestructedTorqueBase);
    v.Field("DeadDestructedTorqueRandomMin", DeadDestructedTorqueRandomMin);
    v.Field("DeadDestructedTorqueRandomMax", DeadDestructedTorqueRandomMax);
    v.Field("ReinforcementRate", ReinforcementRate);
}

} // namespace Game
