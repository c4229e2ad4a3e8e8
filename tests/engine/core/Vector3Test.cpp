/*
 * Checks vector arithmetic where the edge cases matter: tiny or zero input, limits, opposite
 * directions and the sign of angles. Equals is used where the result must be exact, and Near or a
 * tolerance where rounding may enter.
 */
#include "engine/core/Vector3.h"

#include <gtest/gtest.h>

#include "MathExpect.h"
#include "engine/core/Vector2.h"

using engine::Vector3;

TEST(Vector3, NormalizeGivesZeroForTinyVectorsAndUnitLengthOtherwise)
{
    EXPECT_TRUE(Vector3(1e-6f, 0, 0).Normalized().Equals(Vector3::zero));
    // A length of 0.00001 still counts as tiny and gives zero.
    EXPECT_TRUE(Vector3(0, 0, 0.00001f).Normalized().Equals(Vector3::zero));
    EXPECT_TRUE(Near(Vector3(3, 4, 0).Normalized(), {0.6f, 0.8f, 0}, 1e-7f));
    Vector3 v(0, -5, 0);
    v.Normalize();
    EXPECT_TRUE(v.Equals(Vector3::down));
    EXPECT_TRUE(engine::Vector2(1e-6f, 0).Normalized().Equals(engine::Vector2::zero));
}

TEST(Vector3, EqualityIsApproximateAndEqualsIsExact)
{
    const Vector3 v(1, 2, 3);
    // A difference of 0.000005 passes for equal and 0.00002 does not, so == must not be used to
    // detect very small changes.
    EXPECT_TRUE(v == Vector3(1 + 5e-6f, 2, 3));
    EXPECT_FALSE(v.Equals(Vector3(1 + 5e-6f, 2, 3)));
    EXPECT_TRUE(v != Vector3(1 + 2e-5f, 2, 3));
}

TEST(Vector3, CrossAndSignedAngleFollowTheLeftHandedFrame)
{
    EXPECT_TRUE(Vector3::Cross(Vector3::right, Vector3::up).Equals(Vector3::forward));
    EXPECT_TRUE(Vector3::Cross(Vector3::up, Vector3::forward).Equals(Vector3::right));
    // Seen about up, turning from forward to right is positive and to left is negative.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward, {0, 0, -2}), 180.0f);
    // A zero vector has no direction, so the angle is defined as 0 instead of NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::up), 0.0f);
}

TEST(Vector3, ProjectionsAndReflection)
{
    const Vector3 v(2, 3, -1);
    // The length 5 of the target vector must not affect the result.
    EXPECT_TRUE(Near(Vector3::Project(v, {0, 5, 0}), {0, 3, 0}));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, {0, 5, 0}), {2, 0, -1}));
    // With a zero vector there is nothing to project on, so Project gives zero and ProjectOnPlane
    // returns v unchanged.
    EXPECT_TRUE(Vector3::Project(v, Vector3::zero).Equals(Vector3::zero));
    EXPECT_TRUE(Vector3::ProjectOnPlane(v, Vector3::zero).Equals(v));
    EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::up), {1, 1, 0}));
}

TEST(Vector3, MoveTowardsAndClampMagnitudeStopAtTheirLimits)
{
    EXPECT_TRUE(Vector3::MoveTowards(Vector3::zero, {0, 0, 3}, 5).Equals({0, 0, 3}));
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero, {0, 0, 3}, 1), {0, 0, 1}));
    // A negative step moves away from the target.
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero, {0, 0, 3}, -1), {0, 0, -1}));
    // The length is 5, so a limit of 2.5 halves each component.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({3, 4, 0}, 2.5f), {1.5f, 2, 0}));
    EXPECT_TRUE(Vector3::ClampMagnitude({3, 4, 0}, 6).Equals({3, 4, 0}));
    // The factor 1.5 is clamped to 1, so the result stops at the end point.
    EXPECT_TRUE(Near(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 1.5f), {2, 4, 6}));
}

TEST(Vector3, SlerpTurnsAlongTheArcAndBlendsLength)
{
    // Halfway through the 90 degree turn lies the diagonal, and halfway between lengths 1 and 3 is
    // 2.
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::forward, Vector3::right * 3, 0.5f),
                     Vector3(1, 0, 1).Normalized() * 2));
    // Opposite directions still turn through a perpendicular instead of collapsing to zero.
    const Vector3 halfTurn = Vector3::Slerp(Vector3::forward, Vector3::back, 0.5f);
    EXPECT_NEAR(halfTurn.Magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(halfTurn, Vector3::forward), 0.0f, 1e-5f);
}
