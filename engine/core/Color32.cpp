/*
 * Converts colours between float channels and bytes.
 */
#include "engine/core/Color32.h"

#include "engine/core/MathUtil.h"

namespace engine {

namespace {

std::uint8_t ToByte(float channel)
{
    // Clamping first keeps the product within 0..255, so the cast cannot wrap: 0.5 gives 127.5,
    // which becomes 128.
    return static_cast<std::uint8_t>(RoundToInt(Clamp01(channel) * 255.0f));
}

} // namespace

Color32::Color32(const Color& color)
    : r(ToByte(color.r)), g(ToByte(color.g)), b(ToByte(color.b)), a(ToByte(color.a))
{
}

Color32::operator Color() const
{
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

} // namespace engine
