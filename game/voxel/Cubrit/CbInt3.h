/*
 * Holds three integers with the equality and the std::hash that unordered containers need of a
 * key.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/FieldVisitor.h"

namespace Cubrit {

// A voxel's grid coordinate; used as a dictionary key.
class CbInt3 {
public:
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;

    CbInt3() = default;
    CbInt3(std::int32_t x, std::int32_t y, std::int32_t z) : x(x), y(y), z(z) {}

    bool operator==(const CbInt3& other) const { return x == other.x && y == other.y && z == other.z; }
    std::int32_t GetHashCode() const;
    std::string ToString() const;

    void Fields(engine::FieldVisitor& v)
    {
        v.Field("x", x);
        v.Field("y", y);
        v.Field("z", z);
    }
};

} // namespace Cubrit

template <>
struct std::hash<Cubrit::CbInt3> {
    std::size_t operator()(const Cubrit::CbInt3& value) const
    {
        // Equal cells give equal codes, as GetHashCode reads the same three fields as operator==;
        // the unsigned step keeps a negative code out of a wider size_t's upper bits.
        return static_cast<std::uint32_t>(value.GetHashCode());
    }
};
