/*
 * Checks the arithmetic between local and world space on one parent and one child. The fixture
 * turns and scales the parent but leaves the child a root, so each test chooses how to attach it.
 * With this parent, local x points to world -z and local z to world x, both doubled by the scale,
 * and the expected numbers follow from that.
 */
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include "MathExpect.h"
#include "SceneTest.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Space;
using engine::Transform;
using engine::Vector3;

namespace {

// A parent at (1, 2, 3), turned 90 degrees about y (so its forward is the world's right),
// scaled by 2.
class TransformTest : public scene_test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        parent_ = GameObject::Create("parent")->GetTransform();
        parent_->SetLocalPosition({1, 2, 3});
        parent_->SetLocalRotation(Quaternion::Euler(0, 90, 0));
        parent_->SetLocalScale({2, 2, 2});
        child_ = GameObject::Create("child")->GetTransform();
        // The child has no parent yet, so this is its local position as well.
        child_->SetPosition({5, 0, 0});
    }
    Transform* parent_ = nullptr;
    Transform* child_ = nullptr;
};

} // namespace

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalOne)
{
    child_->SetParent(parent_);
    EXPECT_TRUE(Near(child_->Position(), {5, 0, 0}));
    // The offset from the parent is (4, -2, -3). Along the parent's axes that is (3, -2, 4), and
    // halving for the scale gives (1.5, -1, 2).
    EXPECT_TRUE(Near(child_->LocalPosition(), {1.5f, -1, 2}));
    EXPECT_TRUE(SameRotation(child_->LocalRotation(), Quaternion::Euler(0, -90, 0)));
    EXPECT_TRUE(SameRotation(child_->Rotation(), Quaternion::identity));
    EXPECT_TRUE(Near(child_->LocalScale(), {0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(Near(child_->LossyScale(), {1, 1, 1}));

    // Detaching keeps the world pose, so the local values are (5, 0, 0), no rotation and scale 1
    // again before the next call carries them over unchanged.
    child_->SetParent(nullptr);
    child_->SetParent(parent_, false);
    EXPECT_TRUE(Near(child_->LocalPosition(), {5, 0, 0}));
    // Local x 5 becomes 10 along world -z, so z is 3 - 10 = -7.
    EXPECT_TRUE(Near(child_->Position(), {1, 2, -7}));
    EXPECT_TRUE(Near(child_->LossyScale(), {2, 2, 2}));
    EXPECT_TRUE(Near(child_->Forward(), Vector3::right));
}

TEST_F(TransformTest, ChildFollowsWhenTheParentMoves)
{
    child_->SetParent(parent_, false);
    (void)child_->Position();
    // The position was read just before this, so a world pose remembered from that read would show
    // up as stale.
    parent_->SetLocalPosition({0, 0, 0});
    EXPECT_TRUE(Near(child_->Position(), {0, 0, -10}));
    parent_->SetLocalRotation(Quaternion::identity);
    EXPECT_TRUE(Near(child_->Position(), {10, 0, 0}));
    child_->SetPosition({1, 1, 1});
    EXPECT_TRUE(Near(child_->LocalPosition(), {0.5f, 0.5f, 0.5f}));
}

TEST_F(TransformTest, PointsDirectionsAndVectorsGoBothWays)
{
    const Vector3 local{1, 0, 0};
    // Points take scale, rotation and position: (1, 0, 0) becomes (0, 0, -2), then (1, 2, 1).
    // Directions only turn, and vectors turn and scale.
    EXPECT_TRUE(Near(parent_->TransformPoint(local), {1, 2, 1}));
    EXPECT_TRUE(Near(parent_->TransformDirection(local), {0, 0, -1}));
    EXPECT_TRUE(Near(parent_->TransformVector(local), {0, 0, -2}));
    EXPECT_TRUE(Near(parent_->InverseTransformPoint({1, 2, 1}), local));
    EXPECT_TRUE(Near(parent_->InverseTransformDirection({0, 0, -1}), local));
    EXPECT_TRUE(Near(parent_->InverseTransformVector({0, 0, -2}), local));
    EXPECT_TRUE(Near((parent_->WorldToLocalMatrix() * parent_->LocalToWorldMatrix()).MultiplyPoint3x4(local),
                     local));
}

TEST_F(TransformTest, TurnsAboutItsOwnOrTheWorldAxesAndLooksAtTargets)
{
    child_->SetParent(parent_);
    child_->Rotate({90, 0, 0}, Space::Self);
    EXPECT_TRUE(Near(child_->Forward(), Vector3::down));
    child_->SetRotation(Quaternion::identity);
    child_->Rotate(Vector3::up, 90, Space::World);
    EXPECT_TRUE(Near(child_->Forward(), Vector3::right));
    // Without a Space argument the turn is about the child's own x axis. About the world's x axis,
    // a forward that already points right would not move.
    child_->Rotate(Vector3::right, 90);
    EXPECT_TRUE(Near(child_->Forward(), Vector3::down));
    EXPECT_TRUE(Near(child_->Up(), Vector3::right));

    // The target is straight ahead of the child at (5, 0, 0), so this also brings up back to the
    // world's up.
    child_->LookAt(Vector3{5, 0, 10});
    EXPECT_TRUE(Near(child_->Forward(), Vector3::forward));
    EXPECT_TRUE(Near(child_->Up(), Vector3::up));
    child_->SetUp(Vector3::right);
    EXPECT_TRUE(Near(child_->Up(), Vector3::right));
    child_->SetForward(Vector3::back);
    EXPECT_TRUE(Near(child_->Forward(), Vector3::back));
    EXPECT_TRUE(Near(child_->Right(), Vector3::left));
}
