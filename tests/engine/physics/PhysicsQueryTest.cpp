/*
 * Casts rays and spheres and tests overlap volumes against boxes placed along the z axis, checking
 * which colliders come back, in what order and at what distance. The fixture builds the same row
 * of boxes before each test, spaced so that a layer mask, trigger setting or reach decides by
 * itself which of them is found. Results are compared through object names, so an expected string
 * such as "TA" fixes both the set and its order. The last test adds a body with a child collider
 * well off that axis and checks which object a hit names.
 */
#include <array>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathExpect.h"
#include "engine/core/SceneTest.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// Along +z from the origin: a trigger at 3 (layer 0), box A at 5 (layer 8), box B at 10 (layer 9).
class PhysicsQueries : public scene_test::SceneTest {
protected:
    // The base setup runs first, so the boxes are made in the scene it prepares. The boxes do not
    // overlap: with faces half a unit from their centres they span 2.5 to 3.5, 4.5 to 5.5 and 9.5
    // to 10.5 on z, and the distances expected below rest on these numbers.
    void SetUp() override
    {
        SceneTest::SetUp();
        Place("T", {0, 0, 3}, 0)->SetIsTrigger(true);
        Place("A", {0, 0, 5}, 8);
        Place("B", {0, 0, 10}, 9);
    }

    // Position and layer are set before the collider is added, so it starts out where the queries
    // expect it. The collider is returned so that the caller can go on to make it a trigger.
    static Collider* Place(const std::string& name, const Vector3& position, int layer)
    {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetPosition(position);
        object->SetLayer(layer);
        return object->AddComponent<BoxCollider>();
    }

    // Joins the names in the order the query returned them and gives an empty string when nothing
    // was found.
    static std::string Names(const std::vector<Collider*>& colliders)
    {
        std::string names;
        for (Collider* collider : colliders) {
            names += collider->Name();
        }
        return names;
    }
};

// A mask has one bit per layer, so layer 8 is admitted by 1 << 8 = 256. Both masks leave out the
// trigger, which sits on layer 0.
constexpr std::uint32_t kLayerA = 1u << 8;
constexpr std::uint32_t kLayerB = 1u << 9;

} // namespace

TEST_F(PhysicsQueries, RaycastTakesTheNearestAdmittedCollider)
{
    // Distances run to the near face: T at 3 is met at 3 - 0.5 = 2.5. Ignoring triggers moves the
    // hit on to A at 4.5, and admitting layer 9 alone moves it to B at 9.5.
    struct Case {
        std::uint32_t mask;
        QueryTriggerInteraction triggers;
        const char* expected;
        float distance;
    } cases[] = {
        {Physics::AllLayers, QueryTriggerInteraction::UseGlobal, "T", 2.5f},
        {Physics::AllLayers, QueryTriggerInteraction::Ignore, "A", 4.5f},
        {kLayerB, QueryTriggerInteraction::Collide, "B", 9.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit, Physics::Infinity, c.mask, c.triggers));
        EXPECT_EQ(hit.collider->Name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        // The ray starts at the origin and runs along +z, so the z of the hit point equals the
        // distance.
        EXPECT_TRUE(Near(hit.point, {0, 0, c.distance}, 1e-4f));
        EXPECT_TRUE(Near(hit.normal, Vector3::back, 1e-4f));
    }
    // A reach of 2 ends before T's near face at 2.5, and nothing in the scene is on layer 3, so
    // both casts come back empty.
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward, 2.0f));
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward, Physics::Infinity, 1u << 3));
}

TEST_F(PhysicsQueries, RaycastAllListsHitsNearestFirstAndNonAllocKeepsWhatFits)
{
    std::vector<std::string> names;
    for (const RaycastHit& hit : Physics::RaycastAll(Vector3::zero, Vector3::forward)) {
        names.push_back(hit.collider->Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"T", "A", "B"}));
    EXPECT_EQ(Physics::RaycastAll(Vector3::zero, Vector3::forward, Physics::Infinity, kLayerA | kLayerB).size(), 2u);

    // Three colliders lie on the ray but two slots are given. The count returned is the number
    // written, and B, the farthest, is the one left out.
    std::array<RaycastHit, 2> buffer;
    ASSERT_EQ(Physics::RaycastNonAlloc(Vector3::zero, Vector3::forward, buffer), 2);
    EXPECT_EQ(buffer[0].collider->Name(), "T");
    EXPECT_EQ(buffer[1].collider->Name(), "A");
}

