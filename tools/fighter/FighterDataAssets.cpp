#include "tools/fighter/FighterDataAssets.h"

#include "game/fighters/AttackSettingsScriptableObject.h"
#include "game/flow/DurabilitySettingsScriptableObject.h"
#include "tools/fighter/FighterAssets.h"

namespace fighters {

namespace {

constexpr float kTrunkReinforcementRate = 1.5f;

Game::DestructibleVoxelBoneSettings DefaultBoneSettings()
{
    Game::DestructibleVoxelBoneSettings bones;
    for (Game::DestructibleVoxelBoneSettingsParameters* trunk : {&bones.RootBone, &bones.SpineBone, &bones.ChestBone}) {
        trunk->ReinforcementRate = kTrunkReinforcementRate;
    }
    bones.HeadBone.CriticalEnabled = true;
    return bones;
}

} // namespace

void WriteFighterDataAssets(FighterAssets& assets)
{
    assets.WriteDataAsset(kDefaultAttackSettings, Game::AttackSettingsScriptableObject());
    Game::DurabilitySettingsScriptableObject durability;
    durability._reinforcementRate = 1.0f;
    durability._characterScaleMultiplierWithReinforcementRate = 1.0f;
    durability._destructibleVoxelBoneSettingsParameters = DefaultBoneSettings();
    assets.WriteDataAsset(kDefaultDurabilitySettings, durability);
}

} // namespace fighters
