#pragma once

#include <functional>
#include <map>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/Vector2Int.h"
#include "game/utilities/GridData/GridBase.h"
#include "game/utilities/GridData/GridCell2D.h"

namespace GridData {

// A sparse grid of occupied cells, x the column and y the row, each held under the index
// x + y * column count. Lookups hand out new cell records, never the stored ones.
class Grid2D : public GridBase {
public:
    struct NeighborGrids {
        engine::Ref<Grid2D> Top;
        engine::Ref<Grid2D> Right;
        engine::Ref<Grid2D> Bottom;
        engine::Ref<Grid2D> Left;
    };

    struct NeighborCells {
        std::optional<GridCell2D> Top;
        std::optional<GridCell2D> Right;
        std::optional<GridCell2D> Bottom;
        std::optional<GridCell2D> Left;

        int Count() const;
    };

    using Cell = std::optional<GridCell2D>;

    // Sets the size, and with isGenerateGridCells adds every cell. Cells already held stay;
    // generating one of them again is a programming error.
    void Initialize(int colNum, int rowNum, bool isGenerateGridCells);

    int RowNum() const { return _rowNum; }
    int ColNum() const { return _colNum; }
    int GridCellCount() const { return static_cast<int>(_gridCells.size()); }
    int MaxCellCount() const;
    float CellFillRate() const;
    const std::map<int, GridCell2D>& GridCells() const { return _gridCells; }

    int GetIndex(int x, int y) const;
    int GetIndex(const GridCell2D& cell) const;
    engine::Vector2Int GetGridCoords(int index) const;

    // The position must be free.
    GridCell2D AddGridCell(int x, int y);
    bool TryAddGridCell(int x, int y);
    // A record with those coordinates, whether a cell was held there or not.
    GridCell2D RemoveGridCell(int x, int y);
    bool ContainsGridCell(int x, int y) const;
    bool ContainsGridCell(const GridCell2D& cell) const;
    // Inside the grid: true and a record of the position, held or not.
    bool IsValidCoord(int x, int y, Cell& cell) const;

    // With loop, a negative coordinate is wrapped once by the grid's size before the
    // remainder is taken, so a coordinate below minus the size stays outside.
    Cell GetGridCell(int x, int y, bool loop) const;

    // Every held cell, in index order.
    void Batch(const std::function<void(const GridCell2D&)>& action) const;
    // The eight neighbours, row by row from below, none where no cell is held; with
    // abortIfExists it stops after the first one held.
    void IterateNeighborGridCells(const GridCell2D& cell, const std::function<void(const Cell&)>& action,
                                  bool abortIfExists) const;
    bool HasNeighborGridCell(const GridCell2D& cell) const;
    NeighborCells GetNeighborGridCells(const GridCell2D& cell) const;
    // Each neighbour looked up in the grid on that side: top, right and bottom wrapping
    // around, left not.
    NeighborCells GetNeighborGridCellsInNeighborGrids(const GridCell2D& cell, const NeighborGrids& grids) const;

    bool IsApertureTop(const GridCell2D& cell) const;
    bool IsApertureBottom(const GridCell2D& cell) const;
    bool IsApertureLeft(const GridCell2D& cell) const;
    bool IsApertureRight(const GridCell2D& cell) const;

    // The cell's index over the cell count, clamped to 0..1.
    float GetRate(const GridCell2D& cell) const;

private:
    int _cellNum = 0;
    int _colNum = 0;
    int _rowNum = 0;
    int _minColIndex = 0;
    int _minRowIndex = 0;
    int _maxColIndex = 0;
    int _maxRowIndex = 0;
    std::map<int, GridCell2D> _gridCells;
};

} // namespace GridData
