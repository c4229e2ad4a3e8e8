#pragma once

#include <cstdint>
#include <string>

namespace engine {

// FNV-1a (64-bit) over every live GameObject in creation order: its name, then the float
// bits of its world position, rotation and scale. Two runs that end in the same state
// print the same hash.
class StateHash {
public:
    static std::uint64_t OfLiveObjects();
    // Sixteen lowercase hexadecimal digits.
    static std::string ToHex(std::uint64_t hash);
};

} // namespace engine
