/*
 * Keeps occupied cells in an ordered map whose key is computed from the coordinates and the column
 * count, so a size must be set before cells are added. Adding, removing and membership tests work
 * on that key alone, while GetGridCell checks or wraps the coordinates first. The neighbour and
 * aperture queries are built on GetGridCell and therefore treat a position beyond the edge like an
 * empty one.
 */
#include "game/utilities/GridData/Grid2D.h"

#include <cstdint>
#include <string>

#include "engine/core/MathUtil.h"
#include "engine/core/ProgrammingError.h"
#include "game/utilities/LoggerProxy.h"

namespace GridData {

namespace {

// Index arithmetic wraps as 32-bit two's complement instead of overflowing.
int Wrap(std::int64_t value)
{
    // Keeps the low 32 bits: 50000 * 50000 = 2500000000 becomes -1794967296.
    return static_cast<int>(static_cast<std::uint32_t>(value));
}

int IndexOf(int x, int y, int colNum)
{
    // Both operands are widened before the multiplication, so the sum is exact in 64 bits and only
    // Wrap shortens it.
    return Wrap(static_cast<std::int64_t>(x) + static_cast<std::int64_t>(y) * colNum);
}

} // namespace

int Grid2D::NeighborCells::Count() const
{
    return int(Top.has_value()) + int(Right.has_value()) + int(Bottom.has_value()) + int(Left.has_value());
}

void Grid2D::Initialize(int colNum, int rowNum, bool isGenerateGridCells)
{
    _cellNum = Wrap(static_cast<std::int64_t>(colNum) * rowNum);
    // The column count must be stored before cells are generated, since GetGridCoords divides by
    // it and AddGridCell multiplies by it. Cells held from before keep the key computed with the
    // former count.
    _colNum = colNum;
    _rowNum = rowNum;
    Utilities::LoggerProxy::Log("[Grid2D.Initialize] col num: " + std::to_string(colNum) +
                                ", row num: " + std::to_string(rowNum) + ", cell num: " + std::to_string(_cellNum));
    if (isGenerateGridCells) {
        for (int index = 0; index < _cellNum; ++index) {
            const engine::Vector2Int coords = GetGridCoords(index);
            AddGridCell(coords.x, coords.y);
        }
    }
    _minColIndex = 0;
    _minRowIndex = 0;
    _maxColIndex = colNum - 1;
    _maxRowIndex = rowNum - 1;
}

int Grid2D::MaxCellCount() const
{
    return Wrap(static_cast<std::int64_t>(_colNum) * _rowNum);
}

// A grid of size zero without cells divides 0 by 0 in floating point and gives NaN.
float Grid2D::CellFillRate() const
{
    return static_cast<float>(GridCellCount()) / static_cast<float>(MaxCellCount());
}

int Grid2D::GetIndex(int x, int y) const
{
    return IndexOf(x, y, _colNum);
}

int Grid2D::GetIndex(const GridCell2D& cell) const
{
    return GetIndex(cell.X, cell.Y);
}

engine::Vector2Int Grid2D::GetGridCoords(int index) const
{
    if (_colNum <= 0) {
        throw engine::ProgrammingError("Grid2D::GetGridCoords needs a positive column count");
    }
    // The inverse of GetIndex for columns inside the grid: with 4 columns, index 7 gives row 1 and
    // column 7 - 4 = 3.
    const int y = index / _colNum;
    return {index - _colNum * y, y};
}

// Coordinates are not checked against the size. With 4 columns, (4, 0) and (0, 1) share index 4,
// so the second of them counts as taken.
GridCell2D Grid2D::AddGridCell(int x, int y)
{
    const GridCell2D cell(x, y);
    // emplace leaves an existing entry untouched, so the map is unchanged when this throws.
    if (!_gridCells.emplace(GetIndex(x, y), cell).second) {
        throw engine::ProgrammingError("Grid2D::AddGridCell: (" + std::to_string(x) + ", " + std::to_string(y) +
                                       ") is taken");
    }
    return cell;
}

bool Grid2D::TryAddGridCell(int x, int y)
{
    return _gridCells.emplace(GetIndex(x, y), GridCell2D(x, y)).second;
}

GridCell2D Grid2D::RemoveGridCell(int x, int y)
{
    _gridCells.erase(GetIndex(x, y));
    return GridCell2D(x, y);
}

bool Grid2D::ContainsGridCell(int x, int y) const
{
    return _gridCells.contains(GetIndex(x, y));
}

bool Grid2D::ContainsGridCell(const GridCell2D& cell) const
{
    return ContainsGridCell(cell.X, cell.Y);
}

bool Grid2D::IsValidCoord(int x, int y, Cell& cell) const
{
    if (x < 0 || y < 0 || x >= _colNum || y >= _rowNum) {
        // Clears whatever the caller's variable held, so a stale position cannot be read after a
        // false result.
        cell.reset();
        return false;
    }
    cell.emplace(x, y);
    return true;
}

Grid2D::Cell Grid2D::GetGridCell(int x, int y, bool loop) const
{
    if (loop) {
        if (_colNum <= 0 || _rowNum <= 0) {
        throw engine::ProgrammingError("Grid2D::GetGridCell with loop needs a grid of at least one cell");
    }
        // The remainder of a negative number is negative in C++, hence the addition first. With 4
        // columns, -1 becomes 3 and 4 becomes 0.
        x = (x < 0 ? x + _colNum : x) % _colNum;
        y = (y < 0 ? y + _rowNum : y) % _rowNum;
    } else if (x < 0 || y < 0 || x >= _colNum || y >= _rowNum) {
        return std::nullopt;
    }
    // Comes after the range check because the index alone cannot tell a column past the edge from
    // a cell in the next row.
    if (!ContainsGridCell(x, y)) {
        return std::nullopt;
    }
    return GridCell2D(x, y);
}

void Grid2D::Batch(const std::function<void(const GridCell2D&)>& action) const
{
    // The action must not remove the cell it is given: erasing the current map entry invalidates
    // the iterator this loop advances.
    for (const auto& [index, cell] : _gridCells) {
        action(cell);
    }
}

void Grid2D::IterateNeighborGridCells(const GridCell2D& cell, const std::function<void(const Cell&)>& action,
                                      bool abortIfExists) const
{
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx == 0 && dy == 0) {
                continue;
            }
            const Cell neighbor = GetGridCell(cell.X + dx, cell.Y + dy, false);
            // Empty positions are reported too, so without an abort the action runs eight times,
            // even at a corner of the grid.
            action(neighbor);
            if (abortIfExists && neighbor) {
                return;
            }
        }
    }
}

