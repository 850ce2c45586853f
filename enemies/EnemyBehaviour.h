// The life of one enemy: its operations, its step each frame and its choices.
#pragma once

#include "enemies/Enemy.h"

// The enemy's cell from its position: the cell of a standing 32-wide sprite.
void PlaceInCell(SEnemy& enemy);
// Where the enemy's feet are: the middle of its picture, at its position's height.
int FootX(const SEnemy& enemy);
// Rounds the position to the nearest multiple of 32 (an exact half goes down).
void SnapToGrid(SEnemy& enemy);

// The cell (col + dx, row - dy) can be walked or climbed into: its loaded kind
// is ground or ladder and no enemy sits trapped in the cell below it.
bool CanEnemyMove(const SEnemy& enemy, int dx, int dy);
// The same test for the cell (col, row) itself.
bool IsCellStandable(const SEnemy& enemy, int col, int row);

// Puts the enemy into an operation; false when the operation is refused.
bool SetOperation(SEnemy& enemy, int code);
// One frame of an active enemy: the fall out of a hole it was hammered
// through, its cell, and a step of its operation.
void UpdateEnemy(SEnemy& enemy);
void StepEnemy(SEnemy& enemy);
// The operation the enemy wishes to do next; SetOperation may still refuse it.
int ChooseOperation(SEnemy& enemy);
// Chooses and sets operations until one is accepted; answers the number of
// refused attempts.
int ChooseNextOperation(SEnemy& enemy);
// Moves the enemy to a random standable cell well away from Pimbo.
void TeleportEnemy(SEnemy& enemy);
// The enemy has walked onto the hole of enemy.hole.
void TrapEnemy(SEnemy& enemy);
// A blast, a mine or a thrown ball hit the enemy.
void KillEnemy(SEnemy& enemy);
// The enemy is out of its hole for good (dead, dropped through, or its slot
// taken by a newcomer): the cell no longer holds it, and it no longer has a hole.
void ReleaseHole(SEnemy& enemy);

namespace enemybounds {
// A choice that keeps being refused gives up after this many attempts; the
// enemy then stays in the operation it ended and tries again next frame.
constexpr int kChooseAttempts = 10001;
// Fleeing far from Pimbo starts the choice over; after this many restarts the
// enemy takes the default choice instead.
constexpr int kFleeRestarts = 1000;
// Cells tried for a teleport before the enemy stays where it is.
constexpr int kTeleportTries = 10000;
} // namespace enemybounds
