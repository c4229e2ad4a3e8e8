/*
 * Implements the integer vector's lengths, its component-wise minimum, maximum and product, and
 * the conversions from a float vector, which round each component separately.
 */
#include "engine/core/Vector2Int.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"

namespace engine {

float Vector2Int::Magnitude() const
{
    return std::sqrt(static_cast<float>(SqrMagnitude()));
}

int Vector2Int::SqrMagnitude() const
{
    // Computed in int, so the sum must fit: with 32 bits, (40000, 40000) is already too large.
    return x * x + y * y;
}

float Vector2Int::Distance(const Vector2Int& a, const Vector2Int& b)
{
    return (a - b).Magnitude();
}

Vector2Int Vector2Int::Min(const Vector2Int& a, const Vector2Int& b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}

Vector2Int Vector2Int::Max(const Vector2Int& a, const Vector2Int& b)
{
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

Vector2Int Vector2Int::Scale(const Vector2Int& a, const Vector2Int& b)
{
    return {a.x * b.x, a.y * b.y};
}

Vector2Int Vector2Int::FloorToInt(const Vector2& v)
{
    // The qualifier selects the free function for floats; unqualified, the name would find this
    // member instead.
    return {engine::FloorToInt(v.x), engine::FloorToInt(v.y)};
}

Vector2Int Vector2Int::CeilToInt(const Vector2& v)
{
    return {engine::CeilToInt(v.x), engine::CeilToInt(v.y)};
}

Vector2Int Vector2Int::RoundToInt(const Vector2& v)
{
    return {engine::RoundToInt(v.x), engine::RoundToInt(v.y)};
}

} // namespace engine
