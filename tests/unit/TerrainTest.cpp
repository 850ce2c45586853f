// The terrain: grid queries, hole arithmetic, teleports, footprints and collision circles.
#include "core/ControlPoints.h"
#include "terrain/CellGrid.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A grid with one walkable floor in row 10. All other cells keep their defaults, so each test has
// to set up for itself what it needs above the floor.
std::unique_ptr<CCellGrid> FloorGrid() {
    auto grid = std::make_unique<CCellGrid>();
    for (int col = 0; col < CCellGrid::kCols; ++col) grid->At(col, 10).kind = CELL_WALKABLE;
    return grid;
}

} // namespace

TEST(Terrain, DiggingAndHammeringMoveTheHoleDepth) {
    SCell cell;
    // DigAt answers true only for the stroke that opens a new hole. The second stroke deepens the
    // same hole to 100 and answers false.
    EXPECT_TRUE(CCellGrid::DigAt(cell, 50));
    EXPECT_EQ(cell.holeDepth, 50);
    EXPECT_FALSE(CCellGrid::DigAt(cell, 50));
    EXPECT_EQ(cell.holeDepth, 100);
    EXPECT_FALSE(CCellGrid::DigAt(cell, 50)) << "a full hole is not a new hole";
    EXPECT_EQ(cell.holeDepth, 100);
    SCell small;
    for (int stroke = 0; stroke < 9; ++stroke) CCellGrid::DigAt(small, 10);
    EXPECT_EQ(small.holeDepth, 90);
    // 90 plus 20 would be 110; the depth stops at 100.
    CCellGrid::DigAt(small, 20);
    EXPECT_EQ(small.holeDepth, 100) << "clamped at 100";
}

TEST(Terrain, EnteringLooksAtTheHoleBelowAndTheBottomRowIsItsOwnCellBelow) {
    auto grid = FloorGrid();
    // CanEnter takes a cell and a step, so (4, 9) with step (1, 0) asks about cell (5, 9). The
    // hole that matters lies one row lower, in (5, 10).
    grid->At(5, 9).kind = CELL_WALKABLE;
    EXPECT_TRUE(grid->CanEnter(4, 9, 1, 0));
    grid->At(5, 10).holeDepth = 40; // being dug: blocks
    EXPECT_FALSE(grid->CanEnter(4, 9, 1, 0));
    grid->At(5, 10).holeDepth = 100; // full and empty: may be walked onto
    EXPECT_TRUE(grid->CanEnter(4, 9, 1, 0));
    // A full hole can be walked onto only while it is empty; an enemy in it blocks the way again.
    grid->At(5, 10).enemyInHole = true;
    EXPECT_FALSE(grid->CanEnter(4, 9, 1, 0));

    // At row 10 the cell below is the cell itself.
    grid->At(3, 10).holeDepth = 30;
    EXPECT_FALSE(grid->CanEnter(3, 10, 0, 0));
    // The neighbour in the same row has no hole, so the refusal before it comes from the depth of
    // 30 and not from the row.
    EXPECT_TRUE(grid->CanEnter(2, 10, 0, 0));
    // Column 19 plus 1 is column 20, past the right edge. The next check steps to row -1, above
    // the grid.
    EXPECT_FALSE(grid->CanEnter(19, 10, 1, 0)) << "outside the grid";
    EXPECT_FALSE(grid->IsStandable(0, 0, 0, -1));
}

