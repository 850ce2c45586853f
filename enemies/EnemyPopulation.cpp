// The enemies of the level as a group: update, spawning, holes, contact and drops.
#include "enemies/EnemyPopulation.h"

#include "core/Anim.h"
#include "core/Log.h"
#include "core/Random.h"
#include "enemies/EnemyBehaviour.h"
#include "enemies/EnemyLevel.h"
#include "enemies/EnemyType.h"
#include "runtime/LooseThings.h"
#include "runtime/ThingMgr.h"
#include "terrain/CellGrid.h"

#include <algorithm>

CEnemyPopulation g_enemyPopulation;

namespace {

bool OffScreen(const SEnemy& enemy) {
    return enemy.x > 640 || enemy.x < -128 || enemy.y > 480 || enemy.y < -128;
}

// The type's circles, given in the picture's own coordinates from its top
// left, placed where the enemy stands.
void PlaceCircles(SEnemy& enemy) {
    const SControlPoints& shape = enemy.type->hitPoints;
    const CAnim* anim = enemy.anim;
    const int width = anim ? anim->width : 0, height = anim ? anim->height : 0;
    const int offsetX = anim ? anim->xOffset : 0, offsetY = anim ? anim->yOffset : 0;
    enemy.worldPoints.Clear();
    for (int i = 0; i < shape.count; ++i) {
        const SControlPoint& point = shape.points[i];
        const int x = (enemy.mirrorX ? width - point.x : point.x) + enemy.x + offsetX;
        const int y = (enemy.mirrorY ? point.y : height - point.y) + enemy.y + offsetY;
        enemy.worldPoints.Add(x, y, point.radius);
    }
}

bool TouchesPimbo(const SEnemy& enemy) {
    return enemy.operation != OP_TRAPPED && enemy.operation != OP_FALL &&
           enemy.operation != OP_KILL;
}

} // namespace

int CEnemyPopulation::UpdateEnemies() {
    CEnemyList& list = Level().Enemies();
    int stepped = 0;
    for (int i = 0; i < list.count; ++i) {
        SEnemy& enemy = list.enemies[i];
        // An enemy whose lives were taken from outside (the key enemy) dies now.
        if (enemy.active && enemy.lives <= 0 && enemy.operation != OP_KILL) {
            if (enemy.operation == OP_TRAPPED) ReleaseHole(enemy);
            SetOperation(enemy, OP_KILL);
            enemy.lives = 0;
        }
        if (enemy.active) {
            UpdateEnemy(enemy);
            ++stepped;
        }
        if (OffScreen(enemy)) enemy.active = 0;
    }
    return stepped;
}

void CEnemyPopulation::GenerateEnemy(SEnemyType* type, int x, int y) {
    CEnemyList& list = Level().Enemies();
    if (!type) return;
    int slot = 0;
    while (slot < list.count && list.enemies[slot].active) ++slot;
    if (slot >= list.count) return;

    SEnemy& enemy = list.enemies[slot];
    ReleaseHole(enemy);
    enemy.animFrame = 0;
    enemy.holeWait = 0;
    enemy.step = 0;
    enemy.stepLimit = 0;
    enemy.x = x;
    enemy.y = y;
    enemy.type = type;
    enemy.anim = type->anims[ENEMY_ANIM_WALK];
    enemy.mirrorX = 0;
    enemy.mirrorY = 0;
    enemy.active = 1;
    enemy.lives = type->lives;
    enemy.health = 100;
    // Refused: the slot keeps the operation of its last occupant, which the
    // first choice below may well keep.
    SetOperation(enemy, OP_NONE);
    SnapToGrid(enemy);
    PlaceInCell(enemy);
    enemy.step = 0;
    enemy.id = slot;

    // Refused choices are retried up to the usual limit; a last occupant's
    // fall or death must not carry over, so choosing goes on while one is
    // left, up to twice that limit, and after that the newcomer just stands.
    int refused = 0;
    bool leftOver = true;
    for (int attempt = 1; attempt <= 2 * enemybounds::kChooseAttempts; ++attempt) {
        const bool accepted = SetOperation(enemy, ChooseOperation(enemy));
        if (!accepted) ++refused;
        leftOver = enemy.operation == OP_FALL || enemy.operation == OP_KILL;
        if (!leftOver && (accepted || attempt >= enemybounds::kChooseAttempts)) break;
    }
    if (leftOver) {
        enemy.operation = OP_NONE;
        enemy.anim = type->anims[ENEMY_ANIM_WALK];
        enemy.step = 0;
        enemy.stepLimit = 0;
    }
    g_log.Write(loglevel::Diagnostic, "GENERATE AIiterations=%d operation=%d ID=%d", refused,
                enemy.operation, slot);
}

