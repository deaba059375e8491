/*
 * Checks one 35 by 10 hex grid: which cells it holds and in what order, and how cell coordinates
 * and points in space convert to each other.
 */
#include "client/match/strategic/model/grid_model.h"

#include <gtest/gtest.h>

namespace brellum::client::match {
namespace {

const GridModel grid(35, 10);

TEST(GridModel, ShapeOfTheMatchField) {
    // Rows run from y 10 down to -10: the 11 even rows hold 35 cells and the 10 odd ones 36, so
    // 385 + 360 = 745.
    EXPECT_EQ(grid.cells().size(), 745u);
    struct Case {
        HexPoint cell;
        bool on;
    };
    for (const Case& c :
         {Case{{-22, 10}, true}, Case{{12, 10}, true}, Case{{-12, -10}, true}, Case{{22, -10}, true},
          Case{{0, 0}, true}, Case{{-18, 1}, true}, Case{{18, -1}, true}, Case{{-23, 10}, false},
          Case{{13, 10}, false}, Case{{0, 11}, false}, Case{{-18, 0}, false}, Case{{600, 0}, false},
          Case{{-900, 3}, false}})
        EXPECT_EQ(grid.hasCell(c.cell), c.on) << c.cell.toString();
    EXPECT_EQ(grid.cells().front().position, (HexPoint{-22, 10}));
    EXPECT_EQ(grid.cells()[35].position, (HexPoint{-22, 9}));
    EXPECT_EQ(grid.cells().back().position, (HexPoint{22, -10}));
}

TEST(GridModel, CentresAndNearestCells) {
    EXPECT_EQ(GridModel::spacePoint({0, 0}), (SpacePoint{0, 0}));
    EXPECT_EQ(GridModel::spacePoint({-22, 10}), (SpacePoint{-17, -7.5}));
    // A cell's centre lies at x + y / 2 and -0.75 * y, so (13, 9) gives 17.5 and -6.75.
    EXPECT_EQ(GridModel::spacePoint({13, 9}), (SpacePoint{17.5, -6.75}));
    // Midway between (0,0) and (1,0): the first candidate scanned wins.
    EXPECT_EQ(GridModel::gridPoint({0.5, 0}), (HexPoint{0, 0}));
    EXPECT_EQ(GridModel::gridPoint({0.9, 0.1}), (HexPoint{1, 0}));
    for (const CellModel& cell : grid.cells())
        ASSERT_EQ(GridModel::gridPoint(GridModel::spacePoint(cell.position)), cell.position);
    // A height of -9 is row 12, two past the last row.
    EXPECT_FALSE(grid.hasSpaceCell({0, -9}));
    EXPECT_FALSE(grid.hasSpaceCell({1e6, 0}));
    EXPECT_TRUE(grid.hasSpaceCell({17.4, 0}));
}

} // namespace
} // namespace brellum::client::match
