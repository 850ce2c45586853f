// The charges lying in cells: a bomb's or a mine's fuse, its explosion, the
// neighbours it sets off, and a mine going off under whoever steps on it.
#include "world/World.h"

#include "core/LevelSounds.h"
#include "enemies/EnemyBehaviour.h"
#include "runtime/ParticleMgr.h"

#include <algorithm>

// Runs the charges lying in cells, one cell per call. A bomb or mine loses one from its fuse at
// each update and explodes when it falls below 1; an armed mine also registers a circle in the
// damage zones, whose callback sets it off on contact. Both ways end in LightNeighbours, which
// shortens the fuses to the left and right, so a blast travels along a row over later updates.
void CWorld::CellUpdate(int col, int row) {
    SCell& cell = grid.At(col, row);
    if (cell.hasItem && (cell.isBomb || cell.isMine)) {
        if (--cell.fuse < 1) ExplodeCharge(col, row);
        if (cell.isMine && cell.mineArmed)
            grid.damageZones.Add(32 * col + 16, 400 - 32 * row, 16.0f, &CWorld::MineTrigger, &cell);
    }
    grid.RestoreKind(col, row);
}

void CWorld::LightNeighbours(int col, int row) {
    for (int dx : {1, -1}) {
        // At the edge the neighbour is the cell itself.
        SCell& next = grid.At(std::clamp(col + dx, 0, CCellGrid::kCols - 1), row);
        // With a fuse of 2 the neighbour survives its next update (2 to 1) and explodes in the one
        // after (1 to 0).
        if (next.isBomb || next.isMine) next.fuse = 2;
    }
}

void CWorld::ExplodeCharge(int col, int row) {
    SCell& cell = grid.At(col, row);
    cell.hasItem = false;
    const int px = 32 * col - 16, py = 384 - 32 * row;
    if (cell.isBomb) {
        grid.Below(col, row).holeDepth = 100;
        g_particles.Add(px, py, effects[EFFECT_BOOM]);
        LightNeighbours(col, row);
        PlayLevelSound(LS_BOMB_BLAST, px, py);
    } else if (cell.isMine) {
        g_particles.Add(px, py, effects[EFFECT_BOOM]);
        LightNeighbours(col, row);
        PlayLevelSound(LS_MINE_BLAST, px, py);
    }
}

void CWorld::MineTrigger(void* object, int objectKind, int x, int y, void* argument) {
    CWorld& world = g_world;
    SCell& cell = *static_cast<SCell*>(argument);
    g_particles.Add(x - 32, y - 16, world.effects[EFFECT_BOOM]);
    PlayLevelSound(LS_MINE_BLAST, x - 32, y - 16);
    cell.hasItem = false;
    if (objectKind == 0)
        KillEnemy(*static_cast<SEnemy*>(object));
    else
        static_cast<CPimbo*>(object)->LoseLife();
    g_particles.Add(32 * cell.col - 16, 384 - 32 * cell.row, world.effects[EFFECT_BOOM]);
    world.LightNeighbours(cell.col, cell.row);
}
