/*
 * Checks splines made of cubic curves joined end to end, plus the component that holds a single
 * curve. Control points are set and read in local space, while points and velocities along the
 * curve come back in world space. Neighbouring curves share a joint, and the joint's mode decides
 * how the tangent points on its two sides follow each other when one is moved. A loop extends that
 * rule across the two ends.
 */
#include "game/utilities/BezierSpline/BezierSpline.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Template.h"
#include "engine/core/MathExpect.h"
#include "engine/core/ProgrammingError.h"
#include "engine/core/SceneTest.h"
#include "game/utilities/BezierSpline/Bezier.h"
#include "game/utilities/BezierSpline/BezierCurve.h"

using engine::GameObject;
using engine::Vector3;
using Utilities::Bezier;
using Utilities::BezierControlPointMode;
using Utilities::BezierCurve;
using Utilities::BezierSpline;

namespace {

class BezierSplineTest : public scene_test::SceneTest {
protected:
    // Declared before the spline because members are initialised in order and the spline is added
    // to this object.
    GameObject* holder = GameObject::Create("spline");
    BezierSpline* spline = holder->AddComponent<BezierSpline>();
};

} // namespace

TEST_F(BezierSplineTest, NewSplineIsOneStraightFreeCurve)
{
    EXPECT_EQ(4, spline->ControlPointCount());
    EXPECT_EQ(1, spline->CurveCount());
    EXPECT_TRUE(Vector3(4, 0, 0).Equals(spline->GetControlPoint(3)));
    EXPECT_EQ(BezierControlPointMode::Free, spline->GetControlPointMode(2));
    // The default points run from x = 1 to x = 4 in a straight line, hence the length 3.
    EXPECT_FLOAT_EQ(3.0f, spline->GetLength());
}

TEST_F(BezierSplineTest, ParameterPicksTheCurveAndResultsAreInWorldSpace)
{
    holder->GetTransform()->SetPosition({0, 10, 0});
    // Bends the first curve only, so that evaluating the wrong curve would give a visibly
    // different point.
    spline->SetControlPoint(1, {1, 1, 0});
    spline->AddCurve();
    ASSERT_EQ(2, spline->CurveCount());
    // With two curves, 0.5 * 2 = 1, which is the start of the second curve at point 3. The
    // holder's offset is added because GetControlPoint stays local.
    const Vector3 secondStart = spline->GetControlPoint(3) + Vector3(0, 10, 0);
    EXPECT_TRUE(Near(spline->GetPoint(0.5f), secondStart));
    EXPECT_TRUE(Near(spline->GetPoint(1.0f), spline->GetControlPoint(6) + Vector3(0, 10, 0)));

    // t = 1 and t just below it lie on the same (last) curve.
    const Vector3 nearEnd = spline->GetPoint(0.99999f);
    EXPECT_TRUE(Near(nearEnd, spline->GetPoint(1.0f), 1e-3f));
    // A cubic's derivative at its end is 3 * (p6 - p5) = (3, 0, 0). It is taken over the curve's
    // own parameter, not multiplied by the number of curves, and moving the holder does not change
    // it.
    EXPECT_TRUE(Near(spline->GetVelocity(1.0f), {3, 0, 0}));
    EXPECT_TRUE(Near(spline->GetDirection(1.0f), {1, 0, 0}));
    // Two curves share a joint and so have 7 points, with 6 as the last valid index.
    EXPECT_THROW(spline->GetControlPoint(7), engine::ProgrammingError);
}

TEST_F(BezierSplineTest, MirroredJointKeepsItsTangentsOppositeAndEquallyLong)
{
    spline->AddCurve();
    spline->SetControlPointMode(3, BezierControlPointMode::Mirrored);
    spline->SetControlPoint(2, {3, 2, 0});
    // Mirrored around the joint at (4, 0, 0): 2 * (4, 0, 0) - (3, 2, 0) = (5, -2, 0).
    EXPECT_TRUE(Near(spline->GetControlPoint(4), {5, -2, 0}));

    // Moving the joint carries both neighbours along.
    spline->SetControlPoint(3, {4, 1, 0});
    // The joint moved up by one, so each neighbour's y rises by one too, from 2 to 3 and from -2
    // to -1.
    EXPECT_TRUE(Near(spline->GetControlPoint(2), {3, 3, 0}));
    EXPECT_TRUE(Near(spline->GetControlPoint(4), {5, -1, 0}));
}

