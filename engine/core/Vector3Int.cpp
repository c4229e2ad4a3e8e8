/*
 * Implements the integer vector's lengths, component-wise operations and conversions from float
 * vectors. Lengths stay in int until the final square root.
 */
#include "engine/core/Vector3Int.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"

namespace engine {

float Vector3Int::Magnitude() const
{
    return std::sqrt(static_cast<float>(SqrMagnitude()));
}

int Vector3Int::SqrMagnitude() const
{
    // The sum has to fit in an int: three components of 26754 give 2147329548, just below the
    // 32-bit limit.
    return x * x + y * y + z * z;
}

float Vector3Int::Distance(const Vector3Int& a, const Vector3Int& b)
{
    return (a - b).Magnitude();
}

Vector3Int Vector3Int::Min(const Vector3Int& a, const Vector3Int& b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vector3Int Vector3Int::Max(const Vector3Int& a, const Vector3Int& b)
{
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

Vector3Int Vector3Int::Scale(const Vector3Int& a, const Vector3Int& b)
{
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

Vector3Int Vector3Int::FloorToInt(const Vector3& v)
{
    // The engine:: prefix is required: inside the struct the bare name finds this member first and
    // hides the free function that takes a float.
    return {engine::FloorToInt(v.x), engine::FloorToInt(v.y), engine::FloorToInt(v.z)};
}

Vector3Int Vector3Int::CeilToInt(const Vector3& v)
{
    return {engine::CeilToInt(v.x), engine::CeilToInt(v.y), engine::CeilToInt(v.z)};
}

Vector3Int Vector3Int::RoundToInt(const Vector3& v)
{
    return {engine::RoundToInt(v.x), engine::RoundToInt(v.y), engine::RoundToInt(v.z)};
}

} // namespace engine
