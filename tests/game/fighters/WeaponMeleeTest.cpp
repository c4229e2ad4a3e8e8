/*
 * Drives a melee weapon through physics steps and checks which damage reports it sends and which
 * colliders it switches. A test builds a sword, fills its private references by field name through
 * FieldList, and only then calls Initialize, so that the weapon finds its relays and stretch
 * controller in place. The fixture's listener turns reports into strings in heard_, which tests
 * compare as whole lists, so a duplicate or a wrong order fails as surely as a missing report.
 * Physics advances through Step, while the stretch box also needs the weapon's ManualFixedUpdate,
 * which tests call themselves.
 */
#include "game/fighters/WeaponMelee.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "WeaponFixture.h"
#include "engine/core/Destroy.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsScene.h"
#include "game/fighters/StretchColliderController.h"
#include "game/fighters/WeaponTrailController.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollJoint.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using Game::CollisionEventHandlersBroadcast;
using Game::StretchColliderController;
using Game::WeaponMelee;
using weapons_test::AllowedArgs;
using weapons_test::MakeWeapon;

namespace {

class WeaponMeleeTest : public scene_test::SceneTest {
protected:
    static void Step() { engine::PhysicsScene::Default().Simulate(0.02f); }

    // A sword whose kinematic trigger blade starts at x = -2, beside an arm box at the origin.
    WeaponMelee* Sword()
    {
        // Each call overwrites blade_, so SwingThroughTheArm moves the blade of the sword built
        // last.
        WeaponMelee* sword = MakeWeapon<WeaponMelee>("Sword");
        blade_ = weapons_test::AddBlade(sword->GetTransform());
        blade_->GetGameObject()->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        blade_->GetTransform()->SetPosition({-2, 0, 0});
        engine::FieldList(*sword).Get<std::vector<Ref<CollisionEventHandlersBroadcast>>>(
            "_collisionEventHandlersBroadcasts") = {blade_};
        // The arm is looked up first because one test calls this helper several times. A second
        // arm at the same place would be entered too and double the reports.
        if (GameObject::Find("Arm") == nullptr) {
            GameObject::Create("Arm")->AddComponent<engine::BoxCollider>();
        }
        return sword;
    }

    // Records a report as "other own damage". std::to_string prints six decimals, so a damage of
    // 20 reads "20.000000". The lambda writes into this fixture, so a weapon that is still alive
    // keeps adding to heard_.
    void Listen(WeaponMelee* weapon)
    {
        weapon->OnAttacked.Subscribe([this](Game::AttackingData& data, engine::Collider* other, engine::Collider* own) {
            heard_.push_back(other->Name() + " " + own->Name() + " " + std::to_string(data.AttackingDamageValue));
        });
    }

    // Blade from x = -2 to 2 and back, 0.25 a step.
    void SwingThroughTheArm()
    {
        // Sixteen moves of 0.25 cover 4 units, from x = -2 to 2, and the negative pass brings the
        // blade back. A step follows each move, so the blade passes through the arm gradually
        // instead of jumping over it.
        for (const float dx : {0.25f, -0.25f}) {
            for (int i = 0; i < 16; ++i) {
                auto* body = blade_->GetGameObject()->GetComponent<engine::Rigidbody>();
                body->MovePosition(body->Position() + Vector3(dx, 0, 0));
                Step();
            }
        }
    }

