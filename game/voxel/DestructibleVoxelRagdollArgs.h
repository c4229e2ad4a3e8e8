#pragma once

#include <memory>
#include <optional>

#include "engine/render/Material.h"
#include "game/behaviours/ObjectShakeAnimationArgs.h"
#include "game/behaviours/PseudoPhysicsParameters.h"
#include "game/voxel/DestructibleVoxelBoneSettings.h"
#include "game/voxel/DestructibleVoxelParticle.h"

namespace Game {

// One fighter's settings for its voxel ragdoll: built per level, cloned per participant and
// folded into the body's attribute records when the ragdoll is initialized. An unset material,
// particle, shake or bone settings keeps the template's.
class DestructibleVoxelRagdollArgs {
public:
    double ReinforcementRateMultiplier = 0.0;
    std::shared_ptr<engine::Material> DestructibleVoxelPartsMaterial;
    std::shared_ptr<Game::DestructibleVoxelParticle> DestructibleVoxelParticle;
    bool VoxelParticleOptimizeEnabled = false;
    bool ChainDestructibleChildBonesEnabled = false;
    bool ChainDestructibleSiblingsPartsEnabled = false;
    float ChainDestructibleSiblingsPartsThreshold = 0.5f;
    bool PseudoPhysicsEnabled = false;
    Utilities::PseudoPhysicsParameters PseudoPhysicsParameters;
    std::optional<Utilities::ObjectShakeAnimationArgs> ObjectShakeAnimationArgs;
    bool UsePartsCollider = true;
    std::optional<DestructibleVoxelBoneSettings> BoneSettings;

    // The same values; materials and particles are shared.
    static DestructibleVoxelRagdollArgs ShallowClone(const DestructibleVoxelRagdollArgs& args) { return args; }
};

} // namespace Game
