/*
 * Steps a single body at 60 frames per second and checks how it rises, bounces and comes to rest
 * on a floor height. A step runs the frame loop first and then updates the body by hand, so the
 * update works with the new frame's time. Floor, position and gravity are set before Initialize
 * launches the body.
 */
#include "game/behaviours/PseudoPhysicsObject.h"

#include <gtest/gtest.h>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneTest.h"
#include "engine/time/FrameLoop.h"

using engine::GameObject;
using engine::Vector3;
using Utilities::PseudoPhysicsObject;
using Utilities::PseudoPhysicsParameters;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class PseudoPhysicsObjectTest : public scene_test::SceneTest {
protected:
    void Step()
    {
        ++frame_;
        // The time comes from the frame count instead of a running sum, so rounding errors don't
        // pile up.
        loop_.RunFrame(kFrame, kFrame * frame_);
        body_->ManualUpdate();
    }

    // Straight down at speed 1 from just above the floor, without gravity.
    void DropAtSpeedOne(float floor)
    {
        engine::FieldList(*body_).Get<float>("_gravity") = 0;
        body_->SetGroundHeight(floor);
        // One frame at speed 1 covers about 0.0167, more than this gap of 0.01, so the first step
        // already reaches the floor.
        body_->GetTransform()->SetPosition({0, floor + 0.01f, 0});
        body_->Initialize(Vector3{0, -1, 0});
    }

    float Y() const { return body_->GetTransform()->Position().y; }

    engine::FrameLoop loop_;
    // Created while the fixture is constructed, before SetUp runs.
    PseudoPhysicsObject* body_ = GameObject::Create("Part")->AddComponent<PseudoPhysicsObject>();

private:
    int frame_ = 0;
};

TEST_F(PseudoPhysicsObjectTest, FirstStepFromTheFloorRisesBecauseTheFloorTestFollowsTheMove)
{
    body_->Initialize(PseudoPhysicsParameters{});
    Step();
    EXPECT_GT(Y(), 0.0f);
    EXPECT_TRUE(body_->IsMoving());
    // The launch speed is 5 upwards, and one frame of gravity takes off 9.8 / 60, about 0.163.
    EXPECT_NEAR(5 - 9.8f * kFrame, body_->Velocity().y, 1e-5f);
}

TEST_F(PseudoPhysicsObjectTest, BouncesBackAtTheDampedSpeedOnTheFloorHeight)
{
    DropAtSpeedOne(0.25f);
    // Contact at speed 1 would count as rest under the component's own threshold of 5; with 0.1
    // the body rebounds at 0.8 of its speed.
    body_->SetStopThreshold(0.1f);
    Step();
    EXPECT_EQ(0.25f, Y());
    EXPECT_TRUE(body_->IsMoving());
    EXPECT_FLOAT_EQ(0.8f, body_->Velocity().y);
}

TEST_F(PseudoPhysicsObjectTest, RestsExactlyOnTheFloorBelowTheThresholdAndNeverMovesAgain)
{
    // The component's own threshold of 5 stops the slow contact.
    DropAtSpeedOne(0.5f);
    Step();
    EXPECT_FALSE(body_->IsMoving());
    EXPECT_EQ(Vector3::zero, body_->Velocity());
    EXPECT_EQ(0.5f, Y());
    const engine::Quaternion rotation = body_->GetTransform()->Rotation();

    // A fresh launch must not wake a resting body: height, x and rotation stay the same over two
    // steps.
    body_->Initialize(Vector3{3, 7, 0});
    Step();
    Step();
    EXPECT_EQ(0.5f, Y());
    EXPECT_EQ(0.0f, body_->GetTransform()->Position().x);
    EXPECT_EQ(rotation, body_->GetTransform()->Rotation());
}

TEST_F(PseudoPhysicsObjectTest, AirborneBodyNeverStopsWhateverItsSpeed)
{
    body_->GetTransform()->SetPosition({0, 100, 0});
    // Far below the stop threshold in speed, but 100 above the floor, so only contact can bring
    // the body to rest.
    body_->Initialize(Vector3::zero);
    Step();
    EXPECT_TRUE(body_->IsMoving());
}

} // namespace