    // A stretch collider from a root anchor at the origin to a first anchor at (2, 0, 0):
    // a kinematic trigger mesh collider with its relay, on the root anchor.
    StretchColliderController* AddStretch(WeaponMelee* sword)
    {
        // Hangs the stretch parts under the sword. The first anchor gets its world position after
        // it has its parent, so a sword that is already turned or scaled still has it at (2, 0,
        // 0).
        GameObject* object = GameObject::Create("Stretch", sword->GetTransform());
        GameObject* first = GameObject::Create("First", sword->GetTransform());
        first->GetTransform()->SetPosition({2, 0, 0});
        auto* stretch = object->AddComponent<StretchColliderController>();
        GameObject* box = GameObject::Create("StretchBox", object->GetTransform());
        auto* collider = box->AddComponent<engine::MeshCollider>();
        collider->SetConvex(true);
        collider->SetIsTrigger(true);
        box->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        auto* relay = box->AddComponent<CollisionEventHandlersBroadcast>();
        engine::FieldList fields(*stretch);
        // The same relay goes to the controller here and to the sword below, so both refer to one
        // source of stretch contacts.
        fields.Get<Ref<CollisionEventHandlersBroadcast>>("_stretchCollisionEventHandlersBroadcast") = relay;
        fields.Get<Ref<engine::MeshCollider>>("_stretchMeshCollider") = collider;
        fields.Get<Ref<engine::Transform>>("_stretchCollisionRootAnchor") = object->GetTransform();
        fields.Get<Ref<engine::Transform>>("_stretchCollisionFirstAnchor") = first->GetTransform();
        engine::FieldList swordFields(*sword);
        swordFields.Get<Ref<StretchColliderController>>("_stretchColliderController") = stretch;
        swordFields.Get<Ref<CollisionEventHandlersBroadcast>>("_stretchCollisionEventHandlersBroadcast") = relay;
        // This is the weapon's own half of the switch. The stretch also needs
        // StretchColliderEnabled in the arguments, and with this flag alone it stays inactive.
        swordFields.Get<bool>("_selfStretchCollisionEnabled") = true;
        return stretch;
    }

