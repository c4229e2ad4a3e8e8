#pragma once

#include "game/utilities/GridData/IGridCell.h"

namespace GridData {

// A cell at column X, row Y.
class GridCell2D : public IGridCell {
public:
    GridCell2D(int x, int y) : X(x), Y(y) {}

    int X;
    int Y;
};

} // namespace GridData
