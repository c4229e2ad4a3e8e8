/*
 * Tests gimmicks against fighters that have real bodies: an exploder's blast, a slip and a
 * treasure box. Each test adds a fighter, places the gimmick relative to one of its parts or
 * joints, initializes it without an upgrade table and triggers it directly. The results are read
 * from the hit points the parts lost and from the velocity of the joint's rigid body.
 */
#include <gtest/gtest.h>

#include "BodiedFighterRig.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/SphereCollider.h"
#include "game/fighters/GimmickExploder.h"
#include "game/fighters/GimmickSlip.h"
#include "game/fighters/GimmickTreasureBox.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollJoint.h"

using engine::Ref;
using engine::Vector3;
using Game::CharacterSideType;

namespace {

class GimmickBlastTest : public fighter_test::BodiedFighterRigTest {
protected:
    // An exploder whose blast sphere of radius 2 sits at center.
    Game::GimmickExploder* Exploder(const Vector3& center)
    {
        engine::GameObject* object = engine::GameObject::Create("Barrel");
        object->GetTransform()->SetPosition(center);
        // Held inactive until the collider field is set, so the exploder does not become active
        // without its blast sphere.
        object->SetActive(false);
        auto* sphere = object->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(2.0f);
        sphere->SetIsTrigger(true);
        object->AddComponent<Game::GimmickBounds>();
        auto* exploder = object->AddComponent<Game::GimmickExploder>();
        Field<Ref<engine::SphereCollider>>(*exploder, "_explosionCollider") = sphere;
        object->SetActive(true);
        exploder->Initialize(nullptr);
        return exploder;
    }

    // Measured from the part's own maximum, so it gives the total loss since the part was full.
    static double Lost(const Game::DestructibleVoxelParts* part) { return part->MaxHitPoint() - part->HitPoint(); }
};

TEST_F(GimmickBlastTest, TheBlastHurtsLivingFightersPartsByDistanceAndPushesTheirJoints)
{
    AddBodiedFighter("Near", CharacterSideType::Enemy, {0, 6, 0});
    RunFrames(1);
    // Centred on Upper2, which therefore takes the full 10. Upper1 lies farther out and takes
    // half, and Upper0 takes nothing.
    Game::GimmickExploder* exploder = Exploder(Part("Upper2")->GetTransform()->Position());
    exploder->Explode();

    EXPECT_NEAR(Lost(Part("Upper2")), 10.0, 1e-3);
    EXPECT_NEAR(Lost(Part("Upper1")), 5.0, 1e-3);
    EXPECT_NEAR(Lost(Part("Upper0")), 0.0, 1e-3);
    EXPECT_LT(Joint("Upper")->Rigidbody()->Velocity().x, -0.1f);
    EXPECT_TRUE(exploder->IsBroken());
}

TEST_F(GimmickBlastTest, TheBlastSparesTheDead)
{
    fighter_test::TestCharacter* fighter = AddBodiedFighter("Gone", CharacterSideType::Enemy, {0, 6, 0});
    fighter->Kill(Game::DeadCauserType::ZeroHitPoint);
    RunFrames(1);
    Exploder(Part("Upper2")->GetTransform()->Position())->Explode();
    // Compared exactly, without a tolerance, because a spared part must not lose even a fraction.
    EXPECT_EQ(Lost(Part("Upper2")), 0.0);
}

TEST_F(GimmickBlastTest, ASlipHurtsTheJointsNearestPartAndPushesOnlyWithAForce)
{
    for (const float power : {0.0f, 5.0f}) {
        // The fighter of the second round stands at x 50, well away from the first one at x 0.
        AddBodiedFighter("Slipper", CharacterSideType::Enemy, {power * 10, 6, 0});
        engine::GameObject* object = engine::GameObject::Create("Spikes");
        // The spikes sit 1 to the right of the joint, so a push away from them points towards
        // negative x. A velocity change ignores mass, so a power of 5 gives a velocity of -5.
        object->GetTransform()->SetPosition(Joint("Upper")->WorldPosition() + Vector3(1, 0, 0));
        auto* slip = object->AddComponent<Game::GimmickSlip>();
        Field<float>(*slip, "_slipForcePower") = power;
        Field<engine::ForceMode>(*slip, "_slipForceMode") = engine::ForceMode::VelocityChange;
        slip->Initialize(nullptr);

        slip->HitActiveRagdollJoint(Joint("Upper"), nullptr, nullptr);
        const Vector3 velocity = Joint("Upper")->Rigidbody()->Velocity();
        EXPECT_NEAR(velocity.x, -power, 1e-4f) << power;
        // The loss is 1 for both powers, so the damage does not depend on the push. The part is
        // looked up after the hit and must still be alive to be found.
        EXPECT_NEAR(Lost(voxelBones["Upper"]->PickAliveNearestParts(Joint("Upper")->WorldPosition())), 1.0, 1e-9)
            << power;
    }
}

TEST_F(GimmickBlastTest, ATreasureBoxEmptiedByAFightersHitRecordsThatFighterAndOpensAtOnce)
{
    fighter_test::TestCharacter* player = AddBodiedFighter("Player", CharacterSideType::Player, {0, 6, 0});
    engine::GameObject* object = engine::GameObject::Create("Treasure");
    object->SetActive(false);
    auto* box = object->AddComponent<Game::GimmickTreasureBox>();
    Field<bool>(*box, "_useHitPoint") = true;
    Field<double>(*box, "_initialHitPoint") = 10.0;
    object->SetActive(true);
    box->Initialize(nullptr);
    Game::DamageData hit;
    // Exactly the box's 10 points, so reaching zero is enough. No frame is run before the checks,
    // which shows that the box opens within ApplyDamage itself, and it does so without counting as
    // broken.
    hit.Damage = 10.0;
    hit.CauserGameObject = player->GetGameObject();
    EXPECT_TRUE(box->ApplyDamage(hit));
    EXPECT_TRUE(box->IsOpened());
    EXPECT_FALSE(box->IsBroken());
    EXPECT_EQ(box->LastAttackerTransform(), player->GetTransform());
}

} // namespace
