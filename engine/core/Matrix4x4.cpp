/*
 * Builds, combines, inverts and applies 4x4 matrices kept in one flat array. Element (row, column)
 * is at column * 4 + row, so a column is four neighbouring floats and the translation is at 12 to
 * 14. The builders start from identity or from zeros and fill in elements or columns. Vectors
 * stand on the right, so in a * b the matrix b acts first. The indexed accessors check their
 * arguments and throw, while loops with fixed bounds read the array directly.
 */
#include "engine/core/Matrix4x4.h"

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/ProgrammingError.h"

namespace engine {

namespace {

// Throws before any address is formed, so a bad row cannot silently land in a neighbouring column:
// row 5 of column 0 would otherwise be row 1 of column 1.
void RequireIndex(int index, const char* what)
{
    if (index < 0 || index > 3)
        throw ProgrammingError(std::string("Matrix4x4 ") + what + " out of range");
}

} // namespace

float& Matrix4x4::operator()(int row, int column)
{
    RequireIndex(row, "row");
    RequireIndex(column, "column");
    return values[column * 4 + row];
}

float Matrix4x4::operator()(int row, int column) const
{
    // Reuses the checked lookup of the other overload. Casting away const is harmless because that
    // overload only computes a reference, and the value is copied out without a write.
    return const_cast<Matrix4x4&>(*this)(row, column);
}

Vector4 Matrix4x4::GetColumn(int index) const
{
    RequireIndex(index, "column");
    const float* c = values + index * 4;
    return {c[0], c[1], c[2], c[3]};
}

void Matrix4x4::SetColumn(int index, const Vector4& column)
{
    RequireIndex(index, "column");
    float* c = values + index * 4;
    c[0] = column.x;
    c[1] = column.y;
    c[2] = column.z;
    c[3] = column.w;
}

Matrix4x4 Matrix4x4::Inverse() const
{
    // Laplace expansion by 2x2 minors of rows 0-1 (s) and rows 2-3 (c).
    const auto a = [this](int row, int column) { return values[column * 4 + row]; };
    // The six minors cover the column pairs 01, 02, 03, 12, 13 and 23 in that order, for s and c
    // alike. The formulas below rely on this numbering.
    const float s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    const float s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    const float s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    const float s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    const float s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    const float s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    const float c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    const float c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    const float c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    const float c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    const float c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    const float c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    // Each s is multiplied by the c of the two columns it does not use, for example s0 (columns 0
    // and 1) by c5 (columns 2 and 3). The signs follow from the column permutation.
    const float determinant = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // The comparison is exact, so only a determinant of precisely zero gives the zero matrix. A
    // nearly singular matrix goes on and yields very large elements.
    if (determinant == 0.0f)
        return zero;
    // The table is already transposed, so entry [row][column] belongs at the same place in the
    // inverse. Its first two columns use the c minors and its last two the s minors. For Scale(2,
    // 4, 5) the determinant is 40 and the first entry is 4 * 5 = 20, giving 0.5, the inverse of 2.
    const float cofactors[4][4] = {
        {a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3, -a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3,
         a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3, -a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3},
        {-a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1, a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1,
         -a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1, a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1},
        {a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0, -a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0,
         a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0, -a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0},
        {-a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0, a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0,
         -a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0, a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0},
    };
    const float inverseDeterminant = 1.0f / determinant;
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            result.values[column * 4 + row] = cofactors[row][column] * inverseDeterminant;
    return result;
}

Matrix4x4 Matrix4x4::Transpose() const
{
    // Writing to a separate matrix keeps the source elements intact while they are still being
    // read.
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            result.values[column * 4 + row] = values[row * 4 + column];
    return result;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& point) const
{
    const Vector4 projected = *this * Vector4(point.x, point.y, point.z, 1.0f);
    // With an affine matrix w is 1 and the division changes nothing. With one from Perspective w
    // is the view-space z, so callers must keep points off the plane z = 0.
    return Vector3(projected.x, projected.y, projected.z) / projected.w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& point) const
{
    // The bottom row is ignored, so the result matches MultiplyPoint only when that row is 0, 0,
    // 0, 1.
    return MultiplyVector(point) + Vector3(values[12], values[13], values[14]);
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& vector) const
{
    const float* m = values;
    return {m[0] * vector.x + m[4] * vector.y + m[8] * vector.z, m[1] * vector.x + m[5] * vector.y + m[9] * vector.z,
            m[2] * vector.x + m[6] * vector.y + m[10] * vector.z};
}

bool Matrix4x4::Equals(const Matrix4x4& other) const
{
    // Compares as floats, not as bits: 0 equals -0, and a matrix containing NaN does not equal
    // even itself.
    for (int i = 0; i < 16; ++i)
        if (values[i] != other.values[i])
            return false;
    return true;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& translation)
{
    Matrix4x4 result = identity;
    result.SetColumn(3, Vector4(translation.x, translation.y, translation.z, 1.0f));
    return result;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q)
{
    // The formulas hold for a unit quaternion only; another length skews and scales the result.
    // For 90 degrees about z, zz and wz are both 0.5, so column 0 becomes (0, 1, 0): the x axis
    // turns onto y.
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 result = identity;
    result.SetColumn(0, Vector4(1.0f - 2.0f * (yy + zz), 2.0f * (xy + wz), 2.0f * (xz - wy), 0.0f));
    result.SetColumn(1, Vector4(2.0f * (xy - wz), 1.0f - 2.0f * (xx + zz), 2.0f * (yz + wx), 0.0f));
    result.SetColumn(2, Vector4(2.0f * (xz + wy), 2.0f * (yz - wx), 1.0f - 2.0f * (xx + yy), 0.0f));
    return result;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale)
{
    Matrix4x4 result = identity;
    // Indices 0, 5 and 10 are the first three diagonal elements.
    result.values[0] = scale.x;
    result.values[5] = scale.y;
    result.values[10] = scale.z;
    return result;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& translation, const Quaternion& rotation, const Vector3& scale)
{
    Matrix4x4 result = Rotate(rotation);
    // Scaling the columns of the rotation equals multiplying by a scale matrix on the right,
    // without a full product. The fourth element of these columns is 0 and stays so.
    for (int column = 0; column < 3; ++column)
        result.SetColumn(column, result.GetColumn(column) * scale[column]);
    result.SetColumn(3, Vector4(translation.x, translation.y, translation.z, 1.0f));
    return result;
}

Matrix4x4 Matrix4x4::Perspective(float fieldOfView, float aspect, float zNear, float zFar)
{
    // Half the vertical angle sets the focal factor: at 90 degrees the tangent is 1, so a point
    // with y = z lands on the upper edge after the divide.
    const float focal = 1.0f / std::tan(fieldOfView * kDeg2Rad * 0.5f);
    const float depth = zFar - zNear;
    Matrix4x4 result;
    result(0, 0) = focal / aspect;
    result(1, 1) = focal;
    // zNear and zFar must differ. With 1 and 3 these two elements are 2 and -3: z = 1 gives -1 / 1
    // = -1, and z = 3 gives 3 / 3 = 1.
    result(2, 2) = (zFar + zNear) / depth;
    result(2, 3) = -2.0f * zFar * zNear / depth;
    // Copies the view-space z into w, which makes the later divide shrink distant points. Element
    // (3, 3) has to stay 0 for this, hence the start from zeros.
    result(3, 2) = 1.0f;
    return result;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    const float width = right - left;
    const float height = top - bottom;
    const float depth = zFar - zNear;
    // The identity's bottom row keeps w at 1, so the divide has no effect.
    Matrix4x4 result = identity;
    // Opposite edges must differ. For left = 0 and right = 800, x is scaled by 2 / 800 and shifted
    // by -1, so 0, 400 and 800 map to -1, 0 and 1.
    result(0, 0) = 2.0f / width;
    result(1, 1) = 2.0f / height;
    result(2, 2) = 2.0f / depth;
    result(0, 3) = -(right + left) / width;
    result(1, 3) = -(top + bottom) / height;
    result(2, 3) = -(zFar + zNear) / depth;
    return result;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b)
{
    Matrix4x4 result;
    // Column n of the product is a applied to column n of b.
    for (int column = 0; column < 4; ++column)
        result.SetColumn(column, a * b.GetColumn(column));
    return result;
}

Vector4 operator*(const Matrix4x4& m, const Vector4& v)
{
    const float* e = m.values;
    return {e[0] * v.x + e[4] * v.y + e[8] * v.z + e[12] * v.w, e[1] * v.x + e[5] * v.y + e[9] * v.z + e[13] * v.w,
            e[2] * v.x + e[6] * v.y + e[10] * v.z + e[14] * v.w, e[3] * v.x + e[7] * v.y + e[11] * v.z + e[15] * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b)
{
    for (int column = 0; column < 4; ++column)
        if (!(a.GetColumn(column) == b.GetColumn(column)))
            return false;
    return true;
}

} // namespace engine
