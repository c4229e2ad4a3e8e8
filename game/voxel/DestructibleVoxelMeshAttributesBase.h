/*
 * Holds the tunable values of a voxel body with usable defaults, so a body that is given no
 * settings still works. The class is a polymorphic base: a body may keep a derived record and
 * reach it through this type.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/particles/MinMaxGradient.h"

namespace Game {

class DestructibleVoxelParticle;

// The settings of one voxel body: its death threshold, particles and death scatter.
class DestructibleVoxelMeshAttributesBase {
public:
    virtual ~DestructibleVoxelMeshAttributesBase() = default;

    // Share of the initial voxels at or below which the body dies.
    float VoxelHitPointPartsRate = 0.2f;
    std::int32_t CheckSameLineNumLimit = 5;
    bool AllowEmitParticleWhenDestructedParts = true;
    std::shared_ptr<DestructibleVoxelParticle> Particle;
    // Not used in optimized mode, where the pool holds one copy.
    std::int32_t ParticlePoolCont = 5;
    bool ParticleOptimizeEnabled = false;
    float DeadParticleShapeRadius = 1.0f;
    engine::Ref<engine::Transform> PhysicsParent;
    bool OverrideParticleStartColorEnabled = false;
    engine::MinMaxGradient OverrideParticleStartColor{engine::Color(0.0f, 0.0f, 0.0f, 0.0f)};
    // The base is added to a random draw, so the defaults give a force of 11 to 21.
    float DeadDestructedForceBase = 1.0f;
    float DeadDestructedForceRandomMin = 10.0f;
    float DeadDestructedForceRandomMax = 20.0f;
    float DeadDestructedTorqueBase = 10.0f;
    float DeadDestructedTorqueRandomMin = 10.0f;
    float DeadDestructedTorqueRandomMax = 20.0f;
    double ReinforcementRate = 1.0;

    virtual void Fields(engine::FieldVisitor& v);
};

} // namespace Game
