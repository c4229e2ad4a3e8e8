/*
 * Compares and blends colours, alpha included. Lerp clamps t and leaves the arithmetic to
 * LerpUnclamped.
 */
#include "engine/core/Color.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Vector4.h"

namespace engine {

bool Color::Equals(const Color& other) const
{
    return r == other.r && g == other.g && b == other.b && a == other.a;
}

Color Color::Lerp(const Color& from, const Color& to, float t)
{
    return LerpUnclamped(from, to, Clamp01(t));
}

Color Color::LerpUnclamped(const Color& from, const Color& to, float t)
{
    // A t outside 0..1 extrapolates: from 0 to 1 with t 1.5 gives 1.5, beyond the normal channel
    // range.
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

bool operator==(const Color& x, const Color& y)
{
    return Vector4(x.r, x.g, x.b, x.a) == Vector4(y.r, y.g, y.b, y.a);
}

} // namespace engine
