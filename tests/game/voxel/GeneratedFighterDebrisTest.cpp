/*
 * Plays a fighter in the duel fixture, knocks one part off its chest and checks that the part
 * falls while the fighter lives on.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/behaviours/PhysicsRoot.h"
#include "game/fighters/DuelFixture.h"
#include "game/voxel/DestructibleVoxelParts.h"

namespace {

using Game::CharacterSideType;

class GeneratedFighterDebrisTest : public fighter_test::DuelFixture {};

TEST_F(GeneratedFighterDebrisTest, APartKnockedOffTheChestFallsAsDebrisWhileTheFighterLives)
{
    fighter_test::TestCharacter* fighter = AddFighter("Fighter", CharacterSideType::Enemy, {0, 0, 0});
    // The fighter runs for a second before the part's height is taken as the reference.
    RunSeconds(1);
    auto* part = Bone(*fighter, "Spine/Chest")->Find("0")->GetGameObject()->GetComponent<Game::DestructibleVoxelParts>();
    ASSERT_NE(nullptr, part);
    const float height = part->GetTransform()->Position().y;

    part->ApplyDamage(1e9);
    RunSeconds(1);
    EXPECT_TRUE(part->IsDestructed());
    // The loose part now hangs under the physics root, so the fighter's movement no longer carries
    // it.
    EXPECT_EQ(physicsRoot->GetTransform(), part->GetTransform()->Parent());
    EXPECT_LT(part->GetTransform()->Position().y, height - 1.0f);
    EXPECT_FALSE(fighter->IsDead());
}

} // namespace
