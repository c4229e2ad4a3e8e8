/*
 * Checks the bounding sphere a TargetGroup computes from its members, and that a FramingTransposer
 * uses it to keep the group in view. The first part runs a table of member lists against
 * hand-worked spheres. The second projects sphere points through the real camera and measures how
 * much of the view they fill, before and after the targets move.
 */
#include "engine/camera/TargetGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/camera/FramingTransposer.h"
#include "engine/core/Destroy.h"
#include "RigTest.h"

namespace engine::test {
namespace {

struct Member {
    Vector3 position;
    float weight;
    float radius;
    // Destroyed after being listed, so the group keeps an entry whose target is gone.
    bool destroyed = false;
};

struct SphereCase {
    const char* name;
    std::vector<Member> members;
    Vector3 centre;
    float radius;
};

// Differs from the centre of every table row that has a usable member, so the test can tell an
// empty group by its centre.
const Vector3 kGroupPosition{7, 1, 0};

// The centre is the weighted mean of the positions, and the radius is the largest distance from it
// plus the member's own radius, with negative radii taken as 0. With weights 1 and 3 at x = 0 and
// x = 4 the centre is 12 / 4 = 3, and the radius is the larger of 3 + 1 and 1 + 0, so 4.
const SphereCase kSphereCases[] = {
    {"TwoEqualTargets", {{{-2, 0, 0}, 1, 0.5f}, {{2, 0, 0}, 1, 0.5f}}, {0, 0, 0}, 2.5f},
    {"WeightPullsTheCentre", {{{0, 0, 0}, 1, 1}, {{4, 0, 0}, 3, 0}}, {3, 0, 0}, 4.0f},
    {"WidestTargetSetsTheRadius", {{{0, 0, 0}, 1, 6}, {{0, 4, 0}, 1, 0}}, {0, 2, 0}, 8.0f},
    {"NegativeRadiusCountsAsNone", {{{0, 0, 0}, 1, -3}, {{0, 0, 2}, 1, 0}}, {0, 0, 1}, 1.0f},
    {"WeightlessAndDestroyedTargetsAreLeftOut",
     {{{1, 1, 1}, 1, 0}, {{10, 0, 0}, 0, 5}, {{-10, 0, 0}, 2, 5, true}},
     {1, 1, 1},
     0.0f},
    {"EmptyGroupIsAPointWhereTheGroupIs", {{{3, 3, 3}, 0, 1}}, kGroupPosition, 0.0f},
};

class TargetGroupSphere : public RigTest, public testing::WithParamInterface<SphereCase> {};

TEST_P(TargetGroupSphere, CentresOnTheWeightedTargetsAndHoldsEachOnesRadius)
{
    const SphereCase& c = GetParam();
    GameObject* object = GameObject::Create("Group");
    object->GetTransform()->SetPosition(kGroupPosition);
    TargetGroup* group = object->AddComponent<TargetGroup>();
    for (const Member& member : c.members) {
        Transform* target = AddTarget("Target", member.position);
        group->m_Targets.push_back({target, member.weight, member.radius});
        if (member.destroyed) {
            DestroyImmediate(target->GetGameObject());
        }
    }

    // Read before any frame has run, so the sphere must be worked out on request. SphereOf is also
    // called while the transform is still at its old place, which shows that it asks the group and
    // does not just return the transform's position.
    const BoundingSphere sphere = group->Sphere();
    EXPECT_TRUE(Near(sphere.position, c.centre));
    EXPECT_NEAR(c.radius, sphere.radius, 1e-5f);
    EXPECT_EQ(c.centre == kGroupPosition, group->IsEmpty());
    EXPECT_TRUE(Near(TargetGroup::SphereOf(*object->GetTransform()).position, c.centre));

    RunFrames(1);
    EXPECT_TRUE(Near(object->GetTransform()->Position(), c.centre)) << "the group's transform follows its centre";
}

INSTANTIATE_TEST_SUITE_P(Table, TargetGroupSphere, testing::ValuesIn(kSphereCases),
                         [](const auto& info) { return std::string(info.param.name); });

class TargetGroupFraming : public RigTest {
protected:
    // How far from the middle of the view the sphere's silhouette reaches, as a share of the
    // view's narrower side, from points sampled over its surface.
    float FramedShare(const BoundingSphere& sphere) const
    {
        float reach = 0.0f;
        for (int latitude = -90; latitude <= 90; latitude += 2) {
            for (int longitude = 0; longitude < 360; longitude += 2) {
                // Pitch and yaw in steps of two degrees turn the forward vector through the whole
                // sphere. Points on its far side do no harm, since they project inside the
                // outline.
                const Vector3 direction = Quaternion::Euler(static_cast<float>(latitude),
                                                            static_cast<float>(longitude), 0) * Vector3::forward;
                const Vector3 seen = RealCamera()->WorldToViewportPoint(sphere.position + direction * sphere.radius);
                reach = std::max({reach, std::fabs(seen.x - 0.5f), std::fabs(seen.y - 0.5f)});
            }
        }
        // The view's middle is at 0.5, so a reach of 0.5 touches the edge and gives a share of 1.
        return 2.0f * reach;
    }
};

TEST_F(TargetGroupFraming, FramingTransposerKeepsTwoTargetsInFrameAsTheyMove)
{
    AddBrain();
    Transform* left = AddTarget("Left", {-2, 1, 5});
    Transform* right = AddTarget("Right", {2, 1, 5});
    GameObject* groupObject = GameObject::Create("Group");
    TargetGroup* group = groupObject->AddComponent<TargetGroup>();
    group->m_Targets = {{left, 1, 0.5f}, {right, 1, 0.5f}};
    VirtualCamera* vcam = AddVirtualCamera("Framing", {0, 0, 0}, 10, Quaternion::Euler(20, 30, 0));
    vcam->Follow = groupObject->GetTransform();
    vcam->GetGameObject()->AddComponent<FramingTransposer>();

    const auto expectFramed = [&] {
        const BoundingSphere sphere = group->Sphere();
        // No framing size is set in this test, so 0.8 is the share expected from the component's
        // default. The tolerance leaves room for an outline that falls between two sampled points.
        EXPECT_NEAR(0.8f, FramedShare(sphere), 2e-3f);
        const Vector3 centre = RealCamera()->WorldToViewportPoint(sphere.position);
        EXPECT_NEAR(0.5f, centre.x, 1e-4f);
        EXPECT_NEAR(0.5f, centre.y, 1e-4f);
        // A member's sphere lies inside the group's, so it may fill less of the view but never
        // more.
        for (const TargetGroup::Target& each : group->m_Targets) {
            EXPECT_LT(FramedShare({each.target->Position(), each.radius}), 0.8f + 2e-3f);
        }
    };
    RunFrames(1);
    expectFramed();
    // The framing moves the camera without turning it, so the rotation it was placed with remains.
    EXPECT_TRUE(SameRotation(Shown()->Rotation(), Quaternion::Euler(20, 30, 0)));

    const float distanceBefore = Vector3::Distance(Shown()->Position(), group->Sphere().position);
    left->SetPosition({-6, 3, 9});
    right->SetPosition({5, 0, 7});
    // Three seconds give the damped movement time to settle. The targets are now about 11.6 apart
    // instead of 4, so the group's radius grows from 2.5 to about 6.3 and the camera has to back
    // away.
    RunFrames(64 * 3);
    expectFramed();
    EXPECT_GT(Vector3::Distance(Shown()->Position(), group->Sphere().position), distanceBefore);
}

} // namespace
} // namespace engine::test
