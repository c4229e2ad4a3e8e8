/*
 * Checks a grid of cells that are addressed by column and row, and the comparer that lets cells
 * live in hash containers. Initialize fixes the size and optionally fills every position; a sparse
 * grid has the same bounds but holds only the cells added later. Lookups therefore answer two
 * separate questions, whether a position is inside the bounds and whether a cell is held there.
 * Neighbour queries build on these lookups, within one grid or across adjoining ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/ProgrammingError.h"
#include "game/utilities/GridData/Grid2D.h"
#include "game/utilities/GridData/GridCell2DComparer.h"
#include "game/utilities/LogCapture.h"

using GridData::Grid2D;
using GridData::GridCell2D;

namespace {

using Cell = std::optional<GridCell2D>;

// Returns an assertion result and not a plain bool, so a failed EXPECT_TRUE prints the cell that
// was found next to the expected one.
testing::AssertionResult IsCell(const Cell& cell, int x, int y)
{
    if (!cell) {
        return testing::AssertionFailure() << "no cell, expected (" << x << ", " << y << ")";
    }
    if (cell->X != x || cell->Y != y) {
        return testing::AssertionFailure() << "(" << cell->X << ", " << cell->Y << "), expected (" << x << ", " << y
                                           << ")";
    }
    return testing::AssertionSuccess();
}

std::unique_ptr<Grid2D> FullGrid(int colNum, int rowNum)
{
    auto grid = std::make_unique<Grid2D>();
    grid->Initialize(colNum, rowNum, true);
    return grid;
}

} // namespace

TEST(Grid2D, GeneratedGridHoldsEveryCellInIndexOrder)
{
    // The capture has to exist before the grid is built, since Initialize writes the message.
    LogCapture log;
    const auto grid = FullGrid(3, 2);
    EXPECT_EQ((std::vector<LogCapture::Message>{
                  {engine::LogType::Log, "[Grid2D.Initialize] col num: 3, row num: 2, cell num: 6"}}),
              log.messages);
    EXPECT_EQ(6, grid->GridCellCount());
    EXPECT_EQ(6, grid->MaxCellCount());
    EXPECT_EQ(1.0f, grid->CellFillRate());
    EXPECT_EQ(engine::Vector2Int(1, 1), grid->GetGridCoords(4));
    // The index is the row times the column count plus the column: 1 * 3 + 1 = 4. GetGridCoords is
    // the inverse.
    EXPECT_EQ(4, grid->GetIndex(1, 1));
    std::vector<int> indices;
    grid->Batch([&](const GridCell2D& cell) { indices.push_back(grid->GetIndex(cell)); });
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5}), indices);

    const GridCell2D removed = grid->RemoveGridCell(1, 1);
    EXPECT_EQ(1, removed.X);
    EXPECT_FALSE(grid->ContainsGridCell(removed));
    // The rate is held cells over possible cells, so removing one of six leaves 5/6.
    EXPECT_FLOAT_EQ(5.0f / 6.0f, grid->CellFillRate());
}

TEST(Grid2D, AddingToATakenPositionIsRefused)
{
    const auto grid = FullGrid(2, 2);
    // TryAddGridCell reports a taken position by returning false, AddGridCell by throwing.
    EXPECT_FALSE(grid->TryAddGridCell(1, 0));
    EXPECT_EQ(4, grid->GridCellCount());
    EXPECT_THROW(grid->AddGridCell(1, 0), engine::ProgrammingError);
    // Filling the grid a second time throws too, so a filled grid cannot simply be initialised
    // again.
    EXPECT_THROW(grid->Initialize(2, 2, true), engine::ProgrammingError);

    Grid2D sparse;
    sparse.Initialize(2, 2, false);
    EXPECT_EQ(0, sparse.GridCellCount());
    EXPECT_TRUE(sparse.TryAddGridCell(1, 0));
    EXPECT_TRUE(sparse.ContainsGridCell(1, 0));
}

// Too large coordinates wrap by remainder, so any overshoot works: 7 in three columns gives 1. A
// negative one gets the size added a single time: -1 becomes 2, but -4 becomes -1 and finds no
// cell.
TEST(Grid2D, LoopedLookupWrapsNegativesOnlyOnce)
{
    const auto grid = FullGrid(3, 2);
    struct Case {
        int x;
        int y;
        bool loop;
        std::optional<engine::Vector2Int> expected;
    };
    const Case cases[] = {
        {-1, 0, true, engine::Vector2Int(2, 0)},
        {3, 0, true, engine::Vector2Int(0, 0)},
        {7, -1, true, engine::Vector2Int(1, 1)},
        {-4, 0, true, std::nullopt},
        {-1, 0, false, std::nullopt},
        {3, 0, false, std::nullopt},
        {2, 1, false, engine::Vector2Int(2, 1)},
    };
    for (const Case& c : cases) {
        const Cell cell = grid->GetGridCell(c.x, c.y, c.loop);
        if (c.expected) {
            EXPECT_TRUE(IsCell(cell, c.expected->x, c.expected->y)) << c.x << ", " << c.y << " loop " << c.loop;
        } else {
            EXPECT_FALSE(cell) << c.x << ", " << c.y << " loop " << c.loop;
        }
    }
    Grid2D empty;
    // A grid that was never initialised throws here; it does not return an empty result.
    EXPECT_THROW(empty.GetGridCell(0, 0, true), engine::ProgrammingError);
    EXPECT_THROW(empty.GetGridCoords(0), engine::ProgrammingError);
}

TEST(Grid2D, ValidCoordsAreInsideTheGridHeldOrNot)
{
    Grid2D grid;
    grid.Initialize(3, 2, false);
    // Starts with a value no call would produce, to show that the out parameter is written on
    // success and cleared on failure.
    Cell cell = GridCell2D(9, 9);
    // The grid holds no cells at all; only the bounds count.
    EXPECT_TRUE(grid.IsValidCoord(2, 1, cell));
    EXPECT_TRUE(IsCell(cell, 2, 1));
    EXPECT_FALSE(grid.IsValidCoord(3, 0, cell));
    EXPECT_FALSE(cell);
    EXPECT_FALSE(grid.IsValidCoord(0, -1, cell));
}

TEST(Grid2D, NeighboursAreLookedUpWithoutWrapping)
{
    Grid2D grid;
    grid.Initialize(4, 4, false);
    const GridCell2D lone = grid.AddGridCell(1, 1);
    EXPECT_FALSE(grid.HasNeighborGridCell(lone));
    EXPECT_TRUE(grid.IsApertureTop(lone) && grid.IsApertureBottom(lone) && grid.IsApertureLeft(lone) &&
                grid.IsApertureRight(lone));

    // A diagonal cell is enough for HasNeighborGridCell, while GetNeighborGridCells and its count
    // cover just the four sides.
    grid.AddGridCell(2, 2);
    EXPECT_TRUE(grid.HasNeighborGridCell(lone));
    grid.AddGridCell(1, 2);
    grid.AddGridCell(0, 1);
    const Grid2D::NeighborCells neighbors = grid.GetNeighborGridCells(lone);
    // Top is the row with the higher number, so the cell above (1, 1) is (1, 2).
    EXPECT_TRUE(IsCell(neighbors.Top, 1, 2));
    EXPECT_TRUE(IsCell(neighbors.Left, 0, 1));
    EXPECT_FALSE(neighbors.Right);
    EXPECT_FALSE(neighbors.Bottom);
    EXPECT_EQ(2, neighbors.Count());
    // A side is an aperture when no cell is held there, so adding (1, 2) closed the top.
    EXPECT_FALSE(grid.IsApertureTop(lone));
    EXPECT_TRUE(grid.IsApertureRight(lone));

    // At the edge, the cell across the grid is not a neighbour.
    grid.AddGridCell(3, 0);
    // The cell passed in need not be held by the grid; only its coordinates are used.
    EXPECT_TRUE(grid.IsApertureLeft(GridCell2D(0, 0)));
    EXPECT_FALSE(grid.GetNeighborGridCells(GridCell2D(0, 0)).Left);
}

TEST(Grid2D, IterationGoesRowByRowFromBelowAndCanStopAtTheFirstHeld)
{
    Grid2D grid;
    grid.Initialize(3, 3, false);
    grid.AddGridCell(2, 0);
    grid.AddGridCell(0, 2);
    std::vector<std::string> seen;
    // The callback also runs for positions without a cell, recorded as a dash.
    const auto record = [&](const Cell& cell) {
        seen.push_back(cell ? std::to_string(cell->X) + std::to_string(cell->Y) : "-");
    };
    grid.IterateNeighborGridCells(GridCell2D(1, 1), record, false);
    // The walk covers (0,0), (1,0), (2,0), (0,1), (2,1), (0,2), (1,2), (2,2) and leaves out the
    // centre.
    EXPECT_EQ((std::vector<std::string>{"-", "-", "20", "-", "-", "02", "-", "-"}), seen);
    seen.clear();
    grid.IterateNeighborGridCells(GridCell2D(1, 1), record, true);
    // Stopping early still reports the empty positions before the first held cell, and that cell
    // itself.
    EXPECT_EQ((std::vector<std::string>{"-", "-", "20"}), seen);
}

TEST(Grid2D, NeighbourGridLookupsWrapExceptToTheLeft)
{
    const auto self = FullGrid(3, 2);
    const auto other = FullGrid(3, 2);
    Grid2D::NeighborGrids grids{other.get(), other.get(), other.get(), other.get()};

    const Grid2D::NeighborCells corner = self->GetNeighborGridCellsInNeighborGrids(GridCell2D(0, 0), grids);
    EXPECT_TRUE(IsCell(corner.Top, 0, 1));
    EXPECT_TRUE(IsCell(corner.Right, 1, 0));
    // Row -1 wraps to row 1, the top row of the grid below.
    EXPECT_TRUE(IsCell(corner.Bottom, 0, 1));
    // Column -1 is not wrapped, so a cell in the first column gets no left neighbour even though a
    // grid is given.
    EXPECT_FALSE(corner.Left);

    const Grid2D::NeighborCells far = self->GetNeighborGridCellsInNeighborGrids(GridCell2D(2, 1), grids);
    // Row 2 wraps to row 0 of the grid above, and column 3 to column 0 of the grid on the right.
    EXPECT_TRUE(IsCell(far.Top, 2, 0));
    EXPECT_TRUE(IsCell(far.Right, 0, 1));
    EXPECT_TRUE(IsCell(far.Left, 1, 1));

    Grid2D::NeighborGrids onlyTop{other.get(), nullptr, nullptr, nullptr};
    // Each side is looked up only in the grid given for it. The grid itself holds cells to the
    // left and right of (1, 0), yet they are not counted.
    EXPECT_EQ(1, self->GetNeighborGridCellsInNeighborGrids(GridCell2D(1, 0), onlyTop).Count());
}

// For 4 by 2 cells, (1, 1) has index 5 and rate 5/8. The last cell has index 7, so within the grid
// the rate stays below one. Outside it, (0, 5) gives 20/8 and (-3, 0) gives -3/8, which are
// clamped to 1 and 0.
TEST(Grid2D, RateIsTheIndexOverTheCellCountClamped)
{
    const auto grid = FullGrid(4, 2);
    EXPECT_EQ(0.0f, grid->GetRate(GridCell2D(0, 0)));
    EXPECT_EQ(0.625f, grid->GetRate(GridCell2D(1, 1)));
    EXPECT_EQ(1.0f, grid->GetRate(GridCell2D(0, 5)));
    EXPECT_EQ(0.0f, grid->GetRate(GridCell2D(-3, 0)));
}

TEST(GridCell2DComparer, EqualByCoordinatesAndHashesToTheirSum)
{
    const GridData::GridCell2DComparer comparer;
    EXPECT_TRUE(comparer(GridCell2D(1, 2), GridCell2D(1, 2)));
    EXPECT_FALSE(comparer(GridCell2D(1, 2), GridCell2D(2, 1)));
    // The sum ignores the order, so mirrored cells share a hash and equality has to tell them
    // apart.
    EXPECT_EQ(comparer(GridCell2D(1, 2)), comparer(GridCell2D(2, 1)));
    EXPECT_EQ(5u, comparer(GridCell2D(3, 2)));

    // One type serves as both the hash and the equality, so it is passed twice.
    std::unordered_set<GridCell2D, GridData::GridCell2DComparer, GridData::GridCell2DComparer> cells;
    cells.insert(GridCell2D(1, 2));
    cells.insert(GridCell2D(1, 2));
    cells.insert(GridCell2D(2, 1));
    EXPECT_EQ(2u, cells.size());
}
