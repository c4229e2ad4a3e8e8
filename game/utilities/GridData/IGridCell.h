#pragma once

namespace GridData {

// Marks grid cells.
class IGridCell {
public:
    virtual ~IGridCell() = default;
};

} // namespace GridData
