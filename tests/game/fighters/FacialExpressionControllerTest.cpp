/*
 * Drives a head's plane and mesh faces through damage, death and debug switches, and checks both
 * the recorded expression type and the texture or mesh actually shown. A test initializes a face,
 * changes its expression, then calls Frame so that the return timer or the broken head can take
 * effect. Type and look are checked apart because they can differ, as when a type has no entry.
 */
#include <gtest/gtest.h>

#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/utilities/LogCapture.h"
#include "game/voxel/HeadFixture.h"

namespace {

class FacialExpressionControllerTest : public head_test::HeadTest {
protected:
    engine::FrameLoop loop;
    double realTime = 0.0;

    void SetUp() override
    {
        HeadTest::SetUp();
        // A quarter second is exact in binary, so four frames add up to exactly 1 s. The maximum
        // step of 1 s leaves such a frame uncut.
        engine::Time::SetFixedStep(0.25f);
        engine::Time::SetMaximumFrameStep(1.0f);
        head->Initialize(false, false);
    }

    // One frame of 0.25 s (one physics step), then the faces' frame step.
    void Frame()
    {
        realTime += 0.25;
        loop.RunFrame(0.25, realTime);
        planeFace->ManualUpdate();
        meshFace->ManualUpdate();
    }
};

// The second hit comes at 0.5 s. A restarted timer would run until 1.5 s, so Default at 1 s shows
// that the first hit set the time.
TEST_F(FacialExpressionControllerTest, DamagedReturnsToDefaultOneDurationAfterTheFirstHit)
{
    Frame();
    head->InitializeFacial(Game::DestructibleVoxelProxyBlockHead::FacialMode::Plane, true);
    planeFace->ChangeDamagedFacialExpression();
    EXPECT_EQ(Types::Damaged, planeFace->CurrentFacialExpressionType());
    EXPECT_EQ(PlaneTexture(Types::Damaged), PlaneLook());
    EXPECT_EQ(faceMaterial->GetTexture("_BaseMap"), templateLook) << "the swap is on the renderer's own copy";
    Frame();
    Frame();
    planeFace->ChangeDamagedFacialExpression();  // a second hit does not restart the timer
    Frame();
    EXPECT_EQ(Types::Damaged, planeFace->CurrentFacialExpressionType()) << "0.75 s after";
    Frame();
    EXPECT_EQ(Types::Default, planeFace->CurrentFacialExpressionType()) << "1 s after";
    EXPECT_EQ(PlaneTexture(Types::Default), PlaneLook());
}

TEST_F(FacialExpressionControllerTest, DisabledChangesLeaveTheFaceAndStartNoTimer)
{
    planeFace->Initialize(false);
    planeFace->ChangeDamagedFacialExpression();
    EXPECT_EQ(Types::Default, planeFace->CurrentFacialExpressionType());
    EXPECT_EQ(templateLook, PlaneLook());
    // Changes are allowed again before the wait, so a timer started by the refused hit would show.
    // Eight frames make 2 s, well past the 1 s return.
    planeFace->SetEnabledChangeFacialExpression(true);
    for (int frame = 0; frame < 8; ++frame) {
        Frame();
    }
    EXPECT_EQ(templateLook, PlaneLook()) << "no return timer ran";
}

TEST_F(FacialExpressionControllerTest, DeadIsFinalAndABrokenOffHeadTurnsTheFaceDead)
{
    planeFace->Initialize(true);
    meshFace->Initialize(true);
    planeFace->ChangeDeadFacialExpression();
    planeFace->ChangeDamagedFacialExpression();
    planeFace->ChangeDefaultFacialExpression();
    EXPECT_EQ(Types::Dead, planeFace->CurrentFacialExpressionType());
    EXPECT_EQ(PlaneTexture(Types::Dead), PlaneLook());
    planeFace->DebugChangeNextFacialExpression();
    EXPECT_EQ(PlaneTexture(Types::Default), PlaneLook()) << "the debug switch wraps past every rule";

    meshFace->ChangeDamagedFacialExpression();
    // This face was last set to Damaged, so Dead can only come from the broken head and not from
    // an earlier call.
    head->Break(nullptr, nullptr);
    Frame();
    EXPECT_EQ(Types::Dead, meshFace->CurrentFacialExpressionType());
}

TEST_F(FacialExpressionControllerTest, TypeWithoutAnEntryLogsAndKeepsTheLookButIsRecorded)
{
    const std::shared_ptr<engine::Mesh> templateMesh = meshFilter->SharedMesh();
    meshFace->Initialize(true);
    LogCapture log;
    meshFace->ChangeDeadFacialExpression();
    EXPECT_EQ(Types::Dead, meshFace->CurrentFacialExpressionType());
    EXPECT_EQ(templateMesh, meshFilter->SharedMesh());
    EXPECT_EQ((std::vector<LogCapture::Message>{{engine::LogType::Warning, "invalid facial type."}}), log.messages);

    meshFace->DebugChangeNextFacialExpression();
    EXPECT_EQ(meshes[0], meshFilter->SharedMesh()) << "the mesh face swaps in the entry's mesh";
}

} // namespace
