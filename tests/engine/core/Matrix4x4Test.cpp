/*
 * Checks matrix building, inversion, projection and element access. Transforms are compared with
 * the same steps done through Quaternion and Vector3, inverses by multiplying back to the
 * identity, and projections by mapping known corners of the view volume. Elements are addressed as
 * (row, column), and vectors are multiplied on the right, so translation sits in column 3.
 */
#include "engine/core/Matrix4x4.h"

#include <gtest/gtest.h>

#include "MathExpect.h"
#include "engine/core/ProgrammingError.h"

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;

namespace {

// Stops at the first element out of tolerance and names it, which tells more than a plain false.
testing::AssertionResult NearIdentity(const Matrix4x4& m, float tolerance)
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            const float expected = row == column ? 1.0f : 0.0f;
            if (std::fabs(m(row, column) - expected) > tolerance)
                return testing::AssertionFailure() << "element (" << row << ", " << column << ") is " << m(row, column);
        }
    return testing::AssertionSuccess();
}

} // namespace

TEST(Matrix4x4, TrsScalesThenRotatesThenTranslates)
{
    const Vector3 position(4, -2, 7);
    const Quaternion rotation = Quaternion::Euler(30, -60, 15);
    // Uneven factors expose a scale applied after the rotation, and the negative one covers
    // mirroring.
    const Vector3 scale(2, 0.5f, -3);
    const Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);
    const Vector3 points[] = {{1, 0, 0}, {0, 1, 0}, {0.3f, -1.2f, 2.5f}};
    for (const Vector3& p : points) {
        const Vector3 byHand = rotation * Vector3::Scale(p, scale) + position;
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), byHand));
        EXPECT_TRUE(Near(m.MultiplyPoint(p), byHand));
        // Directions ignore translation, hence the position is taken off again.
        EXPECT_TRUE(Near(m.MultiplyVector(p), byHand - position));
    }
    EXPECT_TRUE(m.GetColumn(3).Equals(Vector4(4, -2, 7, 1)));
    EXPECT_FLOAT_EQ(m(1, 3), -2.0f);
    // The rightmost factor acts first, so this product scales, rotates and then translates.
    EXPECT_TRUE(Near((Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale))
                         .MultiplyPoint(points[2]),
                     m.MultiplyPoint(points[2])));
}

TEST(Matrix4x4, InverseTimesMatrixIsIdentity)
{
    const Matrix4x4 matrices[] = {
        Matrix4x4::TRS({4, -2, 7}, Quaternion::Euler(30, -60, 15), {2, 0.5f, 3}),
        Matrix4x4::TRS({-100, 3, 0.5f}, Quaternion::Euler(-90, 0, 90), {0.1f, 0.1f, 0.1f}),
        Matrix4x4::Perspective(60, 9.0f / 16.0f, 0.3f, 1000),
        Matrix4x4::Ortho(-5, 5, -8, 8, 0.1f, 50),
    };
    for (const Matrix4x4& m : matrices) {
        EXPECT_TRUE(NearIdentity(m.Inverse() * m, 1e-4f));
        // Both orders are checked, for the projections as well as the affine matrices.
        EXPECT_TRUE(NearIdentity(m * m.Inverse(), 1e-4f));
    }
    Matrix4x4 singular = Matrix4x4::identity;
    // A zero column makes the determinant 0. Inverse then returns the zero matrix instead of
    // dividing by it.
    singular.SetColumn(2, Vector4::zero);
    EXPECT_TRUE(singular.Inverse().Equals(Matrix4x4::zero));
}

TEST(Matrix4x4, ProjectionsMapTheViewVolumeAlongPlusZToClipSpace)
{
    // With near 1 and far 10, depth maps to (11/9 * z - 20/9) / z: -1 at z = 1, 7/9 at z = 5 and 1
    // at z = 10. MultiplyPoint has to divide by w for this to hold.
    const Matrix4x4 perspective = Matrix4x4::Perspective(90, 2, 1, 10);
    EXPECT_TRUE(Near(perspective.MultiplyPoint({0, 0, 1}), {0, 0, -1}));
    EXPECT_TRUE(Near(perspective.MultiplyPoint({0, 0, 10}), {0, 0, 1}));
    // At distance 5 with a 90 degree vertical field, the top edge is y = 5 and the right x = 10.
    EXPECT_TRUE(Near(perspective.MultiplyPoint({10, 5, 5}), {1, 1, (5 * 11.0f / 9 - 20.0f / 9) / 5}));
    // The arguments run left, right, bottom, top, near, far; the two opposite corners below must
    // land on -1 and 1.
    const Matrix4x4 ortho = Matrix4x4::Ortho(-4, 2, -1, 3, 0.5f, 10.5f);
    EXPECT_TRUE(Near(ortho.MultiplyPoint({-4, -1, 0.5f}), {-1, -1, -1}));
    EXPECT_TRUE(Near(ortho.MultiplyPoint({2, 3, 10.5f}), {1, 1, 1}));
}

TEST(Matrix4x4, TransposeSwapsRowsAndColumns)
{
    Matrix4x4 m = Matrix4x4::identity;
    m(0, 3) = 5;
    m(2, 1) = -1;
    const Matrix4x4 t = m.Transpose();
    EXPECT_EQ(t(3, 0), 5.0f);
    EXPECT_EQ(t(1, 2), -1.0f);
    EXPECT_EQ(t(0, 3), 0.0f);
    // Valid indices end at 3, and a bad one throws rather than reading past the row.
    EXPECT_THROW(m(4, 0), engine::ProgrammingError);
}
