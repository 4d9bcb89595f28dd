// The optimal grid: the grid whose cells hold the largest square, and the cell centres.
#include "fixtures/SceneFixture.h"

namespace vexla::testing {
namespace {

// Passes areas, item counts and a balanced flag to ScreenManager's static grid functions and
// checks the GridDefinition that comes back. Cell centres run row by row from the top left, with y
// up and the area's centre as origin. The flag decides what happens to a short last row: balanced
// centres its items, unbalanced keeps them in the columns above and lists the empty places too.
// Screen-relative centres also depend on the fixture's 6 × 10 unit safe area, not just on the area
// passed in.
class GridTest : public SceneTest {};

// Rounds to three decimals so that whole lists can be compared with EXPECT_EQ, which checks count
// and order too; 0.99999 becomes 1.
std::vector<Vec2> Round(const std::vector<Vec2>& v) {
    std::vector<Vec2> out;
    for (auto p : v) out.push_back({std::round(p.x * 1000) / 1000, std::round(p.y * 1000) / 1000});
    return out;
}

TEST_F(GridTest, FiveItemsInASixByFourAreaBalanced) {
    // Three columns and two rows give cells of 6/3 by 4/2, a square of 2. Four columns would give
    // only 1.5, and two columns with three rows 4/3.
    const GridDefinition g = ScreenManager::OptimalGridForUnitDims({6, 4}, 5, true);
    EXPECT_EQ(g.gridDimension, Vec2(3, 2));
    EXPECT_EQ(g.cellsPerRow, (std::vector<int>{3, 2}));
    ExpectVec2(g.unitCellSize, {2, 2});
    EXPECT_EQ(Round(g.unitCellLocations), (std::vector<Vec2>{{-2, 1}, {0, 1}, {2, 1}, {-1, -1}, {1, -1}}));
    // The same centres as fractions of the area and as relative screen positions.
    ASSERT_EQ(g.internalRelativeCellLocations.size(), 5u);
    // Divided by the area's own size: -2/6 and 1/4.
    ExpectVec2(g.internalRelativeCellLocations[0], {-1.0f / 3, 0.25f});
    ExpectVec2(g.internalRelativeCellLocations[3], {-1.0f / 6, -0.25f});
    ASSERT_EQ(g.screenRelativeCellLocations.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        ExpectVec2(g.screenRelativeCellLocations[i], ScreenManager::UnitPosToRelativePos(g.unitCellLocations[i]));
    // Divided by the safe area instead: y is 1/10 here, against 1/4 above.
    ExpectVec2(g.screenRelativeCellLocations[0], {-2.0f / 6, 0.1f});
}

TEST_F(GridTest, FiveItemsInASixByFourAreaUnbalanced) {
    const GridDefinition g = ScreenManager::OptimalGridForUnitDims({6, 4}, 5, false);
    EXPECT_EQ(g.gridDimension, Vec2(3, 2));
    EXPECT_EQ(g.cellsPerRow, (std::vector<int>{3, 2}));
    // Six places for five items: the empty one at (2, -1) is listed, although cellsPerRow counts
    // only two in that row.
    EXPECT_EQ(Round(g.unitCellLocations),
              (std::vector<Vec2>{{-2, 1}, {0, 1}, {2, 1}, {-2, -1}, {0, -1}, {2, -1}}));
    // The fifth item lines up under the middle column.
    ExpectVec2(g.unitCellLocations[4], {0, -1});
}

struct GridCase {
    Vec2 area;
    int items;
    Vec2 grid;
    std::vector<int> cellsPerRow;
};

TEST_F(GridTest, ChoosesTheGridWithTheLargestSquareAndTiesGoToFewerColumns) {
    const GridCase cases[] = {
        {{2, 2}, 2, {1, 2}, {1, 1}},          // 1 and 2 columns both score 1
        {{6, 10}, 12, {3, 4}, {3, 3, 3, 3}},  // tall area
        {{10, 6}, 12, {4, 3}, {4, 4, 4}},     // wide area
        {{6, 4}, 5, {3, 2}, {3, 2}},
        {{3, 3}, 1, {1, 1}, {1}},
        {{12, 1}, 7, {7, 1}, {7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.items) + " items in " + std::to_string(c.area.x) + " x " + std::to_string(c.area.y));
        const GridDefinition g = ScreenManager::OptimalGridForUnitDims(c.area, c.items, true);
        EXPECT_EQ(g.gridDimension, c.grid);
        EXPECT_EQ(g.cellsPerRow, c.cellsPerRow);
        // The cell need not be square: 6 × 10 in a 3 × 4 grid gives 2 × 2.5, which scores 2.
        ExpectVec2(g.unitCellSize, {c.area.x / c.grid.x, c.area.y / c.grid.y});
        EXPECT_EQ(g.unitCellLocations.size(), static_cast<size_t>(c.items));
    }
}

TEST_F(GridTest, NoItemsBalancedHasNoLocationsAndUnbalancedOneAtTheCentre) {
    const GridDefinition balanced = ScreenManager::OptimalGridForUnitDims({6, 4}, 0, true);
    EXPECT_EQ(balanced.gridDimension, Vec2(1, 1));
    // One row holding nothing, not an empty list of rows.
    EXPECT_EQ(balanced.cellsPerRow, std::vector<int>{0});
    EXPECT_TRUE(balanced.unitCellLocations.empty());
    EXPECT_TRUE(balanced.screenRelativeCellLocations.empty());

    const GridDefinition unbalanced = ScreenManager::OptimalGridForUnitDims({6, 4}, 0, false);
    // The single cell of the 1 × 1 grid is an empty place, so the unbalanced list has an entry
    // even without items.
    EXPECT_EQ(unbalanced.unitCellLocations, std::vector<Vec2>{Vec2(0, 0)});
}

TEST_F(GridTest, OneItemSitsAtTheCentre) {
    const GridDefinition g = ScreenManager::OptimalGridForUnitDims({4, 2}, 1, true);
    EXPECT_EQ(g.gridDimension, Vec2(1, 1));
    EXPECT_EQ(g.unitCellLocations, std::vector<Vec2>{Vec2(0, 0)});
    EXPECT_EQ(g.internalRelativeCellLocations, std::vector<Vec2>{Vec2(0, 0)});
}

TEST_F(GridTest, ScreenDimsAreConvertedToUnitsFirst) {
    // Relative (1, 0.4) of the 6 × 10 safe area is the 6 × 4 unit area.
    const GridDefinition g = ScreenManager::OptimalGridForScreenDims({1, 0.4f}, 5, true);
    EXPECT_EQ(g.gridDimension, Vec2(3, 2));
    ExpectVec2(g.unitCellSize, {2, 2});
    ExpectVec2(g.unitCellLocations[3], {-1, -1});
}

TEST_F(GridTest, AnAreaOfNoSizeStillHasAPlaceForEveryItem) {
    // Every score is 0 here: one column of n rows, not a single cell for all the items.
    for (Vec2 area : {Vec2(0, 0), Vec2(6, 0), Vec2(0, 4)}) {
        for (bool balanced : {true, false}) {
            SCOPED_TRACE(std::to_string(area.x) + " x " + std::to_string(area.y) + (balanced ? " balanced" : ""));
            const GridDefinition g = ScreenManager::OptimalGridForUnitDims(area, 5, balanced);
            EXPECT_EQ(g.gridDimension, Vec2(1, 5));
            EXPECT_EQ(g.cellsPerRow, (std::vector<int>{1, 1, 1, 1, 1}));
            ASSERT_EQ(g.unitCellLocations.size(), 5u);
            EXPECT_EQ(g.internalRelativeCellLocations.size(), 5u);
            EXPECT_EQ(g.screenRelativeCellLocations.size(), 5u);
            // Five rows are each a fifth of the height, so the top centre is 0.5 - 0.1 = 0.4. This
            // must hold at zero height too, where dividing a position by the height would give
            // NaN.
            ExpectVec2(g.internalRelativeCellLocations[0], {0, 0.4f});
            ExpectVec2(g.internalRelativeCellLocations[4], {0, -0.4f});
        }
    }
}

TEST_F(GridTest, ANegativeCountIsNoItems) {
    const GridDefinition g = ScreenManager::OptimalGridForUnitDims({6, 4}, -3, true);
    EXPECT_EQ(g.gridDimension, Vec2(1, 1));
    EXPECT_TRUE(g.unitCellLocations.empty());
}

}  // namespace
}  // namespace vexla::testing
