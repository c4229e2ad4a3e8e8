/*
 * Drives destructible parts through hits, detachment, chained falls and mesh merging, and checks
 * the state, events and poses that result. The tests first change the fixture's attributes, bones
 * or neighbour lists and then call Initialize, which puts them into effect; several tests call it
 * again to apply new settings. Damage enters through ApplyDamage, which lowers the hit points and
 * detaches the part at zero, while Destruct detaches it directly. Delayed results, such as a
 * chained fall or a part being hidden, show once Run has advanced the time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/app/ProjectSettings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/render/TrailRenderer.h"
#include "game/behaviours/PhysicsRoot.h"
#include "game/utilities/ServiceLocator.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollJoint.h"
#include "game/utilities/LogCapture.h"
#include "game/voxel/VoxelFixture.h"

using Game::DamageData;
using Game::DestructibleVoxelParts;
using voxel_test::FieldOf;
using voxel_test::VoxelTest;

namespace {

// Counts trigger pairs from the side of the object it sits on; the overlap test uses it to see
// whether physics pairs two parts at all.
class TriggerCounter : public engine::Behaviour {
public:
    int enters = 0;
    void OnTriggerEnter(engine::Collider*) override { ++enters; }
};

class DestructibleVoxelPartsTest : public VoxelTest {
protected:
    // Steps the physics scene directly, 0.02 s at a time, so three steps cover 0.06 s.
    static void Step(int steps)
    {
        for (int i = 0; i < steps; ++i) {
            engine::PhysicsScene::Default().Simulate(0.02f);
        }
    }

    std::vector<std::string> journal;

    // Switches detached parts from pseudo physics to real rigidbodies. It has to be called before
    // Initialize, and a test that needs another mass sets it afterwards.
    void UseRigidbodies()
    {
        partsAttributes.PseudoPhysicsEnabled = false;
        partsAttributes.UseSelfCollider = true;
        partsAttributes.Mass = 2.0f;
    }

    // Records the part's events from this call on, so tests can call it late to leave earlier
    // events out.
    void Journal(DestructibleVoxelParts* part)
    {
        part->OnDamaged.Subscribe(
            [this, part](DestructibleVoxelParts*, const DamageData*) { journal.push_back(part->Name() + " damaged"); });
        part->OnDestructed.Subscribe([this, part](DestructibleVoxelParts*, const DamageData*) {
            journal.push_back(part->Name() + " destructed");
        });
    }

    static DamageData Hit(double damage)
    {
        DamageData hit;
        hit.Damage = damage;
        hit.Force = engine::Vector3(4, 0, 0);
        hit.ForceMode = engine::ForceMode::Impulse;
        return hit;
    }
};

TEST_F(DestructibleVoxelPartsTest, DamageDetachesAtZeroAndIgnoresNegativeHits)
{
    Initialize();
    // The hits add up on one part that starts at 100. The hit of -5 changes nothing and raises no
    // event, 0 raises an event without loss, 40 leaves 60, and the last 60 reaches exactly zero
    // and detaches.
    const struct {
        double damage;
        bool detached;
        double left;
        bool event;
    } hits[] = {{-5, false, 100, false}, {0, false, 100, true}, {40, false, 60, true}, {60, true, 0, true}};
    DestructibleVoxelParts* part = parts[0];
    Journal(part);
    for (const auto& hit : hits) {
        journal.clear();
        EXPECT_EQ(hit.detached, part->ApplyDamage(Hit(hit.damage))) << hit.damage;
        EXPECT_EQ(hit.left, part->HitPoint()) << hit.damage;
        EXPECT_EQ(hit.event, !journal.empty()) << hit.damage;
    }
    // The hit of 40 set the rate to 60 / 100. The hit that detaches the part does not write a new
    // rate, so the material still shows 0.6 and not 0.
    EXPECT_FLOAT_EQ(0.6f, part->MeshRenderer()->GetMaterial()->GetFloat("_HitPointRate")) << "kept from the last hit";
    DestructibleVoxelParts* over = parts[1];
    // Damage beyond the remaining points stops at zero: 100 - 250 gives 0, not -150.
    EXPECT_TRUE(over->ApplyDamage(250.0));
    EXPECT_EQ(0.0, over->HitPoint());
    EXPECT_TRUE(over->IsDestructed());
}

TEST_F(DestructibleVoxelPartsTest, AHitOnADetachedPartPushesOnceAndRaisesNothing)
{
    UseRigidbodies();
    // With mass 1, each impulse of 4 adds 4 to the speed, so two pushes give 8 and the later hit
    // brings it to 12. With the mass of 2 from UseRigidbodies each push would add only 2.
    partsAttributes.Mass = 1.0f;
    Initialize();
    DestructibleVoxelParts* part = parts[0];
    ASSERT_TRUE(part->ApplyDamage(Hit(100)));
    // Breaking under the hit pushes twice: once detaching, once after.
    EXPECT_FLOAT_EQ(8.0f, part->Rigidbody()->Velocity().x);
    Journal(part);
    // On a part that is already detached the return value is still true, although the hit raises
    // no event.
    EXPECT_TRUE(part->ApplyDamage(Hit(1)));
    EXPECT_FLOAT_EQ(12.0f, part->Rigidbody()->Velocity().x);
    EXPECT_TRUE(journal.empty());
}

TEST_F(DestructibleVoxelPartsTest, HitPointsComeFromTheBoneOrTheAttributesTimesBothRates)
{
    const double max = std::numeric_limits<double>::max();
    // A bone value of zero or less falls back to the attributes' 100. Otherwise the bone value is
    // multiplied by both rates: 250 * 1.5 * 2 = 750. An infinite or NaN product becomes the
    // largest double, so hit points stay finite.
    const struct {
        float boneHitPoint;
        double bodyRate;
        float boneRate;
        double expected;
    } cases[] = {{0.0f, 1.0, 1.0f, 100.0},
                 {-1.0f, 1.0, 1.0f, 100.0},
                 {250.0f, 1.5, 2.0f, 750.0},
                 {250.0f, std::numeric_limits<double>::infinity(), 1.0f, max},
                 {250.0f, std::numeric_limits<double>::quiet_NaN(), 1.0f, max}};
    for (const auto& c : cases) {
        boneA->SetInitialHitPoint(c.boneHitPoint);
        boneA->SetReinforcementRate(c.boneRate);
        meshAttributes.ReinforcementRate = c.bodyRate;
        Initialize();
        EXPECT_EQ(c.expected, parts[0]->HitPoint()) << c.boneHitPoint << " " << c.bodyRate;
        EXPECT_EQ(c.expected, parts[0]->MaxHitPoint());
    }
}

TEST_F(DestructibleVoxelPartsTest, RigidDetachmentLeavesBothLookupsUnderThePhysicsRootKeepingItsPose)
{
    UseRigidbodies();
    auto* registry = engine::GameObject::Create("Registry")->AddComponent<Utilities::ServiceLocator>();
    registry->Clear();
    auto* root = engine::GameObject::Create("Level")->AddComponent<Game::PhysicsRoot>();
    root->GetTransform()->SetPosition(engine::Vector3(0, 5, 0));
    registry->Register<Game::PhysicsRoot>(root, true);
    // The body and the physics root stand at different places away from the origin, so a
    // detachment that kept the local position instead of the world one would fail the position
    // check below.
    body->GetTransform()->SetPosition(engine::Vector3(0, 1, 2));
    Initialize();
    DestructibleVoxelParts* part = parts[3];
    const engine::Vector3 position = part->GetTransform()->Position();
    DestructibleVoxelParts* found = nullptr;
    ASSERT_TRUE(DestructibleVoxelParts::TryGetComponentWithLayer(part->GetGameObject(), found));
    ASSERT_TRUE(
        DestructibleVoxelParts::TryGetComponentWithTag(part->GetGameObject(), "DestructibleVoxelPartsMesh", found));
    ASSERT_TRUE(part->Collider()->IsTrigger()) << "attached parts are triggers";
    ASSERT_EQ(nullptr, part->Rigidbody());

    part->Destruct(nullptr);
    EXPECT_EQ(root->GetTransform(), part->GetTransform()->Parent());
    EXPECT_EQ(position, part->GetTransform()->Position());
    EXPECT_EQ(0, part->GetGameObject()->Layer());
    // The variable still holds the part from the successful lookups above, so the null check that
    // follows shows that a failed lookup clears it.
    EXPECT_FALSE(DestructibleVoxelParts::TryGetComponentWithLayer(part->GetGameObject(), found));
    EXPECT_EQ(nullptr, found);
    EXPECT_FALSE(
        DestructibleVoxelParts::TryGetComponentWithTag(part->GetGameObject(), "DestructibleVoxelPartsMesh", found));
    EXPECT_FALSE(part->Collider()->IsTrigger());
    ASSERT_NE(nullptr, part->Rigidbody());
    EXPECT_EQ(2.0f, part->Rigidbody()->Mass());
    EXPECT_TRUE(part->TrailRenderer()->Enabled());
    registry->Clear();
}

TEST_F(DestructibleVoxelPartsTest, PseudoDetachmentKeepsTheLayerAndATriggerUnderThePhysicsParent)
{
    partsAttributes.UseSelfCollider = true;
    auto* parent = engine::GameObject::Create("Debris")->GetTransform();
    meshAttributes.PhysicsParent = parent;
    Initialize();
    // UseRigidbodies is not called here, so the part takes the pseudo-physics path: it keeps its
    // layer and trigger and gets no rigidbody.
    DestructibleVoxelParts* part = parts[0];
    part->Destruct(nullptr);
    DestructibleVoxelParts* found = nullptr;
    EXPECT_TRUE(DestructibleVoxelParts::TryGetComponentWithLayer(part->GetGameObject(), found));
    EXPECT_EQ(parent, part->GetTransform()->Parent());
    EXPECT_TRUE(part->Collider()->IsTrigger());
    EXPECT_EQ(nullptr, part->Rigidbody());
    ASSERT_NE(nullptr, part->PseudoPhysicsObject());
    const float y = part->GetTransform()->Position().y;
    Run(0.1);
    EXPECT_NE(y, part->GetTransform()->Position().y) << "it flies while its body is stepped";
}

TEST_F(DestructibleVoxelPartsTest, ASelfColliderFitsThePartMeshAndNoneIsLeftWithoutIt)
{
    engine::GameObject* object = parts[0]->GetGameObject();
    object->AddComponent<engine::BoxCollider>();
    // Wires the collider into the private field as well, since Initialize has to remove an
    // existing collider when self colliders are off.
    FieldOf<engine::Ref<engine::Collider>>(*parts[0], "_collider") = object->GetComponent<engine::BoxCollider>();
    Initialize();
    EXPECT_EQ(nullptr, object->GetComponent<engine::Collider>()) << "the old collider goes at once";
    // With no collider left, the centre falls back to the part's own position.
    EXPECT_EQ(parts[0]->GetTransform()->Position(), parts[0]->WorldCenterPosition());

    partsAttributes.UseSelfCollider = true;
    Initialize();
    const auto* box = dynamic_cast<engine::BoxCollider*>(parts[0]->Collider());
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(engine::Vector3::one, box->Size());
    EXPECT_EQ(engine::Vector3::zero, box->Center());
    // Initialize adds one new collider and leaves no second one beside it.
    EXPECT_EQ(1u, object->GetComponents<engine::Collider>().size());
}

TEST_F(DestructibleVoxelPartsTest, ATornOffPartHidesWithItsTrailAfterFourSecondsOfGameTime)
{
    Initialize();
    DestructibleVoxelParts* part = parts[0];
    part->Destruct(nullptr);
    // The two runs bracket the limit: 3.9 s is just short of four seconds and 4.1 s is just past
    // it.
    Run(3.9);
    EXPECT_TRUE(part->MeshVisible());
    EXPECT_TRUE(part->TrailRenderer()->Enabled());
    Run(0.2);
    EXPECT_FALSE(part->MeshVisible());
    EXPECT_FALSE(part->TrailRenderer()->Enabled());
}

TEST_F(DestructibleVoxelPartsTest, APartFollowsItsLastNeighbourOffWithThatHit)
{
    // Part 1 between 0 and 2; part 3 has no neighbours.
    parts[1]->SetNeighborPartsList({parts[0], parts[2]}, {});
    // The first list holds the neighbours and the second the bottom ones, which is empty here, so
    // part 1 falls only when both neighbours are gone.
    Initialize();
    std::vector<double> received;
    parts[1]->OnDestructed.Subscribe([&received](DestructibleVoxelParts*, const DamageData* hit) {
        // The value -1 marks a detachment without a hit, so it cannot be confused with real
        // damage.
        received.push_back(hit != nullptr ? hit->Damage : -1.0);
    });
    parts[0]->ApplyDamage(Hit(100));
    Run(0.5);
    EXPECT_FALSE(parts[1]->IsDestructed()) << "one neighbour still holds it";
    parts[2]->ApplyDamage(Hit(150));
    // The chain is delayed: part 1 still holds 0.05 s after its last neighbour went and is off by
    // 0.15 s.
    Run(0.05);
    EXPECT_FALSE(parts[1]->IsDestructed());
    Run(0.1);
    EXPECT_TRUE(parts[1]->IsDestructed());
    // A single entry of 150 shows that part 1 detached once and received the hit that took part 2,
    // not the 100 that took part 0.
    EXPECT_EQ(std::vector<double>{150.0}, received);
    parts[4]->Destruct(nullptr);
    Run(1.0);
    EXPECT_FALSE(parts[3]->IsDestructed()) << "no neighbours, no chain";
}

TEST_F(DestructibleVoxelPartsTest, APartFallsWhenEveryBottomNeighbourIsGone)
{
    // Parts 6 and 7 are in both lists because a bottom neighbour must also be a neighbour. Part 4
    // is the top one and stays attached throughout.
    parts[5]->SetNeighborPartsList({parts[4], parts[6], parts[7]}, {parts[6], parts[7]});
    Initialize();
    parts[6]->Destruct(nullptr);
    Run(0.5);
    EXPECT_FALSE(parts[5]->IsDestructed());
    parts[7]->Destruct(nullptr);
    Run(0.2);
    EXPECT_TRUE(parts[5]->IsDestructed()) << "the top neighbour is still there";
}

TEST_F(DestructibleVoxelPartsTest, ADetachmentReachesEarlierNeighboursThenTheBodyThenLaterOnes)
{
    // Part 4 is initialized before part 5 and after part 3.
    parts[3]->SetNeighborPartsList({parts[4]}, {});
    parts[5]->SetNeighborPartsList({parts[4]}, {});
    Initialize();
    std::vector<std::string> order;
    // Writes down who was told, followed by the parts already waiting to fall at that moment.
    // "body 3" therefore means part 3 was pending and part 5 was not when the body heard of it.
    const auto note = [&](const std::string& who) {
        order.push_back(who + (parts[3]->IsChainDestructPending() ? " 3" : "") +
                        (parts[5]->IsChainDestructPending() ? " 5" : ""));
    };
    body->OnDestructedParts.Subscribe([&](DestructibleVoxelParts*) { note("body"); });
    // Subscribed after Initialize, so this handler runs behind the ones the parts and the body
    // added there.
    parts[4]->OnDestructed.Subscribe([&](DestructibleVoxelParts*, const DamageData*) { note("last"); });
    parts[4]->Destruct(nullptr);
    EXPECT_EQ((std::vector<std::string>{"body 3", "last 3 5"}), order);
    Run(0.15);
    EXPECT_TRUE(parts[3]->IsDestructed());
    EXPECT_TRUE(parts[5]->IsDestructed());
}

TEST_F(DestructibleVoxelPartsTest, FindParentJointLooksAtTheBoneAndOnlyThenItsParent)
{
    auto* joint = boneA->GetGameObject()->AddComponent<ActiveRagdoll::ActiveRagdollJoint>();
    Initialize();
    DestructibleVoxelParts* part = parts[7];
    // A depth of 0 finds nothing, and a depth larger than the bone chain needs, such as 5, still
    // ends at the same joint.
    EXPECT_EQ(nullptr, part->FindParentJoint(0));
    EXPECT_EQ(joint, part->FindParentJoint(1)) << "bone B finds A's joint among its ancestors";
    EXPECT_EQ(joint, part->FindParentJoint(5));
    auto* ownJoint = boneB->GetGameObject()->AddComponent<ActiveRagdoll::ActiveRagdollJoint>();
    Initialize();
    // Bone B's own joint now comes before the one on its ancestor.
    EXPECT_EQ(ownJoint, part->FindParentJoint(1));
}

TEST_F(DestructibleVoxelPartsTest, MergedMeshVerticesAreOffsetAndWeightedToTheirOwnBone)
{
    Initialize();
    std::vector<engine::Vector3> vertices, normals;
    std::vector<engine::Vector2> uv0, uv1;
    std::vector<engine::BoneWeight> weights;
    std::vector<std::int32_t> indices;
    parts[0]->CollectVertices(vertices, normals, uv0, uv1, weights, indices, 3);
    const std::size_t count = vertices.size();
    const std::size_t triangles = indices.size();
    // Appends to the same arrays, so the second part's bone index, 4, must appear on its vertices
    // while the first part's keep 3.
    parts[1]->CollectVertices(vertices, normals, uv0, uv1, weights, indices, 4);
    ASSERT_EQ(2 * count, vertices.size());
    EXPECT_EQ(vertices.size(), uv1.size());
    EXPECT_EQ(3, weights.front().boneIndex0);
    EXPECT_EQ(4, weights.back().boneIndex0);
    EXPECT_EQ(1.0f, weights.back().weight0);
    EXPECT_EQ(0.0f, weights.back().weight1);
    // The second part's triangles have to point at its own vertices, which start at count: an
    // index of 0 in the first part matches count in the second.
    for (std::size_t i = 0; i < triangles; ++i) {
        EXPECT_EQ(indices[i] + static_cast<std::int32_t>(count), indices[triangles + i]);
    }
}

TEST_F(DestructibleVoxelPartsTest, BindPoseIsZeroWhenHiddenAndCarriesTheLocalOffsetWhileAttached)
{
    boneA->GetTransform()->SetLocalScale(engine::Vector3(2, 2, 2));
    parts[0]->GetTransform()->SetLocalRotation(engine::Quaternion::Euler(0, 90, 0));
    Initialize();
    std::vector<engine::Matrix4x4> poses(2);
    // The last argument is a world offset, which ends up in the fourth column turned into the
    // part's local space. The quarter turn on the part makes the two directions differ, so a
    // missing conversion would show.
    parts[0]->UpdateBindPose(poses, engine::Matrix4x4::identity, 1, engine::Vector3(1, 0, 0));
    const engine::Vector3 local = parts[0]->GetTransform()->InverseTransformDirection(engine::Vector3(1, 0, 0));
    EXPECT_EQ(engine::Vector4(local.x, local.y, local.z, 1), poses[1].GetColumn(3));
    EXPECT_EQ(engine::Vector4(1, 0, 0, 0), poses[1].GetColumn(0));
    parts[0]->SetMeshVisible(false);
    parts[0]->UpdateBindPose(poses, engine::Matrix4x4::identity, 1, engine::Vector3(1, 0, 0));
    // A zero matrix collapses the part's vertices to one point, which hides it inside the merged
    // mesh.
    EXPECT_EQ(engine::Matrix4x4::zero, poses[1]);
    parts[0]->Destruct(nullptr);
    // The part was hidden just before, yet once detached it gives the identity pose rather than
    // zero.
    parts[0]->UpdateBindPose(poses, engine::Matrix4x4::identity, 0, engine::Vector3(1, 0, 0));
    EXPECT_EQ(engine::Matrix4x4::identity, poses[0]) << "a detached part takes no offset";
}

TEST_F(DestructibleVoxelPartsTest, BadNeighbourEntriesAreSkippedWithAWarning)
{
    auto* other = engine::GameObject::Create("Other")->AddComponent<voxel_test::TestVoxelMesh>();
    auto* stranger = AddPart("Stranger", AddBone("OtherBone", other->GetTransform()), engine::Vector3::zero);
    // Of the three neighbours one is empty, one belongs to another body and one is real; part 2 is
    // named as a bottom part without being a neighbour. Each of the three bad entries costs one
    // warning.
    parts[0]->SetNeighborPartsList({engine::Ref<DestructibleVoxelParts>(), stranger, parts[1]}, {parts[2]});
    LogCapture log;
    Initialize();
    int warnings = 0;
    for (const auto& message : log.messages) {
        // The condition counts as 1 or 0, so this adds up the warnings that carry the part's
        // hierarchy path.
        warnings +=
            message.type == engine::LogType::Warning && message.text.find("Body/BoneA/Part0") != std::string::npos;
    }
    EXPECT_EQ(3, warnings) << "none, the stranger and the bottom part outside the neighbours";
    // The skipped stranger must not count as a lost neighbour, so its detachment leaves part 0 in
    // place.
    stranger->Destruct(nullptr);
    Run(0.2);
    EXPECT_FALSE(parts[0]->IsDestructed());
    parts[1]->Destruct(nullptr);
    Run(0.2);
    EXPECT_TRUE(parts[0]->IsDestructed()) << "its one real neighbour is gone";
}

TEST_F(DestructibleVoxelPartsTest, AttachedPartsOverlapWithoutTriggerPairsOnceTheSettingsApply)
{
    // The bones ride on kinematic bodies, as a ragdoll's do; parts 4 and 5 overlap across them.
    engine::Physics::IgnoreLayerCollision(voxel_test::kPartsLayerIndex, voxel_test::kPartsLayerIndex, false);
    // Passing false above turns collisions within the parts layer on, so the first half of the
    // test does not depend on settings applied earlier.
    for (Game::DestructibleVoxelBone* bone : {boneA, boneB}) {
        bone->GetGameObject()->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    }
    // Without self colliders the parts would have no collider, and nothing could overlap.
    partsAttributes.UseSelfCollider = true;
    parts[5]->GetTransform()->SetPosition(engine::Vector3(4.5f, 0, 0));
    auto* counter = parts[4]->GetGameObject()->AddComponent<TriggerCounter>();
    Initialize();
    Step(3);
    ASSERT_EQ(1, counter->enters) << "overlapping parts pair up without the settings";

    ASSERT_TRUE(engine::ProjectSettings::LoadAndApply());
    Initialize();
    // Cleared after Initialize so that the enter from the first half is not counted again.
    counter->enters = 0;
    Step(3);
    EXPECT_EQ(0, counter->enters);
    // Layer settings are global, so the collisions switched off by the project settings are turned
    // back on for later tests.
    engine::Physics::IgnoreLayerCollision(voxel_test::kPartsLayerIndex, voxel_test::kPartsLayerIndex, false);
}

} // namespace