bool Grid2D::HasNeighborGridCell(const GridCell2D& cell) const
{
    bool found = false;
    // Aborting at the first held neighbour saves the remaining lookups once the answer is known.
    IterateNeighborGridCells(cell, [&found](const Cell& neighbor) { found = found || neighbor.has_value(); }, true);
    return found;
}

Grid2D::NeighborCells Grid2D::GetNeighborGridCells(const GridCell2D& cell) const
{
    // The order must follow the member order of NeighborCells: top, right, bottom, left.
    return {GetGridCell(cell.X, cell.Y + 1, false), GetGridCell(cell.X + 1, cell.Y, false),
            GetGridCell(cell.X, cell.Y - 1, false), GetGridCell(cell.X - 1, cell.Y, false)};
}

Grid2D::NeighborCells Grid2D::GetNeighborGridCellsInNeighborGrids(const GridCell2D& cell,
                                                                  const NeighborGrids& grids) const
{
    NeighborCells cells;
    // An unset grid leaves its side empty. Wrapping uses the neighbour grid's own size: from row 3
    // of a grid with 4 rows, the cell above is row 4, which becomes row 0 in a top grid of equal
    // height.
    if (grids.Top) {
        cells.Top = grids.Top->GetGridCell(cell.X, cell.Y + 1, true);
    }
    if (grids.Right) {
        cells.Right = grids.Right->GetGridCell(cell.X + 1, cell.Y, true);
    }
    if (grids.Bottom) {
        cells.Bottom = grids.Bottom->GetGridCell(cell.X, cell.Y - 1, true);
    }
    if (grids.Left) {
        cells.Left = grids.Left->GetGridCell(cell.X - 1, cell.Y, false);
    }
    return cells;
}

// True at the grid's edge as well as beside an unoccupied position; the other three sides work
// alike.
bool Grid2D::IsApertureTop(const GridCell2D& cell) const
{
    return !GetGridCell(cell.X, cell.Y + 1, false);
}

bool Grid2D::IsApertureBottom(const GridCell2D& cell) const
{
    return !GetGridCell(cell.X, cell.Y - 1, false);
}

bool Grid2D::IsApertureLeft(const GridCell2D& cell) const
{
    return !GetGridCell(cell.X - 1, cell.Y, false);
}

bool Grid2D::IsApertureRight(const GridCell2D& cell) const
{
    return !GetGridCell(cell.X + 1, cell.Y, false);
}

float Grid2D::GetRate(const GridCell2D& cell) const
{
    // The last cell stays below 1: in a 4 by 3 grid, (3, 2) has index 11 and gives 11 / 12, about
    // 0.92.
    return engine::Clamp01(static_cast<float>(GetIndex(cell)) / static_cast<float>(MaxCellCount()));
}

} // namespace GridData
