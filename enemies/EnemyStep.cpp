// One frame of an enemy: walking, climbing, sitting in a hole, falling, dying.
#include "enemies/EnemyBehaviour.h"

#include "core/Anim.h"
#include "core/Log.h"
#include "enemies/EnemyLevel.h"
#include "enemies/EnemyPopulation.h"
#include "enemies/EnemyType.h"
#include "runtime/ParticleMgr.h"
#include "terrain/CellGrid.h"

namespace {

int CurrentFrame(const SEnemy& enemy) {
    return enemy.anim ? enemy.anim->current : -1;
}

// Sits in its hole and fills it back while it is unhurt.
void StepTrapped(SEnemy& enemy) {
    if (enemy.holeWait > 0) --enemy.holeWait;
    SCell* hole = enemy.hole;
    if (!hole) {
        enemy.step = enemy.stepLimit;
        return;
    }
    const int trapTime = enemy.type->trapTime;
    // A trap time below 1 ends the stay at once (its limit is not above 0).
    if (hole->holeDepth != 0 && trapTime > 0 && enemy.step % trapTime == 0 && enemy.holeWait == 0 &&
        enemy.health == 100)
        --hole->holeDepth;
    if (hole->holeDepth == 0) enemy.step = enemy.stepLimit;
}

void StepFall(SEnemy& enemy) {
    const bool onGround =
        CanEnemyMove(enemy, 0, 0) && enemy.fallCount >= 4 && enemy.fallCount % 4 == 0;
    if (onGround || enemy.fallCount == -1) {
        // One life for every three whole cells; the dying that follows takes
        // one of them, so the landing gives that one back in advance.
        const int fallen = enemy.fallCount * 8 / 32 / 3;
        enemy.lives -= fallen - 1;
        g_log.Write(loglevel::Info, "LivesDelta=%d", fallen);
        enemy.fallCount = -1;
        enemy.step = enemy.stepLimit;
        return;
    }
    enemy.y -= 8;
    PlaceInCell(enemy);
    ++enemy.fallCount;
}

void StepSwing(const SEnemy& enemy) {
    CEnemyTarget& pimbo = g_enemyPopulation.Level().Target();
    const bool level = pimbo.Y() - 16 < enemy.y && enemy.y < pimbo.Y() + 16;
    const bool inFront =
        (enemy.heading == 1 && pimbo.X() > enemy.x) || (enemy.heading == 0 && pimbo.X() < enemy.x);
    if (CurrentFrame(enemy) == 1 && level && inFront) pimbo.Freeze();
}

void DieForGood(SEnemy& enemy) {
    CEnemyList& list = g_enemyPopulation.Level().Enemies();
    enemy.active = 0;
    if (enemy.type->isKey) list.hasKeyType = false;
    // While the key enemy lives, every other death weakens it.
    if (list.hasKeyType && list.keyEnemy) --list.keyEnemy->lives;
    g_enemyPopulation.DropThings(enemy);
}

void ChooseAfter(SEnemy& enemy) {
    // Out of a hole the walk goes on from the step it had reached.
    if (enemy.operation != OP_TRAPPED) enemy.savedStep = 0;
    ChooseNextOperation(enemy);
}

void EndOperation(SEnemy& enemy) {
    switch (enemy.operation) {
    case OP_TRAPPED:
        if (enemy.health == 100) {
            if (enemy.hole) {
                enemy.hole->holeDepth = 0;
                enemy.hole->enemyInHole = false;
            }
            ChooseAfter(enemy);
        } else {
            // Hurt: stays in the hole, recovering a point a frame.
            ++enemy.health;
            enemy.step = enemy.stepLimit - 1;
        }
        return;
    case OP_FALL:
        // Falls on past its limit until it lands.
        if (enemy.fallCount == -1) {
            enemy.savedStep = 0;
            SetOperation(enemy, OP_KILL);
        }
        return;
    case OP_KILL:
        --enemy.lives;
        if (enemy.lives > 0) {
            g_log.Write(loglevel::Diagnostic, "Lives_NoKill=%d", enemy.lives);
            SetOperation(enemy, OP_REVIVE);
            enemy.health = 100;
            ChooseAfter(enemy);
        } else {
            DieForGood(enemy);
        }
        return;
    default:
        ChooseAfter(enemy);
        return;
    }
}

} // namespace

void UpdateEnemy(SEnemy& enemy) {
    if (!enemy.type) return;
    // Health only drops while the enemy sits in a hole: it is hammered through.
    if (enemy.health <= 0 && enemy.operation != OP_FALL && enemy.operation != OP_KILL) {
        ReleaseHole(enemy);
        SetOperation(enemy, OP_FALL);
    }
    PlaceInCell(enemy);
    StepEnemy(enemy);
}

void StepEnemy(SEnemy& enemy) {
    if (g_enemyPopulation.Level().Frozen() || !enemy.type) return;
    const SEnemyType& type = *enemy.type;
    switch (enemy.operation) {
    case OP_WALK_RIGHT:
        enemy.x += type.speedX;
        break;
    case OP_WALK_LEFT:
        enemy.x -= type.speedX;
        break;
    case OP_CLIMB_UP:
        enemy.y += type.speedY;
        break;
    case OP_CLIMB_DOWN:
        enemy.y -= type.speedY;
        break;
    case OP_TRAPPED:
        StepTrapped(enemy);
        break;
    case OP_FALL:
        StepFall(enemy);
        break;
    case OP_SWING:
        StepSwing(enemy);
        break;
    case OP_GENERATE:
        if (CurrentFrame(enemy) == 15)
            g_enemyPopulation.GenerateEnemy(g_enemyPopulation.RandomSpawnType(), enemy.x, enemy.y);
        break;
    default:
        break;
    }
    ++enemy.step;
    if (enemy.step >= enemy.stepLimit) EndOperation(enemy);
    if (enemy.step < 0) enemy.step = 0;
}
