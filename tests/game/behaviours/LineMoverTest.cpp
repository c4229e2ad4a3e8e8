/*
 * Moves a point along a line in physics steps and checks the distance, position and arrival at
 * each stage. The line's points live in the view's controller, which the mover reads and extends.
 * In each physics step the follower advances the mover and passes its point to a kinematic body,
 * which the simulation hook then moves. A test sets the curve first, then the line, and calls
 * StartMove before running frames.
 */
#include "game/behaviours/LineMover.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "game/behaviours/LineView.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/FieldList.h"
#include "engine/core/MathExpect.h"
#include "engine/core/ProgrammingError.h"
#include "engine/core/SceneTest.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

using behaviours_test::LineView;
using engine::GameObject;
using engine::Vector3;
using Game::LineMover;

namespace {

// One frame is one physics step. At the full speed of 0.65 it covers 0.65 * 0.02 = 0.013 units,
// the step length used in many checks below.
constexpr double kFrame = 0.02;

// Steps the mover every physics step and moves a kinematic body to its point, as a fighter
// does; notes each step's length.
class Follower : public engine::Behaviour {
public:
    LineMover* mover = nullptr;
    engine::Rigidbody* body = nullptr;
    std::vector<float> steps;
    std::vector<float> times;

protected:
    void FixedUpdate() override
    {
        // Nothing is noted while the mover rests, so steps[0] is the first step of the move.
        if (!mover->IsMoving()) {
            return;
        }
        mover->ManualFixedUpdate();
        steps.push_back(mover->CurrentDeltaMoveDistance());
        times.push_back(engine::Time::PhysicsTime());
        // A kinematic body takes up this target during the simulation, so the body is at the
        // mover's point by the end of the same frame.
        body->MovePosition(mover->CurrentMovedPosition());
    }
};

class LineMoverTest : public scene_test::SceneTest {
protected:
    LineMoverTest()
    {
        GameObject* ball = GameObject::Create("Ball");
        ball->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
        body = ball->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        mover = view.root->AddComponent<LineMover>();
        // The controller must be set before SetCurve, which initializes the mover.
        mover->SetLineRendererController(view.controller);
        SetCurve(engine::AnimationCurve::Constant(0, 1, 1));
        follower = ball->AddComponent<Follower>();
        follower->mover = mover;
        follower->body = body;
        // Lets each step of the loop advance the physics scene, without which the body would not
        // follow.
        loop.SimulationHook().Subscribe([](float step) { engine::PhysicsScene::Default().Simulate(step); });
    }

    // Writes the curve into the mover's field before calling Initialize. Calling this again
    // replaces the setup made in the constructor.
    void SetCurve(engine::AnimationCurve curve, const LineMover::Args& args = {})
    {
        engine::FieldList(*mover).Get<engine::AnimationCurve>("_gainDeltaMoveDistanceCurve") = std::move(curve);
        mover->Initialize(&args);
    }

    // The points are taken as they are, without the resampling of AddPosition, so a test can use
    // segments shorter than the spacing.
    void SetLine(const std::vector<Vector3>& points) { view.controller->SetPositions(points); }

    // Runs frames of one physics step each until the mover arrives (or the limit).
    int RunUntilArrived(int limit = 2000)
    {
        int frames = 0;
        while (!mover->IsArrived() && frames < limit) {
            ++frames;
            RunFrames(1);
        }
        // A result equal to the limit can mean that the mover did not arrive.
        return frames;
    }

    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            ++frame_;
            // The time is computed from the frame count and not summed up, so rounding errors do
            // not build up.
            loop.RunFrame(kFrame, kFrame * frame_);
        }
    }

    engine::FrameLoop loop;
    LineView view{false};
    LineMover* mover = nullptr;
    engine::Rigidbody* body = nullptr;
    Follower* follower = nullptr;

private:
    int frame_ = 0;
};

} // namespace

TEST_F(LineMoverTest, OnePointLineCannotStart)
{
    // The point is stored, but HasPosition stays false because a move needs at least one segment.
    mover->AddPosition({1, 2, 3});
    EXPECT_FALSE(mover->HasPosition());
    mover->StartMove(0);
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_EQ(Vector3::zero, mover->StartToEndDirection());
    Vector3 dir{9, 9, 9};
    EXPECT_FALSE(mover->GetAccEndDirection(3, dir));
    // The failed call still writes its output, replacing the 9s with zero.
    EXPECT_EQ(Vector3::zero, dir);
}

