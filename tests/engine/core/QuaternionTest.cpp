/*
 * Fixes the rotation conventions the rest of the math relies on: a left-handed frame, Euler turns
 * about z, then x, then y, and products that apply the right factor first. Results are mostly
 * judged by where they send vectors or with SameRotation, because q and -q are one rotation and
 * several Euler triples can describe the same turn. Exact comparison is kept for cases with a
 * single right answer, such as the identity returned for unusable input.
 */
#include "engine/core/Quaternion.h"

#include <gtest/gtest.h>

#include "MathExpect.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

// One Euler rotation with the places where the three axes end up. For (-90, 0, 90), right first
// turns to up about z, then to back about x. The read-back value differs from the input where an
// angle was negative: -90 comes back as 270.
struct AxisTurn {
    Vector3 euler;
    Vector3 right;
    Vector3 up;
    Vector3 forward;
    Vector3 readBack;
};

// Worked by hand: rotate about z first, then x, then y (left-handed, +angles clockwise
// looking along the axis).
const AxisTurn kAxisTurns[] = {
    {{-90, 0, 90}, Vector3::back, Vector3::left, Vector3::up, {270, 0, 90}},
    {{90, 0, 0}, Vector3::right, Vector3::forward, Vector3::down, {90, 0, 0}},
    {{-90, 0, 0}, Vector3::right, Vector3::back, Vector3::up, {270, 0, 0}},
    {{0, 90, 0}, Vector3::back, Vector3::up, Vector3::right, {0, 90, 0}},
    {{0, 0, 90}, Vector3::up, Vector3::left, Vector3::forward, {0, 0, 90}},
};

} // namespace

TEST(Quaternion, EulerTurnsTheAxesZThenXThenYAndReadsBackIn0To360)
{
    for (const AxisTurn& turn : kAxisTurns) {
        SCOPED_TRACE(testing::Message() << "Euler" << turn.euler);
        const Quaternion q = Quaternion::Euler(turn.euler);
        EXPECT_TRUE(Near(q * Vector3::right, turn.right));
        EXPECT_TRUE(Near(q * Vector3::up, turn.up));
        EXPECT_TRUE(Near(q * Vector3::forward, turn.forward));
        // Degrees are larger numbers than unit vector components, so the tolerance is wider.
        EXPECT_TRUE(Near(q.EulerAngles(), turn.readBack, 1e-3f));
    }
}

TEST(Quaternion, EulerAnglesRebuildTheSameRotation)
{
    // The angles need not come back as given: (120, 0, 0) is the same turn as (60, 180, 180), and
    // at a pitch of 90 yaw and roll share one axis. The test therefore rebuilds a quaternion and
    // compares rotations.
    const Vector3 angles[] = {{30, 200, 10}, {120, 0, 0}, {-45, -30, 350}, {89.9f, 10, 20}, {90, 45, 30}, {0, 0, 0}};
    for (const Vector3& euler : angles) {
        SCOPED_TRACE(testing::Message() << "Euler" << euler);
        const Vector3 readBack = Quaternion::Euler(euler).EulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(readBack[axis], 0.0f);
            // The upper end is excluded, so a full turn has to read as 0, not 360.
            EXPECT_LT(readBack[axis], 360.0f);
        }
        EXPECT_TRUE(SameRotation(Quaternion::Euler(readBack), Quaternion::Euler(euler), 0.05f));
    }
}

TEST(Quaternion, EulerComposesAngleAxisTurnsYOfXOfZ)
{
    // The rightmost factor acts first, so this spells out z, x, y.
    const Quaternion byAxes = Quaternion::AngleAxis(-70, Vector3::up) * Quaternion::AngleAxis(25, Vector3::right) *
                              Quaternion::AngleAxis(130, Vector3::forward);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(25, -70, 130), byAxes));
    // The axis need not have unit length.
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90, {0, 2, 0}), Quaternion::Euler(0, 90, 0)));
    // A zero axis has no direction to turn about and yields the identity.
    EXPECT_TRUE(Quaternion::AngleAxis(45, Vector3::zero).Equals(Quaternion::identity));
}

TEST(Quaternion, CompositionAppliesTheRightHandRotationFirst)
{
    // Multiplication groups from the left, so the two quaternions are composed before the vector
    // is turned.
    const Quaternion yaw = Quaternion::AngleAxis(90, Vector3::up);
    const Quaternion pitch = Quaternion::AngleAxis(90, Vector3::right);
    // Pitch forward down, then yaw leaves it down; yaw first turns it right, pitch keeps right.
    EXPECT_TRUE(Near(yaw * pitch * Vector3::forward, Vector3::down));
    EXPECT_TRUE(Near(pitch * yaw * Vector3::forward, Vector3::right));
}

TEST(Quaternion, InverseUndoesTheRotation)
{
    const Quaternion q = Quaternion::Euler(33, -120, 71);
    const Vector3 v(1.5f, -2, 0.25f);
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity));
}