TEST(Terrain, DigAndHammerChecks) {
    auto grid = FloorGrid();
    // Digging involves two cells: diggable and hasItem belong to the spot in front, holeDepth and
    // enemyInHole to the cell below it.
    grid->At(6, 9).diggable = 1;
    EXPECT_TRUE(grid->CanDig(5, 9, 1, 0));
    grid->At(6, 10).holeDepth = 100;
    EXPECT_FALSE(grid->CanDig(5, 9, 1, 0)) << "already full";
    grid->At(6, 10).holeDepth = 30;
    grid->At(6, 10).enemyInHole = true;
    EXPECT_FALSE(grid->CanDig(5, 9, 1, 0)) << "an enemy sits in it";
    grid->At(6, 10).enemyInHole = false;
    grid->At(6, 9).hasItem = true;
    EXPECT_FALSE(grid->CanDig(5, 9, 1, 0)) << "something lies on the spot";
    grid->At(6, 9).hasItem = false;

    // Hammering needs a hole: depth 0 is refused even with an enemy flagged. A full hole can
    // always be hammered, a partial one only if an enemy sits in it or the hammering is already
    // under way.
    const struct {
        int depth;
        bool enemy;
        bool hammering;
        bool can;
    } cases[] = {
        {0, false, false, false}, {100, false, false, true}, {30, false, false, false},
        {30, false, true, true},  {30, true, false, true},   {0, true, false, false},
    };
    for (const auto& c : cases) {
        grid->At(6, 10).holeDepth = c.depth;
        grid->At(6, 10).enemyInHole = c.enemy;
        EXPECT_EQ(grid->CanHammer(5, 9, 1, 0, c.hammering), c.can)
            << c.depth << " " << c.enemy << " " << c.hammering;
    }
    // Clears the cell below, so there is neither a hole nor an enemy and only the mine can make
    // the answer true.
    grid->At(6, 10) = SCell{};
    grid->At(6, 9).hasItem = true;
    grid->At(6, 9).isMine = true;
    EXPECT_TRUE(grid->CanHammer(5, 9, 1, 0, false)) << "a mine can always be switched";

    // The last argument chooses the side: false is the column to the right, true the one to the
    // left. The target is one row lower, except in row 10, and a column outside the grid gives
    // null.
    SCell* target = grid->HoleTarget(5, 9, false);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target, &grid->At(6, 10));
    EXPECT_EQ(grid->HoleTarget(5, 10, true), &grid->At(4, 10)) << "the bottom row digs into itself";
    EXPECT_EQ(grid->HoleTarget(0, 9, true), nullptr);
}

TEST(Terrain, NextTeleportSearchesOnwardThenFromTheTop) {
    auto grid = FloorGrid();
    int x = 0, y = 0;
    // The result is in pixels: x is the column times 32 and y is 384 minus the row times 32, so
    // cell (7, 5) gives (224, 224).
    grid->NextTeleport(7, 5, x, y);
    EXPECT_EQ(x, 7 * 32) << "none at all: his own place";
    EXPECT_EQ(y, 384 - 5 * 32);

    grid->At(7, 5).objectKind = OBJECT_TELEPORT;
    grid->NextTeleport(7, 5, x, y);
    EXPECT_EQ(x, 7 * 32) << "a single teleport finds itself";
    EXPECT_EQ(y, 384 - 5 * 32);

    grid->At(2, 5).objectKind = OBJECT_TELEPORT;
    grid->At(3, 8).objectKind = OBJECT_TELEPORT;
    // Cell (2, 5) is in the same row but left of the start, so the search has already passed it
    // and reaches (3, 8) first.
    grid->NextTeleport(7, 5, x, y);
    EXPECT_EQ(x, 3 * 32) << "later rows are searched before the top";
    EXPECT_EQ(y, 384 - 8 * 32);
    // Nothing follows (3, 8), so the search begins again at the top and meets (2, 5) before (7,
    // 5), as it goes through a row from left to right.
    grid->NextTeleport(3, 8, x, y);
    EXPECT_EQ(x, 2 * 32) << "after the last, the search starts again at the top";
    EXPECT_EQ(y, 384 - 5 * 32);
}