SEnemyType* CEnemyPopulation::RandomSpawnType() {
    const CEnemyList& list = Level().Enemies();
    if (list.fileCount <= 0 || !list.enemies) return nullptr;
    SEnemyType* type = nullptr;
    for (int draw = 0; draw < kSpawnTypeDraws; ++draw) {
        type = list.enemies[Roll(list.fileCount - 1)].type;
        if (type && !type->isKey) return type;
    }
    return type;
}

namespace {

// What Pimbo's equipment already outdoes is not dropped.
bool Useless(const SThing* thing) {
    return !thing || g_enemyPopulation.Level().Target().Outdoes(*thing);
}

} // namespace

void CEnemyPopulation::DropThings(SEnemy& enemy) {
    if (!enemy.type) return;
    const SEnemyType& type = *enemy.type;
    if (type.dropEntryCount <= 0) return;
    // One budget for the whole death: a damaged table whose entries can never
    // be chosen, or only undroppable ones, must not cost a frame millions of draws.
    int drawsLeft = kDropDraws;
    for (int i = 0; i < type.dropCount; ++i) {
        // The thrown thing's speed on each axis, -4 .. 4.
        const int vx = Roll(8) - 4;
        const int vy = Roll(8) - 4;
        SThing* chosen = nullptr;
        for (; drawsLeft > 0 && !chosen; --drawsLeft) {
            const int entry = std::min(Roll(type.dropEntryCount), type.dropEntryCount - 1);
            if (Roll(100) < type.drops[entry].chance && !Useless(type.drops[entry].thing))
                chosen = type.drops[entry].thing;
        }
        if (!chosen) {
            g_log.Write(loglevel::Survivable, "CEnemyPopulation::DropThings nothing to drop");
            return;
        }
        if (chosen->droppable)
            Level().LooseThings().Spawn(enemy.x, enemy.y, vx, vy, chosen);
        else
            --i; // drawn again
        g_log.Write(loglevel::Info, "DropThings %d", i);
    }
}

void CEnemyPopulation::CaptureInHoles() {
    CEnemyLevel& level = Level();
    CEnemyList& list = level.Enemies();
    for (int i = 0; i < list.count; ++i) {
        SEnemy& enemy = list.enemies[i];
        if (!enemy.active || enemy.operation == OP_KILL) continue;
        const int footX = FootX(enemy);
        // Only a foot exactly on a hole's middle falls in: speeds that do
        // not divide 32 can step over a hole.
        for (int col = 0; col < CCellGrid::kCols; ++col)
            for (int row = 0; row < CCellGrid::kRows; ++row) {
                SCell& cell = level.Grid().At(col, row);
                if (cell.holeDepth == 0 || footX != 32 * col + 16 ||
                    enemy.y != CCellGrid::kTop - 32 * row)
                    continue;
                enemy.hole = &cell;
                TrapEnemy(enemy);
                cell.enemyInHole = true;
                cell.trappedEnemy = &enemy;
            }
    }
}

void CEnemyPopulation::CollideEnemies() {
    CEnemyLevel& level = Level();
    CEnemyList& list = level.Enemies();
    for (int i = 0; i < list.count; ++i) {
        SEnemy& enemy = list.enemies[i];
        if (!enemy.active || !enemy.type) continue;
        PlaceCircles(enemy);
        if (level.Grid().damageZones.Collide(enemy.worldPoints, true, &enemy, 0)) KillEnemy(enemy);
        if (TouchesPimbo(enemy) &&
            enemy.worldPoints.Collide(level.Target().Body(), false, nullptr, 0)) {
            if (level.Frozen()) {
                // Frozen into a crystal: Pimbo collects it.
                level.AddScore(100);
                enemy.active = 0;
            } else {
                level.Target().LoseLife();
            }
        }
    }
}
