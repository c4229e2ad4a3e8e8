#pragma once

#include <cstddef>
#include <cstdint>

#include "game/utilities/GridData/GridCell2D.h"

namespace GridData {

// Equality and hash of cells by their coordinates, for hashed containers: serves as both
// the Hash and the KeyEqual argument.
struct GridCell2DComparer {
    bool operator()(const GridCell2D& a, const GridCell2D& b) const { return a.X == b.X && a.Y == b.Y; }

    // X + Y, wrapping.
    std::size_t operator()(const GridCell2D& cell) const
    {
        return static_cast<std::uint32_t>(cell.X) + static_cast<std::uint32_t>(cell.Y);
    }
};

} // namespace GridData