TEST_F(PhysicsQueries, OverlapsSplitByLayerAndFindTriggersUnlessAsked)
{
    // The sphere covers z from 2 to 6, which takes in T and A and stops well short of B at 9.5.
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 4}, 2)), "TA");
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 4}, 2, kLayerA)), "A");
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 4}, 2, Physics::AllLayers, QueryTriggerInteraction::Ignore)), "A");
    // The second argument is half the box's size: 7.5 plus or minus 3 spans 4.5 to 10.5, which
    // reaches A and B but not T, which ends at 3.5.
    EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 7.5f}, {0.1f, 0.1f, 3})), "AB");
    EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 7.5f}, {0.1f, 0.1f, 3}, Quaternion::identity, kLayerB)), "B");
    // Turned a quarter about y, the long box lies across the z axis and reaches nothing.
    EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 7.5f}, {0.1f, 0.1f, 3}, Quaternion::Euler(0, 90, 0))), "");
}

TEST_F(PhysicsQueries, OverlapNonAllocKeepsWhatFitsAndItsResultsOutliveTheirColliders)
{
    std::array<Ref<Collider>, 3> found;
    // Two colliders overlap this sphere, but the span is cut to one slot, so one is written and
    // counted.
    ASSERT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 4}, 2, std::span(found).first(1)), 1);
    EXPECT_EQ(found[0]->Name(), "T");
    // The box spans z from 2.3 to 10.7 and so takes in all three. The same array is then filled
    // with two results and with three again, so the last call must replace what the earlier ones
    // left in it.
    ASSERT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 6.5f}, {0.1f, 0.1f, 4.2f}, found), 3);
    ASSERT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 6.5f}, {0.1f, 0.1f, 4.2f}, found, Quaternion::identity,
                                          kLayerA | kLayerB),
              2);
    ASSERT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 6.5f}, {0.1f, 0.1f, 4.2f}, found), 3);

    // Whoever handles the first one destroys the next; the walk then reads it as gone.
    std::string walked;
    for (const Ref<Collider>& collider : found) {
        // Get is asked anew for each element, since handling T destroys A while the walk is still
        // under way. A's slot then yields null and is skipped, which leaves "TB".
        if (Collider* live = collider.Get()) {
            walked += live->Name();
            if (live->Name() == "T") {
                DestroyImmediate(GameObject::Find("A"));
            }
        }
    }
    EXPECT_EQ(walked, "TB");
    // A reference to a destroyed collider still counts as set but no longer as alive, which tells
    // it apart from a slot that was never filled.
    EXPECT_TRUE(found[1].IsSet());
    EXPECT_FALSE(found[1].IsAlive());
}

TEST_F(PhysicsQueries, SphereCastHitsWhatARayWouldPassBy)
{
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0.8f, 0, 0}, Vector3::forward, hit));
    // The ray at x = 0.8 passes 0.3 beside boxes that end at x = 0.5, while a sphere of radius 0.5
    // catches their edge. It touches when its centre is sqrt(0.25 - 0.09) = 0.4 before the face at
    // 4.5, so the distance is about 4.1. The mask keeps the trigger, which would be met earlier,
    // out of the result.
    ASSERT_TRUE(Physics::SphereCast({0.8f, 0, 0}, 0.5f, Vector3::forward, hit, Physics::Infinity, kLayerA));
    EXPECT_EQ(hit.collider->Name(), "A");
    EXPECT_GT(hit.distance, 4.0f);
    EXPECT_LT(hit.distance, 4.5f);
}

TEST_F(PhysicsQueries, HitsOnAChildColliderNameItAndItsBody)
{
    GameObject* root = GameObject::Create("Body");
    root->GetTransform()->SetPosition({5, 0, 0});
    auto* body = root->AddComponent<Rigidbody>();
    root->AddComponent<SphereCollider>();
    GameObject* arm = GameObject::Create("Arm", root->GetTransform());
    arm->GetTransform()->SetLocalPosition({0, 2, 0});
    arm->AddComponent<BoxCollider>();
    RaycastHit hit;
    // The arm sits at (5, 2, 0) in the world, so this ray meets its box and passes over the sphere
    // on the root. The hit names the arm's collider, but its rigidbody and transform are those of
    // the root that carries the body.
    ASSERT_TRUE(Physics::Raycast({5, 2, -5}, Vector3::forward, hit));
    EXPECT_EQ(hit.collider.Get(), arm->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody.Get(), body);
    EXPECT_EQ(hit.transform.Get(), root->GetTransform());
    ASSERT_TRUE(Physics::Raycast({5, 0, -5}, Vector3::forward, hit));
    EXPECT_EQ(hit.collider.Get(), root->GetComponent<SphereCollider>());
}
