/*
 * Checks how a look-at dummy follows its target: a high multiplier keeps it on the target, a lower
 * one closes part of the gap each frame. Each step runs the frame loop first and then
 * ManualUpdate, so the update works with that frame's delta time.
 */
#include "game/flow/LookAtTargetController.h"

#include <gtest/gtest.h>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneTest.h"
#include "engine/time/FrameLoop.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using Game::LookAtTargetController;

namespace {

// Dummies stepped once a 1/60 s frame, as the fight camera steps them.
class LookAtTargetControllerTest : public scene_test::SceneTest {
protected:
    void RunFrame(LookAtTargetController& dummy)
    {
        ++frame_;
        loop_.RunFrame(1.0 / 60.0, frame_ / 60.0);
        dummy.ManualUpdate();
    }

    static Transform* Point(const char* name, const Vector3& position)
    {
        Transform* transform = GameObject::Create(name)->GetTransform();
        transform->SetPosition(position);
        return transform;
    }

    engine::FrameLoop loop_;

private:
    int frame_ = 0;
};

} // namespace

TEST_F(LookAtTargetControllerTest, SitsOnItsTargetAndOnceReleasedClosesASixthOfTheGapPerFrame)
{
    Transform* gimmick = Point("Gimmick", {3, 1, 0});
    Transform* group = Point("Group", {0, 1, 0});
    // At 1/60 s a frame, 10000 gives a factor of about 167, far above 1, so the dummy lands on the
    // target instead of overshooting.
    LookAtTargetController dummy(gimmick, 10000);
    for (const Vector3& at : {Vector3(3, 1, 0), Vector3(5, 2, 1), Vector3(6, 2, 1)}) {
        gimmick->SetPosition(at);
        RunFrame(dummy);
        EXPECT_TRUE(at.Equals(dummy.SrcTransform()->Position()));
    }

    // 10 / 60 closes a sixth per frame: the gap from (6, 2, 1) to (0, 1, 0) goes from about 6.16
    // to 5.14 in the first.
    dummy.SetTarget(group, 10);
    float gap = Vector3::Distance(dummy.SrcTransform()->Position(), group->Position());
    for (int frame = 0; frame < 5; ++frame) {
        RunFrame(dummy);
        const float now = Vector3::Distance(dummy.SrcTransform()->Position(), group->Position());
        EXPECT_NEAR(gap * 5.0f / 6.0f, now, 1e-4f);
        gap = now;
    }
}

TEST_F(LookAtTargetControllerTest, KeepsItsMultiplierForANegativeOneAndOutlivesItsDummy)
{
    Transform* gimmick = Point("Gimmick", {6, 0, 0});
    // The negative multiplier is ignored and 0.1 stays in force, so a gap of 6 moves the dummy by
    // 6 * 0.1 / 60 = 0.01.
    LookAtTargetController dummy(gimmick, -1);
    RunFrame(dummy);
    EXPECT_FLOAT_EQ(6.0f, dummy.SrcTransform()->Position().x) << "it starts on its target";
    gimmick->SetPosition({12, 0, 0});
    RunFrame(dummy);
    EXPECT_NEAR(6.0f + 6.0f * 0.1f / 60.0f, dummy.SrcTransform()->Position().x, 1e-5f);

    engine::DestroyImmediate(dummy.SrcTransform()->GetGameObject());
    RunFrame(dummy);
    EXPECT_EQ(nullptr, dummy.SrcTransform());
}
