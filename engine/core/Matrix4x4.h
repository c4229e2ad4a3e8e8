#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

namespace engine {

// A 4x4 matrix acting on column vectors (M * v), stored column-major as OpenGL expects:
// values[column * 4 + row]. Column 3 holds the translation. == is approximate (each column
// compared as Vector4 ==); Equals compares exactly.
struct Matrix4x4 {
    float values[16] = {};

    static const Matrix4x4 zero;
    static const Matrix4x4 identity;

    // Element at (row, column), each 0..3.
    float& operator()(int row, int column);
    float operator()(int row, int column) const;

    Vector4 GetColumn(int index) const;
    void SetColumn(int index, const Vector4& column);

    // The general inverse; the zero matrix when this one is singular.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    // Full projective transform: divides by the resulting w.
    Vector3 MultiplyPoint(const Vector3& point) const;
    // Affine transform: rotation, scale and translation, no projection.
    Vector3 MultiplyPoint3x4(const Vector3& point) const;
    // Direction transform: no translation.
    Vector3 MultiplyVector(const Vector3& vector) const;
    bool Equals(const Matrix4x4& other) const;

    static Matrix4x4 Translate(const Vector3& translation);
    static Matrix4x4 Rotate(const Quaternion& rotation);
    static Matrix4x4 Scale(const Vector3& scale);
    // Translate * Rotate * Scale: scales, then rotates, then translates.
    static Matrix4x4 TRS(const Vector3& translation, const Quaternion& rotation, const Vector3& scale);
    // Projections from a view space looking along +z (as cameras do) to GL clip space: after
    // the divide by w, x, y and z each run -1..1, z from zNear (-1) to zFar (+1).
    // fieldOfView is vertical, in degrees; aspect is width / height.
    static Matrix4x4 Perspective(float fieldOfView, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& m, const Vector4& v);
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
};

inline constexpr Matrix4x4 Matrix4x4::zero{};
inline constexpr Matrix4x4 Matrix4x4::identity{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

} // namespace engine
