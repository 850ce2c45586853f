// Enemy operations: the cell tests and the switch from one operation to the next.
#include "enemies/EnemyBehaviour.h"

#include "core/Anim.h"
#include "core/LevelSounds.h"
#include "core/Log.h"
#include "core/Random.h"
#include "enemies/EnemyLevel.h"
#include "enemies/EnemyPopulation.h"
#include "enemies/EnemyType.h"
#include "terrain/CellGrid.h"

#include <algorithm>

namespace {

// Decides whether an enemy may change its operation and sets it up for the new one. SetOperation
// checks the type and, for walks and climbs, the neighbouring cell, then sets the step limit,
// animation and facing, mostly through the Start functions. When it returns false the enemy is
// unchanged. The cell tests start from col and row, which PlaceInCell derives from x and y, so
// those must be current. The animations are the type's own objects, not copies, so changes to them
// outlast the operation.
int FrameCount(const CAnim* anim) {
    return anim ? anim->frameCount : 0;
}

// A reversal of a walk or a climb goes through only one time in ten.
bool RefusesReversal(const SEnemy& enemy, int opposite) {
    // Roll(10) is 5 for draws 16384 to 19660, 3277 of 32768. No number is drawn unless this is a
    // reversal.
    return enemy.operation == opposite && Roll(10) != 5;
}

// The cell tests look at the kind the level gave a cell: magic ladders and
// other passing changes do not open paths for enemies.
bool StandableCell(int col, int row) {
    if (!CCellGrid::Inside(col, row)) return false;
    const CCellGrid& grid = g_enemyPopulation.Level().Grid();
    const int kind = grid.At(col, row).baseKind;
    return (kind == CELL_WALKABLE || kind == CELL_LADDER) && !grid.Below(col, row).enemyInHole;
}

void StartWalk(SEnemy& enemy, int code, bool left) {
    // Takes up the step that StartTrapped saved, or 0 if StartSpecial has cleared it since.
    enemy.step = enemy.savedStep;
    enemy.operation = code;
    // Steps to cross a 32-pixel cell, rounded down: speed 4 gives 8, speed 5 gives 6. The caller
    // has ruled out speed 0.
    enemy.stepLimit = 32 / enemy.type->speedX;
    enemy.anim = enemy.type->anims[ENEMY_ANIM_WALK];
    enemy.mirrorX = left ? 1 : 0;
    enemy.heading = left ? 0 : 1;
}

void StartClimb(SEnemy& enemy, int code, bool down) {
    enemy.step = enemy.savedStep;
    enemy.operation = code;
    enemy.stepLimit = 32 / enemy.type->speedY;
    enemy.anim = enemy.type->anims[ENEMY_ANIM_CLIMB];
    if (enemy.anim) enemy.anim->reverse = down;
    enemy.mirrorX = 0;
    enemy.heading = down ? 3 : 2;
    SnapToGrid(enemy);
}

// Swing, generate, vanish, appear, dying and reviving: one pass of an
// animation from the start.
void StartSpecial(SEnemy& enemy, int code, int slot) {
    enemy.savedStep = 0;
    enemy.step = 0;
    enemy.operation = code;
    enemy.anim = enemy.type->anims[slot];
    // One step for each frame. Without an animation the limit is 0.
    enemy.stepLimit = FrameCount(enemy.anim);
    enemy.mirrorX = enemy.heading == 0 ? 1 : 0;
}

void StartTrapped(SEnemy& enemy) {
    const int64_t trapTime = enemy.type->trapTime;
    const int depth = enemy.hole ? enemy.hole->holeDepth : 0;
    enemy.savedStep = enemy.step;
    // A hole of depth 100 doubles the time. With trapTime 2, depth 50 gives a limit of 100, while
    // depth 100 gives 200 plus a wait of 200. The products are 64-bit so that they cannot overflow
    // before the cast.
    enemy.holeWait = depth == 100 ? static_cast<int32_t>(trapTime * 100) : 0;
    enemy.stepLimit = static_cast<int32_t>(trapTime * depth + enemy.holeWait);
    enemy.operation = OP_TRAPPED;
    enemy.anim = enemy.type->anims[ENEMY_ANIM_TRAPPED];
    // Sunk into the hole.
    if (enemy.anim) enemy.anim->yOffset = -24;
    enemy.mirrorX = 0;
    enemy.heading = 3;
}

} // namespace

void PlaceInCell(SEnemy& enemy) {
    // Rounds to the nearest column: x = 47 is column 1, 48 is column 2. Rows count downward while
    // y grows upward, so y = 400 is row 0 and 368 is row 1.
    enemy.col = (enemy.x + 16) / 32;
    enemy.row = (400 - enemy.y) / 32;
}

int FootX(const SEnemy& enemy) {
    return enemy.anim ? enemy.x + enemy.anim->xOffset + enemy.anim->width / 2 : enemy.x;
}

void SnapToGrid(SEnemy& enemy) {
    // Rounds to a multiple of 32, with the halfway point going down: 16 becomes 0, 17 becomes 32.
    enemy.x = (enemy.x + 15) / 32 * 32;
    enemy.y = (enemy.y + 15) / 32 * 32;
}

