/*
 * Loads the default attack and durability settings as game data and checks their values. The
 * durability test walks the bone settings through a FieldList, by field name, so one loop covers
 * the whole body and derives what each bone should hold from its name.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/FieldList.h"
#include "engine/core/LogCapture.h"
#include "game/fighters/AttackSettingsScriptableObject.h"
#include "game/flow/DurabilitySettingsScriptableObject.h"
#include "tools/fighter/FighterDataAssets.h"

namespace {

using Bone = Game::DestructibleVoxelBoneSettingsParameters;

TEST(GeneratedFighterDataAssets, DefaultAttackSettingsLeaveDamageAsItIs)
{
    const auto attack = engine::Resources::Load<Game::AttackSettingsScriptableObject>(fighters::kDefaultAttackSettings);
    ASSERT_TRUE(attack);
    EXPECT_EQ(1.0f, attack->DamageValueMultiplier());
}

TEST(GeneratedFighterDataAssets, DefaultDurabilityHardensTheTrunkSoftensTheHeadAndMakesOnlyTheHeadCritical)
{
    engine::test::LogCapture log;
    const auto durability =
        engine::Resources::Load<Game::DurabilitySettingsScriptableObject>(fighters::kDefaultDurabilitySettings);
    ASSERT_TRUE(durability);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.warnings.empty()) << log.warnings.front();
    EXPECT_EQ(1.0f, durability->ReinforcementRate());
    EXPECT_EQ(1.0f, durability->CharacterScaleMultiplierWithReinforcementRate());
    Game::DestructibleVoxelBoneSettings bones = durability->DestructibleVoxelBoneSettingsParameters();
    const engine::FieldList fields(bones);
    // The fixed count keeps the loop from passing on an empty list and makes an added or removed
    // bone show up here.
    ASSERT_EQ(11u, fields.Entries().size());
    for (const auto& entry : fields.Entries()) {
        const std::string name(entry.name);
        SCOPED_TRACE(name);
        const Bone& bone = fields.Get<Bone>(name);
        const bool trunk = name == "RootBone" || name == "SpineBone" || name == "ChestBone";
        const bool head = name == "NeckBone" || name == "HeadBone";
        // The neck counts as head for hit points but is not critical. SpineBone, for example, must
        // have 20 points at rate 1.5, NeckBone 10 at 1.0, and a bone in neither group 20 at 1.0.
        EXPECT_EQ(head ? 10 : 20, bone.InitialHitPoint);
        EXPECT_EQ(trunk ? 1.5f : 1.0f, bone.ReinforcementRate);
        EXPECT_EQ(name == "HeadBone", bone.CriticalEnabled);
    }
}

} // namespace
