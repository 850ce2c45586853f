// An enemy's choice of its next operation, and its teleport.
#include "enemies/EnemyBehaviour.h"

#include "core/Random.h"
#include "enemies/EnemyLevel.h"
#include "enemies/EnemyPopulation.h"
#include "enemies/EnemyType.h"
#include "terrain/CellGrid.h"

#include <cmath>
#include <cstdlib>

namespace {

enum EStrategy { STRATEGY_RANDOM, STRATEGY_REVERSE, STRATEGY_CHASE, STRATEGY_FLEE, STRATEGY_NONE };

// The strictly largest of the four weighted draws; a tie at the top picks none.
EStrategy Strategy(int random, int reverse, int chase, int flee) {
    const int values[4] = {random, reverse, chase, flee};
    int best = 0;
    for (int i = 1; i < 4; ++i)
        if (values[i] > values[best]) best = i;
    for (int i = 0; i < 4; ++i)
        if (i != best && values[i] == values[best]) return STRATEGY_NONE;
    return static_cast<EStrategy>(best);
}

// k of a draw: right, left, up, down (up in the three lowest rows), and up
// for everything above; climbing up is the likeliest wish.
int DirectionFor(int k, int row) {
    switch (k) {
    case 0:
        return OP_WALK_RIGHT;
    case 1:
        return OP_WALK_LEFT;
    case 3:
        return row < 8 ? OP_CLIMB_DOWN : OP_CLIMB_UP;
    default:
        return OP_CLIMB_UP;
    }
}

int DefaultChoice(const SEnemy& enemy) {
    return DirectionFor(Roll(7), enemy.row);
}

bool PimboLevelInFront(const SEnemy& enemy) {
    const CEnemyTarget& pimbo = g_enemyPopulation.Level().Target();
    const bool level = pimbo.Y() - 16 < enemy.y && enemy.y < pimbo.Y() + 16;
    return level && ((enemy.heading == 1 && pimbo.X() > enemy.x) ||
                     (enemy.heading == 0 && pimbo.X() < enemy.x));
}

} // namespace

int ChooseOperation(SEnemy& enemy) {
    const SEnemyType& type = *enemy.type;
    const CEnemyTarget& pimbo = g_enemyPopulation.Level().Target();
    for (int restart = 0; restart <= enemybounds::kFleeRestarts; ++restart) {
        if (enemy.operation == OP_VANISH) {
            TeleportEnemy(enemy);
            return OP_APPEAR;
        }
        if (Roll(100) > type.decisionPercent) return enemy.operation;
        const int random = Roll(type.weightRandom);
        const int reverse = Roll(type.weightReverse);
        const int chase = Roll(type.weightChase);
        const int flee = Roll(type.weightFlee);
        const bool onGround = enemy.heading == 0 || enemy.heading == 1;
        if (PimboLevelInFront(enemy) && type.Swings() && Roll(10) == 0 && onGround &&
            enemy.operation != OP_SWING)
            return OP_SWING;
        if (type.Teleports() && Roll(10) == 0 && onGround && enemy.operation != OP_APPEAR)
            return OP_VANISH;
        if (type.isKey && Roll(2000) == 0 && onGround && enemy.operation != OP_GENERATE)
            return OP_GENERATE;
        if (Roll(7) >= 2 && enemy.row >= 8) return OP_CLIMB_UP;

        const int dc = enemy.col - pimbo.Col();
        const int dr = enemy.row - pimbo.Row();
        switch (Strategy(random, reverse, chase, flee)) {
        case STRATEGY_RANDOM:
            return DirectionFor(Roll(4), enemy.row);
        case STRATEGY_REVERSE:
            if (enemy.operation == OP_WALK_RIGHT) return OP_WALK_LEFT;
            if (enemy.operation == OP_WALK_LEFT) return OP_WALK_RIGHT;
            if (!type.isKey && enemy.operation == OP_CLIMB_UP) return OP_CLIMB_DOWN;
            if (!type.isKey && enemy.operation == OP_CLIMB_DOWN) return OP_CLIMB_UP;
            return DefaultChoice(enemy);
        case STRATEGY_CHASE:
            if (Roll(2) == 1 || type.isKey) return dc >= 0 ? OP_WALK_LEFT : OP_WALK_RIGHT;
            return dr < 0 ? OP_CLIMB_DOWN : OP_CLIMB_UP;
        case STRATEGY_FLEE:
            // Far from Pimbo there is little to flee from: think again.
            if (Roll(std::abs(dc) + std::abs(dr)) / 2 != 0) continue;
            if (Roll(2) == 1 || type.isKey) return dc >= 0 ? OP_WALK_RIGHT : OP_WALK_LEFT;
            return dr >= 0 ? OP_CLIMB_DOWN : OP_CLIMB_UP;
        case STRATEGY_NONE:
            return DefaultChoice(enemy);
        }
    }
    return DefaultChoice(enemy);
}

int ChooseNextOperation(SEnemy& enemy) {
    int refused = 0;
    // A reviving enemy goes on choosing until it is out of its revival; one
    // that cannot move at all stays in it, plays it to its end and chooses again.
    for (int attempt = 0; attempt < enemybounds::kChooseAttempts; ++attempt) {
        if (!SetOperation(enemy, ChooseOperation(enemy))) {
            ++refused;
            continue;
        }
        if (enemy.operation != OP_REVIVE) break;
    }
    return refused;
}

void TeleportEnemy(SEnemy& enemy) {
    const CEnemyTarget& pimbo = g_enemyPopulation.Level().Target();
    for (int tries = 0; tries < enemybounds::kTeleportTries; ++tries) {
        const int col = Roll(20);
        const int row = Roll(11);
        const int x = 32 * col, y = 384 - 32 * row;
        const double dx = x - pimbo.X(), dy = y - pimbo.Y();
        if (std::sqrt(dx * dx + dy * dy) < 128.0) continue;
        if (!IsCellStandable(enemy, col, row)) continue;
        enemy.x = x;
        enemy.y = y;
        return;
    }
}