TEST(Quaternion, LookRotationPointsForwardAlongTheGivenDirectionWithUpAsClose)
{
    struct Case {
        Vector3 forward;
        Vector3 up;
    };
    // Forward vectors of any nonzero length are accepted, and up need not be perpendicular to
    // them.
    const Case cases[] = {
        {{0, 0, 1}, Vector3::up},   {{1, 0, 0}, Vector3::up},     {{0, 0, -3}, Vector3::up},
        {{-1, 2, -0.5f}, Vector3::up}, {{0.3f, -1, 0.2f}, {1, 1, 0}}, {{2, 0, 0}, Vector3::forward},
        {{0, -1, 0}, Vector3::forward}, {{0, 5, 0}, Vector3::up}, // up parallel to forward
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "forward " << c.forward << " up " << c.up);
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(q * Vector3::forward, c.forward.Normalized()));
        // Zero here means up is parallel to forward and fixes no roll, so that case is held to
        // unit length and direction alone.
        if (Vector3::Cross(c.up, c.forward).SqrMagnitude() > 0.0f) {
            const Vector3 up = q * Vector3::up;
            // The resulting up must lie in the plane spanned by forward and the requested up, on
            // the requested side.
            EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(c.forward, c.up).Normalized()), 0.0f, 1e-5f);
            EXPECT_GT(Vector3::Dot(up, c.up), 0.0f);
        }
    }
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero).Equals(Quaternion::identity));
}

TEST(Quaternion, FromToRotationTurnsOneDirectionOntoAnother)
{
    // Opposite directions are the hard pairs: their cross product is zero, so an axis must be
    // chosen some other way. The last pair has equal directions and differs in length, which must
    // not matter.
    const Vector3 pairs[][2] = {{Vector3::forward, Vector3::right},
                                {{1, 2, 3}, {-2, 0.5f, 1}},
                                {Vector3::up, Vector3::down},
                                {Vector3::right, Vector3::left},
                                {{0, 0, 2}, {0, 0, 5}}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(testing::Message() << pair[0] << " to " << pair[1]);
        EXPECT_TRUE(Near(Quaternion::FromToRotation(pair[0], pair[1]) * pair[0].Normalized(), pair[1].Normalized()));
    }
}

TEST(Quaternion, SlerpAndLerpTakeTheShorterArc)
{
    const Quaternion quarter = Quaternion::AngleAxis(90, Vector3::up);
    const Quaternion eighth = Quaternion::AngleAxis(45, Vector3::up);
    // The same turn with all signs flipped. Interpolating towards it without a sign check would go
    // the long way round and end up at 135 degrees in the opposite sense instead of 45.
    const Quaternion negatedQuarter(-quarter.x, -quarter.y, -quarter.z, -quarter.w);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity, quarter, 0.5f), eighth));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity, negatedQuarter, 0.5f), eighth));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(Quaternion::identity, negatedQuarter, 0.5f), eighth));
    // Slerp limits t to 1, while the unclamped form carries on past the target to 180 degrees.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity, quarter, 2.0f), quarter));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(Quaternion::identity, quarter, 2.0f),
                             Quaternion::AngleAxis(180, Vector3::up)));
    // Equal ends are an edge case because the usual slerp weights divide by the sine of an angle
    // that is zero here.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(eighth, eighth, 0.3f), eighth));
}

TEST(Quaternion, AngleIsTheShorterTurnBetweenRotations)
{
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::AngleAxis(90, {1, 1, 0})), 90.0f, 1e-3f);
    // A turn of 270 degrees is 90 the other way.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::AngleAxis(270, Vector3::up)), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 190, 0)), 180.0f, 1e-3f);
    // Must be exactly 0, even if rounding leaves the dot product slightly off 1.
    EXPECT_EQ(Quaternion::Angle(Quaternion::Euler(10, 20, 30), Quaternion::Euler(10, 20, 30)), 0.0f);
}

TEST(Quaternion, RotateTowardsStepsAtMostTheGivenAngle)
{
    const Quaternion target = Quaternion::AngleAxis(90, Vector3::up);
    const Quaternion step = Quaternion::RotateTowards(Quaternion::identity, target, 10);
    // The 10 degrees done and the 80 left add up to 90, so the step stays on the direct path.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, step), 10.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(step, target), 80.0f, 1e-3f);
    // A limit larger than the remaining angle stops at the target.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity, target, 500), target));
}

TEST(Quaternion, EqualityToleratesRoundingButNotTurns)
{
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    const Quaternion rebuilt = Quaternion::Euler(q.EulerAngles());
    EXPECT_TRUE(q == rebuilt);
    EXPECT_FALSE(q == Quaternion::Euler(10, 21, 30));
    // Equals is exact, unlike ==. Here w is about 0.95, where neighbouring floats are some 6e-8
    // apart, so adding 1e-7 does change it.
    EXPECT_FALSE(q.Equals(Quaternion(q.x, q.y, q.z, q.w + 1e-7f)));
}
