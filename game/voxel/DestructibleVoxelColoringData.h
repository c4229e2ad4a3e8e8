/*
 * Bundles the colours and particle settings of one skin into a single value that is filled
 * completely by its constructor. A view can take a copy and later write the four plain colours
 * into a material, so changing the source afterwards does not reach that copy. The particle is
 * held by shared pointer, and copies of the bundle therefore refer to the same particle object.
 */
#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/particles/MinMaxGradient.h"

namespace Game {

// A forward declaration is enough for the shared pointer member below.
class DestructibleVoxelParticle;

// The colours one skin gives a voxel body, and its particles.
class DestructibleVoxelColoringData {
public:
    DestructibleVoxelColoringData(const engine::Color& baseColor, const engine::Color& emissionColorBase,
                                  const engine::Color& primaryInnerColor, const engine::Color& secondaryInnerColor,
                                  std::shared_ptr<DestructibleVoxelParticle> destructibleVoxelParticle,
                                  bool overrideDamageParticleStartColorEnabled,
                                  const engine::MinMaxGradient& damageParticleStartColor)
        : BaseColor(baseColor), EmissionColorBase(emissionColorBase), PrimaryInnerColor(primaryInnerColor),
          SecondaryInnerColor(secondaryInnerColor), DestructibleVoxelParticle(std::move(destructibleVoxelParticle)),
          OverrideDamageParticleStartColorEnabled(overrideDamageParticleStartColorEnabled),
          DamageParticleStartColor(damageParticleStartColor)
    {
    }

    engine::Color BaseColor;
    engine::Color EmissionColorBase;
    engine::Color PrimaryInnerColor;
    engine::Color SecondaryInnerColor;
    // The member has the same name as its type, so the type needs its namespace here.
    std::shared_ptr<Game::DestructibleVoxelParticle> DestructibleVoxelParticle;
    bool OverrideDamageParticleStartColorEnabled;
    engine::MinMaxGradient DamageParticleStartColor;
};

} // namespace Game
