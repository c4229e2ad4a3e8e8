#pragma once

namespace GridData {

// Marks grids.
class IGrid {
public:
    virtual ~IGrid() = default;
};

} // namespace GridData