TEST_F(LineMoverTest, FlatCurveMovesTheMaximumTimesTheStepAlongTheFirstSegment)
{
    SetLine({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    mover->StartMove(0);
    RunFrames(1);
    EXPECT_FLOAT_EQ(0.013f, mover->CurrentDeltaMoveDistance());
    EXPECT_TRUE(Near(mover->CurrentMovedPosition(), {0.013f, 0, 0}));
    EXPECT_TRUE(Near(mover->CurrentMovedDirection(), {1, 0, 0}));
    EXPECT_TRUE(Near(body->Position(), {0.013f, 0, 0}));

    mover->SetDeltaMoveDistanceMultiplier(2);
    RunFrames(1);
    EXPECT_FLOAT_EQ(0.026f, mover->CurrentDeltaMoveDistance());
}

TEST_F(LineMoverTest, RampGrowsTheStepOverHalfASecondThenHolds)
{
    SetCurve(engine::AnimationCurve::Linear(0, 0, 1, 1));
    // Long enough that the move cannot end early: 40 steps of at most 0.013 cover about half a
    // unit.
    SetLine({{0, 0, 0}, {100, 0, 0}});
    const float start = engine::Time::PhysicsTime();
    mover->StartMove(0);
    RunFrames(40);
    ASSERT_EQ(40u, follower->steps.size());
    for (std::size_t i = 0; i < follower->steps.size(); ++i) {
        const float t = std::clamp((follower->times[i] - start) / 0.5f, 0.0f, 1.0f);
        // Speed goes from 0.1 to 0.65 in half a second. After 0.1 s, for example, the step is (0.1
        // + 0.55 * 0.2) * 0.02 = 0.0042. The 40 steps last 0.8 s, so the final ones hold the
        // maximum.
        EXPECT_NEAR((0.1f + 0.55f * t) * 0.02f, follower->steps[i], 1e-6f) << "step " << i;
    }
    EXPECT_FLOAT_EQ(0.013f, follower->steps.back());
    EXPECT_LT(follower->steps.front(), 0.0025f);
}

TEST_F(LineMoverTest, GravityModeSlowsOnARiseToTheMinimumAndRecoversByHalvesOnTheLevel)
{
    LineMover::Args args;
    args.GravityCoefficientEnabled = true;
    SetCurve(engine::AnimationCurve::Constant(0, 1, 1), args);
    // A unit direction times 6. The first 11 steps cover 3.85 units and the rest go at 0.1, so the
    // rise lasts over 30 steps, enough for the coefficient to reach -1 at 0.05 a step.
    const Vector3 rise = Vector3(std::sqrt(0.75f), 0.5f, 0) * 6.0f;
    mover->AddPosition({0, 0, 0});
    mover->AddPosition(rise);
    mover->AddPosition(rise + Vector3(12, 0, 0));
    // One start point, 6 along the rise and 12 on the level, at a spacing of one unit.
    ASSERT_EQ(19, mover->PositionCount());
    mover->StartMove(0);
    RunUntilArrived();
    const std::vector<float>& steps = follower->steps;
    for (int k = 1; k <= 11; ++k) {
        // In this mode the step is a whole distance, not scaled by 0.02: 0.6 at first, then 0.05
        // less each time, down to 0.1 at the eleventh.
        EXPECT_NEAR(0.65f - 0.05f * k, steps[static_cast<std::size_t>(k - 1)], 1e-5f) << "rising step " << k;
    }
    EXPECT_FLOAT_EQ(0.1f, steps[11]);
    // The first step on the level, after the coefficient reached its clamp of -1: halved each step.
    const auto level = std::find_if(steps.begin() + 11, steps.end(), [](float s) { return s > 0.1f + 1e-6f; });
    ASSERT_NE(steps.end(), level);
    EXPECT_NEAR(0.65f - 0.5f, level[0], 1e-5f);
    EXPECT_NEAR(0.65f - 0.25f, level[1], 1e-5f);
    EXPECT_NEAR(0.65f - 0.125f, level[2], 1e-5f);
    EXPECT_TRUE(Near(body->Position(), mover->LastPosition()));
}

TEST_F(LineMoverTest, AStepCrossesShortSegmentsAndTheEndIsReachedOneStepLate)
{
    SetLine({{0, 0, 0}, {0.005f, 0, 0}, {0.01f, 0, 0}, {1, 0, 0}});
    mover->StartMove(0);
    RunFrames(1);
    // The first step of 0.013 passes the points at 0.005 and 0.01 and ends in the segment that
    // starts at index 2.
    EXPECT_EQ(2, mover->CurrentMovePositionIndex());
    EXPECT_TRUE(Near(mover->CurrentMovedPosition(), {0.013f, 0, 0}));

    SetLine({{0, 0, 0}, {0.02f, 0, 0}});
    mover->StartMove(0);
    // The second step would reach 0.026 on a line of 0.02, so the point waits at 0.013. The third
    // step puts it on the end.
    RunFrames(2);
    EXPECT_TRUE(mover->IsMoving()) << "the step past the end leaves the point where it was";
    EXPECT_FALSE(mover->IsArrived());
    EXPECT_TRUE(Near(mover->CurrentMovedPosition(), {0.013f, 0, 0}));
    RunFrames(1);
    EXPECT_TRUE(mover->IsArrived());
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_TRUE(Near(mover->CurrentMovedPosition(), {0.02f, 0, 0}));
    EXPECT_EQ(1.0f, mover->CurrentMovedRate());
}

TEST_F(LineMoverTest, ZeroLengthLastSegmentStillArrives)
{
    SetLine({{0, 0, 0}, {0.01f, 0, 0}, {0.01f, 0, 0}});
    mover->StartMove(0);
    // The small limit ends the loop early if the mover gets stuck, and the result of 10 then fails
    // the check.
    EXPECT_LE(RunUntilArrived(10), 3);
    EXPECT_TRUE(Near(body->Position(), {0.01f, 0, 0}));
}

TEST_F(LineMoverTest, LineChangedDuringAMoveIsAProgrammingError)
{
    SetLine({{0, 0, 0}, {0.01f, 0, 0}});
    mover->StartMove(0);
    SetLine({{0, 0, 0}, {0.01f, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    // Called directly and not through the frame loop, so the exception is caught right where it is
    // thrown.
    EXPECT_THROW(mover->ManualFixedUpdate(), engine::ProgrammingError);
}

TEST_F(LineMoverTest, PointLimitIsTestedBeforeEachAdd)
{
    std::vector<Vector3> line;
    for (int i = 0; i < 199; ++i) {
        line.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
    }
    SetLine(line);
    // 199 points are still below the limit, so the whole add goes through: 199, 200 and 201 make
    // 202 points. The limit is not tested again for each resampled point, but the next add is
    // refused altogether.
    mover->AddPosition({201.5f, 0, 0});
    EXPECT_EQ(202, mover->PositionCount());
    EXPECT_EQ(3, view.controller->LastAddedPositionCount());
    EXPECT_EQ(1.0f, mover->PositionCountRate());
    mover->AddPosition({210, 0, 0});
    EXPECT_EQ(202, mover->PositionCount());
    EXPECT_EQ(0, view.controller->LastAddedPositionCount());
}

TEST_F(LineMoverTest, DirectionsOfTheLineEnds)
{
    SetLine({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    Vector3 dir;
    EXPECT_TRUE(mover->GetAccEndDirection(3, dir));
    EXPECT_TRUE(Near(dir, {0, 1, 0}));
    EXPECT_TRUE(mover->GetAccStartDirection(3, dir));
    EXPECT_TRUE(Near(dir, {1, 0, 0}));
    EXPECT_TRUE(mover->GetAccStartDirection(1, dir));
    // A count of 1 still returns true but gives no direction.
    EXPECT_EQ(Vector3::zero, dir);
    EXPECT_TRUE(Near(mover->StartToEndDirection(), Vector3(1, 1, 0).Normalized()));
    // A count above the number of points is accepted and gives the last segment's direction.
    EXPECT_TRUE(Near(mover->GetEndDirection(7), {0, 1, 0}));

    mover->InsertPosition(0, {-1, 0, 0});
    EXPECT_EQ(Vector3(-1, 0, 0), mover->FirstPosition());
    // The line has four points after the insert, so index 9 is out of range.
    EXPECT_THROW(mover->InsertPosition(9, {}), engine::ProgrammingError);
}
