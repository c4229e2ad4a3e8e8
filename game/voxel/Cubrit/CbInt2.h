/*
 * Holds a pair of integers with the equality and the std::hash that unordered containers need of a
 * key.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/FieldVisitor.h"

namespace Cubrit {

// A texture cell's coordinate; used as a dictionary key.
class CbInt2 {
public:
    std::int32_t x = 0;
    std::int32_t y = 0;

    CbInt2() = default;
    CbInt2(std::int32_t x, std::int32_t y) : x(x), y(y) {}

    bool operator==(const CbInt2& other) const { return x == other.x && y == other.y; }
    std::int32_t GetHashCode() const;
    std::string ToString() const;

    void Fields(engine::FieldVisitor& v)
    {
        v.Field("x", x);
        v.Field("y", y);
    }
};

} // namespace Cubrit

template <>
struct std::hash<Cubrit::CbInt2> {
    std::size_t operator()(const Cubrit::CbInt2& value) const
    {
        // Going through uint32_t keeps a negative code from being sign-extended where size_t is
        // wider: -1 becomes 4294967295.
        return static_cast<std::uint32_t>(value.GetHashCode());
    }
};
