// The level's terrain: the 20 x 11 cells, their holes, and the grid queries
// that Pimbo's moves, the tools and the falling objects rest on.
#pragma once

#include "core/ControlPoints.h"
#include "terrain/Cell.h"

class CAnim;

class CCellGrid {
public:
    static constexpr int kCols = 20;
    static constexpr int kRows = 11;
    // The screen height of the grid's top edge: row 0 lies just below it.
    static constexpr int kTop = 416;

    static bool Inside(int col, int row) {
        return col >= 0 && col < kCols && row >= 0 && row < kRows;
    }
    SCell& At(int col, int row) { return cells[col][row]; }
    const SCell& At(int col, int row) const { return cells[col][row]; }
    // The cell below, the bottom row being its own cell below.
    const SCell& Below(int col, int row) const {
        return cells[col][row < kRows - 1 ? row + 1 : row];
    }
    SCell& Below(int col, int row) { return cells[col][row < kRows - 1 ? row + 1 : row]; }

    // Queries at an offset (dx, dy) from the cell (col, row) of the one
    // asking; a target outside the grid answers false.
    bool CanDig(int col, int row, int dx, int dy) const;
    bool IsStandable(int col, int row, int dx, int dy) const;
    bool IsLiftCell(int col, int row, int dx, int dy) const;
    bool CanEnter(int col, int row, int dx, int dy) const;
    bool LiftKindIs(int col, int row, int dx, int dy, int value) const;
    bool HoleBelow(int col, int row, int dx, int dy) const;
    uint8_t IsDropCell(int col, int row, int dx, int dy) const;
    bool IsTeleport(int col, int row, int dx, int dy) const;
    bool IsLaunchPad(int col, int row, int dx, int dy) const;
    // inHammerState: the one asking is already hammering, so a partly dug
    // hole may still be hammered.
    bool CanHammer(int col, int row, int dx, int dy, bool inHammerState) const;

    // The cell a tool swung from (col, row) works on: below the cell in front.
    // nullptr when that lies outside the grid.
    SCell* HoleTarget(int col, int row, bool facingLeft);
    // Deepens a hole; answers true when a new hole was started.
    static bool DigAt(SCell& target, int strength);

    // The standing position of the next teleport after (col, row).
    void NextTeleport(int col, int row, int& x, int& y) const;
    // How much soft ground lies under a sprite at (x, y): 0 .. 1.
    float FootprintLevel(int x, int y) const;
    // How near (x, y) is to water, and to water or ice, which mirror.
    float WaterLevel(int x, int y) const;
    float ReflectLevel(int x, int y) const;
    // The per-frame countdown of a cell's restore timer.
    void RestoreKind(int col, int row);

    void Clear();

    // Stored column by column, as the level file lists them.
    SCell cells[kCols][kRows];
    CAnim* holeAnim = nullptr;
    SControlPoints damageZones;

private:
    const SCell* Target(int col, int row, int dx, int dy) const;
    // Half for each counted cell within 16 pixels, less up to 24, at most 1.
    float SurfaceLevel(int x, int y, bool (*counts)(uint8_t surface)) const;
};