TEST_F(BezierSplineTest, AlignedJointKeepsTheEnforcedTangentsLength)
{
    spline->AddCurve();
    // Setting the mode through point 4 affects the joint at 3, because a joint and its two
    // neighbours share one mode.
    spline->SetControlPointMode(4, BezierControlPointMode::Aligned);
    // Point 4 (one unit from the joint) is turned opposite point 2.
    spline->SetControlPoint(2, {4, 3, 0});
    EXPECT_TRUE(Near(spline->GetControlPoint(4), {4, -1, 0}));
}

TEST_F(BezierSplineTest, LoopJoinsTheEndsAndSharesTheirMode)
{
    spline->AddCurve();
    // Set before looping, so that the last point can be seen to take over the first point's mode.
    spline->SetControlPointMode(0, BezierControlPointMode::Mirrored);
    spline->SetLoop(true);
    EXPECT_TRUE(spline->Loop());
    EXPECT_TRUE(Near(spline->GetControlPoint(6), spline->GetControlPoint(0)));
    EXPECT_EQ(BezierControlPointMode::Mirrored, spline->GetControlPointMode(6));

    // In a loop both ends are one joint, so moving the last point must move the first as well.
    spline->SetControlPoint(6, {0, 5, 0});
    EXPECT_TRUE(Near(spline->GetControlPoint(0), {0, 5, 0}));
    const Vector3 joint = spline->GetControlPoint(0);
    // The tangents at points 1 and 5 mirror each other across the seam.
    EXPECT_TRUE(Near(spline->GetControlPoint(1) - joint, joint - spline->GetControlPoint(5)));
}

TEST_F(BezierSplineTest, CurveComponentEvaluatesItsFourPointsInWorldSpace)
{
    auto* curve = holder->AddComponent<BezierCurve>();
    // A scale of 2 doubles positions and velocities: the start velocity 3 * (1, 2, 0) becomes (6,
    // 12, 0). The direction is normalised and does not grow.
    holder->GetTransform()->SetLocalScale({2, 2, 2});
    curve->points = {Vector3(0, 0, 0), Vector3(1, 2, 0), Vector3(3, 2, 1), Vector3(4, 0, 2)};
    const Vector3 local = Bezier::GetPoint(curve->points[0], curve->points[1], curve->points[2], curve->points[3], 0.5f);
    EXPECT_TRUE(Near(curve->GetPoint(0.5f), local * 2.0f));
    EXPECT_TRUE(Near(curve->GetVelocity(0.0f), {6, 12, 0}));
    EXPECT_TRUE(Near(curve->GetDirection(0.0f), Vector3(1, 2, 0).Normalized()));
    curve->Reset();
    EXPECT_TRUE(Vector3(1, 0, 0).Equals(curve->points[0]));
}

TEST_F(BezierSplineTest, FileFormNamesTheJointModesAndSurvivesCloning)
{
    // Seven points make two curves and three joints, which is why three modes are listed. This
    // local variable hides the fixture's spline.
    const auto spline = engine::Template::Read(R"({ "name": "Path", "components": [
        { "type": "Utilities::BezierSpline", "loop": false, "modes": ["Free", "Mirrored", "Aligned"],
          "points": [[0, 0, 0], [1, 0, 0], [2, 0, 0], [3, 0, 0], [4, 1, 0], [5, 0, 0], [6, 0, 0]] } ] })",
                                               "Path.json", nullptr);
    const BezierSpline* clone = engine::Instantiate(*spline)->GetComponent<BezierSpline>();
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(2, clone->CurveCount());
    EXPECT_EQ(BezierControlPointMode::Mirrored, clone->GetControlPointMode(4));
    // Mirroring around (3, 0, 0) would put point 4 at (4, 0, 0). The stored position survives, so
    // reading does not enforce the modes.
    EXPECT_TRUE(Vector3(4, 1, 0).Equals(clone->GetControlPoint(4)));
}