TEST(Terrain, RestoreTimerReturnsTheBaseKindOnThe201stUpdate) {
    auto grid = FloorGrid();
    SCell& cell = grid->At(4, 6);
    // The base kind is what the cell falls back to; the ladder stands only as long as the timer
    // runs.
    cell.baseKind = CELL_NO_FOOTING;
    cell.kind = CELL_LADDER;
    cell.restoreTimer = 200;
    // The timer of 200 covers 200 updates with the ladder still in place, and the next update
    // restores the base kind. The ASSERT names the update at which it vanished too early.
    for (int update = 1; update <= 200; ++update) {
        grid->RestoreKind(4, 6);
        ASSERT_EQ(cell.kind, CELL_LADDER) << update;
    }
    grid->RestoreKind(4, 6);
    EXPECT_EQ(cell.kind, CELL_NO_FOOTING);
}

TEST(Terrain, FootprintLevelAddsNearbySoftCells) {
    auto grid = FloorGrid();
    EXPECT_EQ(grid->FootprintLevel(100, 64), 0.0f);
    grid->At(3, 10).surfaceKind = SURFACE_SOFT; // centre point (120, 64)
    // The position asked about is compared 24 to its right, so x = 96 lies exactly on the centre
    // at 120. One cell gives at most 0.5.
    EXPECT_FLOAT_EQ(grid->FootprintLevel(96, 64), 0.5f);
    // The level falls off with distance: 20 away leaves (8 - 4) / 16 = 0.25, and 24 away leaves
    // nothing.
    EXPECT_FLOAT_EQ(grid->FootprintLevel(96 + 20, 64), (8 - 4) / 16.0f);
    EXPECT_EQ(grid->FootprintLevel(96 + 24, 64), 0.0f);
    grid->At(3, 9).surfaceKind = SURFACE_SOFT; // centre point (120, 96)
    // The levels of several cells add up: at 16 from each centre both still give their full 0.5.
    EXPECT_FLOAT_EQ(grid->FootprintLevel(96, 80), 1.0f) << "between two soft cells, 16 from each";
}

TEST(Terrain, CirclesOverlapOnlyWhenCloserThanTheirRadii) {
    SControlPoints a, b;
    a.Add(0, 0, 10.0f);
    b.Add(20, 0, 10.0f);
    // The distance of 20 equals the sum of the radii, 10 + 10, and the comparison is strict. At 19
    // the circles overlap.
    EXPECT_FALSE(a.Collide(b, false, nullptr, 0)) << "touching is not overlapping";
    b.points[0].x = 19;
    EXPECT_TRUE(a.Collide(b, false, nullptr, 0));
    b.points[0].x = 12;
    // 12 and 16 are the sides of a right triangle with a longest side of 20, so this tests the
    // same limit on a slant.
    b.points[0].y = 16; // distance exactly 20
    EXPECT_FALSE(a.Collide(b, false, nullptr, 0));

    // Static, because the lambda has to stay without captures to be passed as a plain function
    // pointer.
    static int calls;
    calls = 0;
    auto count = [](void*, int kind, int, int, void* argument) {
        calls += kind + (argument ? 10 : 0);
    };
    SControlPoints zones;
    int marker = 0;
    zones.Add(0, 0, 10.0f, count, &marker);
    // This point has a callback but no argument, so its call adds just the kind, 1. The zone's
    // point passes marker and adds 1 + 10, which makes 12 together.
    b.points[0] = SControlPoint{5, 0, 10.0f, nullptr, count};
    EXPECT_TRUE(zones.Collide(b, true, nullptr, 1));
    EXPECT_EQ(calls, 11 + 1) << "both callbacks run, with the object's kind";
}

TEST(Terrain, PointListsHold512) {
    ResetLog();
    auto points = std::make_unique<SControlPoints>();
    for (int i = 0; i < 512; ++i) ASSERT_TRUE(points->Add(i, i, 1.0f));
    // The 513th point is refused with a log line, and the count stays at 512.
    EXPECT_FALSE(points->Add(0, 0, 1.0f));
    EXPECT_EQ(points->count, 512);
    EXPECT_TRUE(LogHas(" 3 SControlPoints::Add reached maximum"));
    EXPECT_EQ(points->points[3].radius, 1.0f);
    // A point made without values gets radius 16; the points added above kept the 1 they were
    // given.
    EXPECT_EQ(SControlPoint{}.radius, 16.0f);
}