bool CanEnemyMove(const SEnemy& enemy, int dx, int dy) {
    // A positive dy means up, which is a smaller row number.
    return StandableCell(enemy.col + dx, enemy.row - dy);
}

bool IsCellStandable(const SEnemy&, int col, int row) {
    return StandableCell(col, row);
}

bool SetOperation(SEnemy& enemy, int code) {
    if (!enemy.type) return false;
    SEnemyType& type = *enemy.type;
    // Tested for every code, not just walks, but logged once for each type.
    if (type.speedX == 0 && !type.zeroSpeedLogged) {
        g_log.Write(loglevel::Survivable, "Div by zero : SetOperation");
        type.zeroSpeedLogged = true;
    }
    switch (code) {
    case OP_WALK_RIGHT:
    case OP_WALK_LEFT: {
        const bool left = code == OP_WALK_LEFT;
        // This may draw a random number even when the cell test then fails. Swapping the two would
        // change the sequence that a seed produces.
        if (RefusesReversal(enemy, left ? OP_WALK_RIGHT : OP_WALK_LEFT)) return false;
        if (!CanEnemyMove(enemy, left ? -1 : 1, 0)) return false;
        // A type that cannot walk does not walk, rather than divide by zero.
        if (type.speedX == 0) return false;
        StartWalk(enemy, code, left);
        return true;
    }
    case OP_CLIMB_UP:
    case OP_CLIMB_DOWN: {
        const bool down = code == OP_CLIMB_DOWN;
        if (RefusesReversal(enemy, down ? OP_CLIMB_UP : OP_CLIMB_DOWN)) return false;
        if (type.isKey) return false;
        if (!CanEnemyMove(enemy, 0, down ? -1 : 1)) return false;
        if (type.speedY == 0) return false;
        StartClimb(enemy, code, down);
        return true;
    }
    case OP_TRAPPED:
        // An enemy already trapped keeps its running count. Starting again would lengthen its stay
        // and overwrite savedStep.
        if (enemy.operation != OP_TRAPPED) StartTrapped(enemy);
        return true;
    case OP_FALL:
        g_log.Write(loglevel::Diagnostic, "FALL Lives=%d", enemy.lives);
        // Unlike the StartSpecial operations, a fall leaves step and savedStep as they are.
        enemy.operation = OP_FALL;
        enemy.anim = type.anims[ENEMY_ANIM_WALK];
        enemy.stepLimit = FrameCount(enemy.anim);
        enemy.mirrorX = enemy.heading == 0 ? 1 : 0;
        enemy.fallCount = 0;
        return true;
    case OP_KILL:
        g_log.Write(loglevel::Diagnostic, "KILL Lives=%d", enemy.lives);
        StartSpecial(enemy, OP_KILL, ENEMY_ANIM_DIE);
        // Reviving plays this same animation in reverse and leaves the flag set, so it is cleared
        // here.
        if (enemy.anim) enemy.anim->reverse = false;
        return true;
    case OP_SWING:
        if (!type.Swings()) return false;
        StartSpecial(enemy, OP_SWING, ENEMY_ANIM_SPECIAL);
        return true;
    case OP_GENERATE:
        // A second request while generating is refused, which keeps the animation from starting
        // over.
        if (type.canGenerate == 0 || enemy.operation == OP_GENERATE) return false;
        StartSpecial(enemy, OP_GENERATE, ENEMY_ANIM_SPECIAL);
        return true;
    case OP_VANISH:
        if (!type.Teleports() || enemy.operation == OP_APPEAR) return false;
        StartSpecial(enemy, OP_VANISH, ENEMY_ANIM_SPECIAL);
        if (enemy.anim) enemy.anim->reverse = false;
        return true;
    case OP_APPEAR:
        StartSpecial(enemy, OP_APPEAR, ENEMY_ANIM_SPECIAL);
        if (enemy.anim) {
            // Appearing is the vanishing animation played backwards, so it starts from the end.
            enemy.anim->reverse = true;
            enemy.anim->current = enemy.anim->frameCount;
        }
        return true;
    case OP_REVIVE:
        StartSpecial(enemy, OP_REVIVE, ENEMY_ANIM_DIE);
        if (enemy.anim) {
            enemy.anim->reverse = true;
            enemy.anim->current = 0;
        }
        return true;
    default:
        return false;
    }
}

void TrapEnemy(SEnemy& enemy) {
    // StartTrapped takes the depth from enemy.hole, so the hole must be set before this call.
    // Without one the step limit is 0.
    SetOperation(enemy, OP_TRAPPED);
}

void KillEnemy(SEnemy& enemy) {
    if (enemy.operation == OP_KILL) return;
    PlayLevelSound(LS_ENEMY_KILL, enemy.x, enemy.y);
    if (enemy.operation == OP_TRAPPED) ReleaseHole(enemy);
    SetOperation(enemy, OP_KILL);
}

void ReleaseHole(SEnemy& enemy) {
    // The cell is cleared only while it still names this enemy, so a hole that has passed to
    // another stays occupied. The enemy's own pointer is dropped either way.
    if (SCell* hole = enemy.hole; hole && hole->trappedEnemy == &enemy) {
        hole->enemyInHole = false;
        hole->trappedEnemy = nullptr;
    }
    enemy.hole = nullptr;
}
