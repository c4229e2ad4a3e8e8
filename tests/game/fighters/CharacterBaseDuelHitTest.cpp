/*
 * Tests a generated sword against a generated enemy in stepped physics, and the way a fighter
 * armed from the catalogue holds its sword. The first test drives the sword's anchor itself, so
 * each damage comes from a real trigger entry. The second leaves the sword to the weapon manager
 * and looks at its parent, its joint and its place after a second of simulation.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Template.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/behaviours/DamageData.h"
#include "game/fighters/Character.h"
#include "game/fighters/CharacterWeaponManager.h"
#include "game/fighters/DuelFixture.h"
#include "game/fighters/WeaponDataScriptableObject.h"
#include "game/fighters/WeaponMelee.h"
#include "game/voxel/DestructibleVoxelParts.h"
#include "game/voxel/DestructibleVoxelRagdoll.h"
#include "game/voxel/DestructibleVoxelSkinnedMesh.h"
#include "tools/fighter/FighterWeapons.h"

using engine::Vector3;
using fighter_test::TestCharacter;
using Game::CharacterSideType;

namespace {

using CharacterBaseDuelHitTest = fighter_test::DuelFixture;

// The generated sword in the player's hand is swept upright through the enemy's right upper
// arm and back, held by the test instead of the hand: every part it passes is entered twice.
TEST_F(CharacterBaseDuelHitTest, AGeneratedSwordSweptThroughTheEnemysArmDamagesEachPartOncePerEntry)
{
    TestCharacter* player = AddFighter("Player", CharacterSideType::Player, {-4, 0, 0}, false);
    // Set between construction and Initialize, which is why the player is added uninitialized.
    Field<std::string>(*player, "_voxelPartsTagName") = Game::DestructibleVoxelParts::DEFAULT_TAG_NAME;
    Initialize(*player, CharacterSideType::Player);
    TestCharacter* enemy = AddFighter("Enemy", CharacterSideType::Enemy, {4, 0, 0});
    RunFrames(2);
    const auto prototype = engine::Resources::Load<engine::Template>("Weapons/SwordPlayer");
    ASSERT_TRUE(prototype);
    auto* sword = engine::Instantiate(prototype->Root())->GetComponent<Game::WeaponMelee>();
    engine::Rigidbody& anchor = *sword->MoveAnchorRigidbody();
    // With a kinematic anchor the blade follows the given path exactly and is not deflected by the
    // body.
    anchor.SetIsKinematic(true);
    player->CharacterWeaponManager()->AddWeapon(sword, nullptr, true);
    int hits = 0;
    enemy->OnReceivedDamage.Subscribe([&hits](const Game::DamageData&, bool, bool) { ++hits; });

    const Vector3 arm = Bone(*enemy, "Spine/Chest/Scapula.R/UpperArm.R")->Position();
    const std::vector<Game::DestructibleVoxelParts*> parts =
        enemy->ControlDestructibleVoxelSkinnedMesh()->GetComponentsInChildren<Game::DestructibleVoxelParts>(true);
    for (const Game::DestructibleVoxelParts* part : parts) {
        // Two entries at 10 each must fit within a part's hit points; otherwise the loss would be
        // cut short and the sums below would not match.
        ASSERT_GT(part->MaxHitPoint(), 20.0);
    }
    // Offset from the anchor up to the middle of the blade; subtracting it puts that middle, not
    // the grip, at the arm's height.
    const Vector3 bladeMiddle(0, 0.95f, 0);
    for (const float from : {-3.0f, 3.0f}) {
        for (int i = 0; i <= 24; ++i) {
            // Runs from one side to the other in 24 steps of 0.25: from -3 it gives -3 at i = 0, 0
            // at i = 12 and 3 at i = 24. The second pass starts at 3 and goes back.
            const float z = from - (from / 12.0f) * static_cast<float>(i);
            anchor.MovePosition(Vector3(arm.x, arm.y, arm.z + z) - bladeMiddle);
            engine::PhysicsScene::Default().Simulate(kStep);
        }
    }

    int entered = 0;
    double loss = 0.0;
    for (const Game::DestructibleVoxelParts* part : parts) {
        const double partLoss = part->MaxHitPoint() - part->HitPoint();
        // A part is either missed by both passes or entered by both, hence 0 or 2 * 10. A loss of
        // 10 would mean a missed entry, and 30 a repeated one.
        EXPECT_TRUE(partLoss == 0.0 || partLoss == 20.0) << part->Name() << " lost " << partLoss;
        entered += partLoss > 0.0 ? 1 : 0;
        loss += partLoss;
    }
    // Without this, a sword that touched nothing would satisfy the two equalities below.
    EXPECT_GT(entered, 0);
    EXPECT_EQ(2 * entered, hits);
    EXPECT_DOUBLE_EQ(10.0 * hits, loss) << "the standing damage per entry";
}

// The template's fighter, armed from the catalogue by its weapon manager, holds the sword in
// its right hand: placed at the hand's weapon anchor and held to the hand's body by its joint.
TEST_F(CharacterBaseDuelHitTest, AFighterArmedFromTheCatalogueHoldsTheSwordInItsRightHand)
{
    // The catalogue must be in place before the character is added, as it is armed while being
    // built.
    weaponCatalogue = engine::Resources::Load<Game::WeaponDataScriptableObject>(fighters::kWeaponCatalogue);
    ASSERT_TRUE(weaponCatalogue);
    Game::Character* player = AddCharacter("Player", CharacterSideType::Player, {-4, 0, 0});
    ASSERT_EQ("Sword", player->CurrentMainWeaponId());
    auto* sword = dynamic_cast<Game::WeaponMelee*>(player->CharacterWeaponManager()->MainWeaponBase());
    ASSERT_NE(nullptr, sword);
    const engine::Transform* hand = Bone(*player, "Spine/Chest/Scapula.R/UpperArm.R/LowerArm.R/Hand.R");
    EXPECT_EQ(hand->Find("WeaponAnchor"), sword->GetTransform()->Parent());
    const auto* joint = sword->MoveAnchor()->GetGameObject()->GetComponent<engine::FixedJoint>();
    ASSERT_NE(nullptr, joint);
    // The joint must connect to the ragdoll's hand body; being a child of the hand's anchor alone
    // would not prove a physical hold.
    EXPECT_EQ(player->ControlDestructibleVoxelRagdoll()->RightHandRigidbody(), joint->ConnectedBody());

    RunSeconds(1.0f);
    // The bound is loose because the joint is solved in steps; it catches a sword that has dropped
    // or flown off.
    EXPECT_LT((sword->MoveAnchor()->Position() - hand->Position()).Magnitude(), 1.0f);
}

} // namespace
