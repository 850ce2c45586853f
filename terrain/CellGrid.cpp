// The level's terrain and its grid queries.
#include "terrain/CellGrid.h"

#include <cmath>

const SCell* CCellGrid::Target(int col, int row, int dx, int dy) const {
    return Inside(col + dx, row + dy) ? &cells[col + dx][row + dy] : nullptr;
}

bool CCellGrid::CanDig(int col, int row, int dx, int dy) const {
    const SCell* t = Target(col, row, dx, dy);
    if (!t) return false;
    const SCell& b = Below(col + dx, row + dy);
    return t->diggable && b.holeDepth != 100 && !t->hasItem && !(b.enemyInHole && b.holeDepth != 0);
}

bool CCellGrid::IsStandable(int col, int row, int dx, int dy) const {
    const SCell* t = Target(col, row, dx, dy);
    return t && (t->kind == CELL_WALKABLE || t->kind == CELL_LADDER);
}

bool CCellGrid::IsLiftCell(int col, int row, int dx, int dy) const {
    const SCell* t = Target(col, row, dx, dy);
    return t && t->liftKind != LIFT_NONE;
}

bool CCellGrid::CanEnter(int col, int row, int dx, int dy) const {
    if (!IsStandable(col, row, dx, dy)) return false;
    const SCell& b = Below(col + dx, row + dy);
    return b.holeDepth == 0 || (b.holeDepth == 100 && !b.enemyInHole);
}

bool CCellGrid::LiftKindIs(int col, int row, int dx, int dy, int value) const {
    const SCell* t = Target(col, row, dx, dy);
    return t && t->liftKind == value;
}

bool CCellGrid::HoleBelow(int col, int row, int dx, int dy) const {
    return Target(col, row, dx, dy) && Below(col + dx, row + dy).holeDepth != 0;
}

uint8_t CCellGrid::IsDropCell(int col, int row, int dx, int dy) const {
    const SCell* t = Target(col, row, dx, dy);
    return t ? t->dropCell : 0;
}

bool CCellGrid::IsTeleport(int col, int row, int dx, int dy) const {
    const SCell* t = Target(col, row, dx, dy);
    return t && t->objectKind == OBJECT_TELEPORT;
}

bool CCellGrid::IsLaunchPad(int col, int row, int dx, int dy) const {
    const SCell* t = Target(col, row, dx, dy);
    return t && t->objectKind == OBJECT_LAUNCH_PAD;
}

bool CCellGrid::CanHammer(int col, int row, int dx, int dy, bool inHammerState) const {
    const SCell* t = Target(col, row, dx, dy);
    if (!t) return false;
    // Below the bottom row there is no cell: no hole and no enemy, depth -1.
    const bool belowInside = Inside(col + dx, row + dy + 1);
    const int depth = belowInside ? cells[col + dx][row + dy + 1].holeDepth : -1;
    const bool enemyInHole = belowInside && cells[col + dx][row + dy + 1].enemyInHole;
    if (t->isMine && t->hasItem) return true;
    if (depth != 0 && (depth == 100 || inHammerState)) return true;
    return enemyInHole && depth != 0;
}

SCell* CCellGrid::HoleTarget(int col, int row, bool facingLeft) {
    const int targetCol = col + (facingLeft ? -1 : 1);
    if (!Inside(targetCol, row)) return nullptr;
    return &Below(targetCol, row);
}

bool CCellGrid::DigAt(SCell& target, int strength) {
    const bool started = target.holeDepth == 0;
    if (target.holeDepth < 100) target.holeDepth += strength;
    if (target.holeDepth > 100) target.holeDepth = 100;
    return started;
}

void CCellGrid::NextTeleport(int col, int row, int& x, int& y) const {
    for (int r = row; r < kRows; ++r)
        for (int c = r == row ? col + 1 : 0; c < kCols; ++c)
            if (cells[c][r].objectKind == OBJECT_TELEPORT) {
                x = 32 * c;
                y = 384 - 32 * r;
                return;
            }
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            if (cells[c][r].objectKind == OBJECT_TELEPORT) {
                x = 32 * c;
                y = 384 - 32 * r;
                return;
            }
    x = 32 * col;
    y = 384 - 32 * row;
}

float CCellGrid::FootprintLevel(int x, int y) const {
    return SurfaceLevel(x, y, [](uint8_t surface) { return surface == SURFACE_SOFT; });
}

float CCellGrid::WaterLevel(int x, int y) const {
    return SurfaceLevel(x, y, [](uint8_t surface) { return surface == SURFACE_WATER; });
}

float CCellGrid::ReflectLevel(int x, int y) const {
    return SurfaceLevel(
        x, y, [](uint8_t surface) { return surface == SURFACE_ICE || surface == SURFACE_WATER; });
}

float CCellGrid::SurfaceLevel(int x, int y, bool (*counts)(uint8_t surface)) const {
    float level = 0.0f;
    for (int c = 0; c < kCols; ++c)
        for (int r = 0; r < kRows; ++r) {
            if (!counts(cells[c][r].surfaceKind)) continue;
            const double dx = (x + 24) - (32 * c + 24), dy = y - (384 - 32 * r);
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d <= 16)
                level += 0.5f;
            else if (d < 24)
                level += static_cast<float>((8 - (d - 16)) / 16);
        }
    return level > 1.0f ? 1.0f : level;
}

void CCellGrid::RestoreKind(int col, int row) {
    SCell& cell = cells[col][row];
    if (cell.restoreTimer > 0)
        --cell.restoreTimer;
    else
        cell.kind = cell.baseKind;
}

void CCellGrid::Clear() {
    for (int c = 0; c < kCols; ++c)
        for (int r = 0; r < kRows; ++r) cells[c][r] = SCell{};
    holeAnim = nullptr;
    damageZones.Clear();
}
