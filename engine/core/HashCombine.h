#pragma once

#include <cstddef>

namespace engine {

// Mixes value into seed so that the order of combined values matters.
inline void HashCombine(std::size_t& seed, std::size_t value)
{
    seed ^= value + 0x9e3779b9u + (seed << 6) + (seed >> 2);
}

} // namespace engine
