#pragma once

#include "engine/core/DataAsset.h"
#include "game/voxel/DestructibleVoxelBoneSettings.h"

namespace Game {

// How tough and how large a fighter grows with its upgrade level, with its per-bone settings.
class DurabilitySettingsScriptableObject : public engine::DataAsset {
public:
    void Fields(engine::FieldVisitor& v) override;

    float ReinforcementRate() const { return _reinforcementRate; }
    float CharacterScaleMultiplierWithReinforcementRate() const { return _characterScaleMultiplierWithReinforcementRate; }
    const DestructibleVoxelBoneSettings& DestructibleVoxelBoneSettingsParameters() const
    {
        return _destructibleVoxelBoneSettingsParameters;
    }

    float _reinforcementRate = 1.0f;
    float _characterScaleMultiplierWithReinforcementRate = 1.0f;
    DestructibleVoxelBoneSettings _destructibleVoxelBoneSettingsParameters;
};

} // namespace Game
