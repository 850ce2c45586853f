// Pimbo's weapons: bombs, mines, blasts, magic ladders and baseballs, and
// what a lost life takes away.
#include "world/Pimbo.h"

#include "core/Anim.h"
#include "core/DataFiles.h"
#include "core/LevelSounds.h"
#include "runtime/ParticleMgr.h"
#include "runtime/ThingMgr.h"
#include "world/World.h"

#include <algorithm>

namespace {

// Spends Pimbo's stock and places the effects in the world. Each weapon tests its place and its
// stock first and returns without cost if either fails; only then does it take one from the count.
// Bombs and mines become items in a grid cell, a blast becomes damage zones, a magic ladder
// rewrites cells, and a ball is only requested as a state that StepState carries out. LoseItems is
// called by LoseLife.
bool OnTheGround(const CPimbo& pimbo) {
    return (pimbo.direction == DIR_LEFT || pimbo.direction == DIR_RIGHT) && pimbo.state != PS_FALL;
}

} // namespace

void CPimbo::DropBomb() {
    CCellGrid& grid = g_world.grid;
    if (!CCellGrid::Inside(col, row) || !grid.CanDig(col, row, 0, 0) || bombs <= 0) return;
    --bombs;
    SCell& cell = grid.At(col, row);
    cell.hasItem = true;
    cell.item = g_things.Find(datafiles::kBombThing);
    cell.isBomb = true;
    cell.isMine = false;
    cell.fuse = 80;
    PlayLevelSound(LS_DROP_BOMB, x, y);
}

void CPimbo::DropMine() {
    CCellGrid& grid = g_world.grid;
    const int dx = direction == DIR_RIGHT ? 1 : -1;
    if (!CCellGrid::Inside(col + dx, row) || !grid.CanEnter(col, row, dx, 0) ||
        grid.IsDropCell(col, row, dx, 0) || mines <= 0)
        return;
    --mines;
    SCell& cell = grid.At(col + dx, row);
    cell.hasItem = true;
    cell.item = g_things.Find("MineActive");
    cell.isBomb = false;
    cell.isMine = true;
    cell.mineArmed = true;
    cell.fuse = 600;
    PlayLevelSound(LS_DROP_MINE, x, y);
}

void CPimbo::UseBlast() {
    if (!OnTheGround(*this) || blasts <= 0) return;
    --blasts;
    const int bottom = 384 - 32 * row;
    g_particles.Add(0, bottom, blastBeamAnim, 40, -1);
    g_particles.Add(32 * col, bottom, blastAnim, 40, 0);
    for (int c = 0; c < CCellGrid::kCols; ++c)
        g_world.grid.damageZones.Add(
            32 * c + 8, 400 - 32 * row, 8.0f, [](void*, int, int, int, void*) {}, nullptr);
    PlayLevelSound(LS_DROP_BLAST, x, y);
}

void CPimbo::MagicLadder() {
    if (!OnTheGround(*this) || magicLadders <= 0 || !CCellGrid::Inside(col, row)) return;
    CCellGrid& grid = g_world.grid;
    // Row 0 is never reached: the walk keeps visiting row 1 once it gets there.
    auto cellAbove = [&](int i) -> SCell& { return grid.At(col, std::max(row - i, 1)); };
    int i = 1;
    bool blocked = false;
    int kind = 0;
    do {
        const SCell& cell = cellAbove(i);
        ++i;
        blocked |= cell.holeDepth != 0 || cell.dropCell != 0;
        kind = cell.kind;
    } while (kind == CELL_NO_FOOTING && i < 11);
    if (i < 3 || blocked) return;
    --magicLadders;
    i = 1;
    do {
        SCell& cell = cellAbove(i);
        ++i;
        kind = cell.kind;
        if (kind == CELL_NO_FOOTING) {
            cell.kind = CELL_LADDER;
            cell.restoreTimer = 200;
        }
    } while (kind == CELL_NO_FOOTING && i < 11);
    for (int j = 0; j <= i && row - j >= 0; ++j)
        g_particles.Add(32 * col - 16, 384 - 32 * (row - j), g_world.effects[EFFECT_LADDER_MAGIC],
                        200, 0, 10);
    PlayLevelSound(LS_CREATE_MAGIC_LADDER, x, y);
}

void CPimbo::ThrowBall() {
    // Passing a fallback lets the wish in before the halfway point of the current state.
    if (OnTheGround(*this) && baseballs > 0) Request(PS_THROW, IdleFacing());
}

// Tools fall back to strength 10, the rest to nothing. The keep flags stay set here, so they also
// hold for the next lost life.
void CPimbo::LoseItems() {
    if (!keepFlags[KEEP_DIG_TOOL]) TakeDigTool(10, PA_MATTOCK);
    if (!keepFlags[KEEP_HAMMER]) TakeHammer(10, PA_HAMMER_SMALL);
    if (!keepFlags[KEEP_BASEBALLS]) baseballs = 0;
    if (!keepFlags[KEEP_BLASTS]) blasts = 0;
    if (!keepFlags[KEEP_BOMBS]) bombs = 0;
    if (!keepFlags[KEEP_MAGIC_LADDERS]) magicLadders = 0;
    if (!keepFlags[KEEP_MINES]) mines = 0;
    if (!keepFlags[KEEP_HOLE_BONUS]) holeBonus = 0;
    for (int i = 0; i < 5; ++i)
        if (!keepFlags[KEEP_LETTER_E + i]) letters[i] = 0;
}
