#pragma once

#include <bit>
#include <cstdint>

namespace Cubrit {

// Rotates the 32-bit pattern of value left by positions bits; negative values rotate too.
inline std::int32_t ShiftAndWrap(std::int32_t value, int positions)
{
    return static_cast<std::int32_t>(std::rotl(static_cast<std::uint32_t>(value), positions));
}

} // namespace Cubrit