    CollisionEventHandlersBroadcast* blade_ = nullptr;
    std::vector<std::string> heard_;
};

// The base attacking damage of 20 times 1.5 gives 30, while the default damage stays 10. An
// infinite or NaN multiplier must give the largest finite double, so that no infinity or NaN
// travels on in the damage data.
TEST_F(WeaponMeleeTest, OnlyTheAttackingDamageIsMultipliedAndStaysFinite)
{
    constexpr double kMax = std::numeric_limits<double>::max();
    struct Case {
        double multiplier;
        double attacking;
    };
    for (const Case& c : {Case{1.5, 30.0}, Case{std::numeric_limits<double>::infinity(), kMax},
                          Case{std::nan(""), kMax}}) {
        WeaponMelee* sword = MakeWeapon<WeaponMelee>("Sword");
        Game::WeaponArgs args = AllowedArgs();
        args.DamageRateMultiplier = c.multiplier;
        sword->Initialize(args);
        Game::AttackingData* data = nullptr;
        ASSERT_TRUE(sword->TryBuildAttackingData(data));
        EXPECT_EQ(c.attacking, data->AttackingDamageValue) << c.multiplier;
        EXPECT_EQ(10.0, data->DefaultDamageValue) << c.multiplier;
    }
}

// The swing enters the arm once on the way out and once on the way back, hence two equal reports.
// A broken constraint joint or arguments that forbid attacking must silence both.
TEST_F(WeaponMeleeTest, EveryEntryOfAnAllowedBladeIsReportedOnce)
{
    enum class Blocked { None, JointBroken, NotAllowed };
    struct Case {
        Blocked blocked;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> twice{"Arm Blade 20.000000", "Arm Blade 20.000000"};
    for (const Case& c : {Case{Blocked::None, twice}, Case{Blocked::JointBroken, {}}, Case{Blocked::NotAllowed, {}}}) {
        heard_.clear();
        WeaponMelee* sword = Sword();
        auto* joint = GameObject::Create("Hand")->AddComponent<ActiveRagdoll::ActiveRagdollJoint>();
        Game::WeaponArgs args = AllowedArgs();
        args.AllowAttack = c.blocked != Blocked::NotAllowed;
        args.ConstraintJoint = joint;
        sword->Initialize(args);
        Listen(sword);
        // The joint reaches the weapon through the arguments of Initialize, so the break is raised
        // after that call.
        if (c.blocked == Blocked::JointBroken) {
            joint->OnBroken.Raise(joint);
        }
        SwingThroughTheArm();
        EXPECT_EQ(c.expected, heard_) << static_cast<int>(c.blocked);
        // The listener of this sword would still write into heard_ during the next case, so the
        // sword goes before another is built.
        engine::DestroyImmediate(sword->GetGameObject());
        engine::DestroyImmediate(joint->GetGameObject());
    }
}

TEST_F(WeaponMeleeTest, AttackingBoundsSwitchTheRelayCollidersAndDestructionLeavesLiveRelays)
{
    WeaponMelee* sword = Sword();
    GameObject* loose = GameObject::Create("Loose");
    loose->AddComponent<engine::BoxCollider>();
    auto* looseRelay = loose->AddComponent<CollisionEventHandlersBroadcast>();
    GameObject* gone = GameObject::Create("Gone");
    gone->AddComponent<engine::BoxCollider>();
    auto* goneRelay = gone->AddComponent<CollisionEventHandlersBroadcast>();
    // Replaces the list that Sword() filled. The two added relays sit on objects outside the
    // sword's hierarchy, so destroying one leaves the sword with a dead reference, and the other
    // outlives the sword and can be inspected.
    engine::FieldList(*sword).Get<std::vector<Ref<CollisionEventHandlersBroadcast>>>(
        "_collisionEventHandlersBroadcasts") = {blade_, looseRelay, goneRelay};
    sword->Initialize(AllowedArgs());

    sword->SetAttackingBoundsEnabled(false);
    EXPECT_FALSE(blade_->TargetCollider()->Enabled());
    EXPECT_FALSE(looseRelay->TargetCollider()->Enabled());
    sword->SetAttackingBoundsEnabled(true);
    EXPECT_TRUE(looseRelay->TargetCollider()->Enabled());

    engine::DestroyImmediate(gone);
    // Runs over a list that still names the destroyed relay. Neither this call nor the sword's
    // destruction may stumble on it, and the surviving relay must end up without handlers.
    sword->SetAttackingBoundsEnabled(false);
    engine::DestroyImmediate(sword->GetGameObject());
    EXPECT_TRUE(looseRelay->OnTriggerEnterHandler.Empty());
    EXPECT_TRUE(looseRelay->OnCollisionEnterHandler.Empty());
}

TEST_F(WeaponMeleeTest, BoxCornersFollowTheAnchorsAndCollapseWhenTheyMeet)
{
    WeaponMelee* sword = MakeWeapon<WeaponMelee>("Sword");
    StretchColliderController* stretch = AddStretch(sword);
    stretch->Initialize();
    // The box reaches 0.05 to either side of the line between the anchors: corner 0 lies at the
    // root end and corner 6 at the far end. The mesh has 24 vertices, four for each of six faces,
    // rather than 8 shared corners.
    StretchColliderController::Vertices v = stretch->GetStretchColliderMeshVertices(1.0f);
    EXPECT_TRUE(Vector3(0, -0.05f, 0.05f) == v[0]) << v[0].x << " " << v[0].y << " " << v[0].z;
    EXPECT_TRUE(Vector3(2, 0.05f, -0.05f) == v[6]) << v[6].x << " " << v[6].y << " " << v[6].z;
    EXPECT_EQ(24u, stretch->StretchMesh()->Vertices().size());

    GameObject::Find("First")->GetTransform()->SetPosition(Vector3::zero);
    v = stretch->GetStretchColliderMeshVertices(1.0f);
    // Face 3 holds c5, c4, c7, c6, which a zero length puts on c1, c0, c3, c2.
    for (const int corner : {0, 1, 2, 3}) {
        // Flipping the lowest bit matches the swapped order within the face: corner 0 is compared
        // with vertex 13, 1 with 12, 2 with 15 and 3 with 14.
        EXPECT_EQ(v[static_cast<std::size_t>(corner)], v[static_cast<std::size_t>(12 + (corner ^ 1))]) << corner;
    }
    // With no direction between the anchors the offset in y vanishes too, and the one in z
    // remains.
    EXPECT_EQ(Vector3(0, 0, 0.05f), v[0]);
}

TEST_F(WeaponMeleeTest, AStretchBoxKeptOverAPartEntersOnceAndStaysUnturnedAndUnscaled)
{
    WeaponMelee* sword = Sword();
    // The turn and scale are there to be cancelled: the stretch box must still end with no
    // rotation and a scale of 1.
    sword->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 0, 30));
    sword->GetTransform()->SetLocalScale({2, 2, 2});
    StretchColliderController* stretch = AddStretch(sword);
    Game::WeaponArgs args = AllowedArgs();
    args.StretchColliderEnabled = true;
    sword->Initialize(args);
    Listen(sword);
    // The box is updated six times while it lies over the arm, and the contact must count as one
    // entry, not as a new one per update.
    for (int i = 0; i < 6; ++i) {
        Step();
        sword->ManualFixedUpdate();
    }
    EXPECT_EQ((std::vector<std::string>{"Arm StretchBox 20.000000"}), heard_);

