#include "tools/fighter/FighterDataAssets.h"

#include <cstdint>

#include "engine/core/FieldList.h"
#include "game/fighters/AttackSettingsScriptableObject.h"
#include "game/flow/DurabilitySettingsScriptableObject.h"
#include "tools/fighter/FighterAssets.h"

namespace fighters {

namespace {

constexpr float kTrunkReinforcementRate = 1.5f;
// One moving sword blow (20) knocks off a limb part, two a trunk part; the neck and head
// give way to a blow that only grazes them, so a few clean strokes win a fight.
constexpr std::int32_t kPartHitPoint = 20;
constexpr std::int32_t kHeadPartHitPoint = 10;

Game::DestructibleVoxelBoneSettings DefaultBoneSettings()
{
    Game::DestructibleVoxelBoneSettings bones;
    engine::FieldList fields(bones);
    for (const auto& entry : fields.Entries()) {
        fields.Get<Game::DestructibleVoxelBoneSettingsParameters>(entry.name).InitialHitPoint = kPartHitPoint;
    }
    bones.NeckBone.InitialHitPoint = kHeadPartHitPoint;
    bones.HeadBone.InitialHitPoint = kHeadPartHitPoint;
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