    // Stretched on toward a far part, the box reaches it.
    GameObject* far = GameObject::Create("Leg");
    far->GetTransform()->SetPosition({0, 4, 0});
    far->AddComponent<engine::BoxCollider>();
    GameObject::Find("First")->GetTransform()->SetPosition({0, 4, 0});
    // The update comes before the step, so physics sees the box in its new shape. The box still
    // covers the arm at the origin, so the list gains the leg and no second arm.
    for (int i = 0; i < 3; ++i) {
        sword->ManualFixedUpdate();
        Step();
    }
    EXPECT_EQ((std::vector<std::string>{"Arm StretchBox 20.000000", "Leg StretchBox 20.000000"}), heard_);
    engine::Transform* box = GameObject::Find("StretchBox")->GetTransform();
    EXPECT_TRUE(engine::Quaternion::identity == box->Rotation());
    EXPECT_NEAR(1.0f, box->LossyScale().x, 1e-5f);
    EXPECT_TRUE(stretch->IsActive());
}

TEST_F(WeaponMeleeTest, SwitchedOffStretchAndExtendedBoundsStayOffForGood)
{
    WeaponMelee* sword = Sword();
    // Lifts the blade away from the arm, so a report could come only from the stretch box.
    blade_->GetTransform()->SetPosition({0, 5, 0});
    StretchColliderController* stretch = AddStretch(sword);
    GameObject* extended = GameObject::Create("Extended", sword->GetTransform());
    GameObject* trail = GameObject::Create("TrailView", sword->GetTransform());
    auto* trailController = sword->GetGameObject()->AddComponent<Game::WeaponTrailController>();
    engine::FieldList(*trailController).Get<Ref<GameObject>>("_viewObj") = trail;
    engine::FieldList fields(*sword);
    fields.Get<bool>("_extendBoundsSelfEnabled") = true;
    fields.Get<Ref<GameObject>>("_extendsBoundsObj") = extended;
    fields.Get<Ref<Game::WeaponTrailController>>("_weaponTrailController") = trailController;
    // The weapon's own flags for stretch and extended bounds are on, but these arguments do not
    // ask for the stretch. The frames that follow check that no later update switches it back on.
    sword->Initialize(AllowedArgs());
    Listen(sword);
    for (int i = 0; i < 4; ++i) {
        Step();
        sword->ManualFixedUpdate();
    }
    EXPECT_TRUE(heard_.empty());
    EXPECT_FALSE(stretch->IsActive());
    EXPECT_FALSE(sword->GetTransform()->Find("Stretch/StretchBox")->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(extended->ActiveSelf());
    EXPECT_FALSE(trail->ActiveSelf());
}

} // namespace
