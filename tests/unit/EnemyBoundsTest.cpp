// Every search of the enemies ends, even where nothing it looks for exists.
#include "unit/EnemyFixtures.h"

namespace {

using EnemyBounds = EnemyWorld;

// One cell of ground at (col, row) in the air, with the enemy of that type on it.
SLevelFixture Island(int col, int row, const std::string& type) {
    // Cells are indexed column first. Only this one is filled here, so the enemy has no
    // neighbouring ground to walk to.
    SLevelFixture level;
    level.cells[col][row].kind = 1;
    level.enemies = {EnemyWorld::At(col, row, type)};
    return level;
}

} // namespace

// The return value is the number of attempts spent, so kChooseAttempts means the whole budget ran
// out without a choice. The enemy then keeps OP_NONE, and its next update only counts a step, from
// 0 to 1 against a limit of 0.
TEST_F(EnemyBounds, AWalledInEnemyGivesUpChoosingAndTriesAgainNextFrame) {
    Load(Island(10, 5, "Walker"), {Type("Walker")});
    SEnemy& enemy = E(0);
    Stand(enemy, 10, 5, OP_NONE);
    enemy.stepLimit = 0;
    SeedRandom(1);
    EXPECT_EQ(ChooseNextOperation(enemy), enemybounds::kChooseAttempts);
    EXPECT_EQ(enemy.operation, OP_NONE);
    UpdateEnemy(enemy);
    EXPECT_EQ(enemy.operation, OP_NONE);
    EXPECT_EQ(enemy.step, 1) << "past its limit: it chooses again next frame";
    EXPECT_EQ(enemy.x, 320);
}

TEST_F(EnemyBounds, AWalledInEnemyRevivesAndPlaysItsRevivalToTheEnd) {
    SEnemyTypeFixture walker = Type("Walker");
    walker.lives = 2;
    Load(Island(10, 5, "Walker"), {walker});
    SEnemy& enemy = E(0);
    Stand(enemy, 10, 5, OP_WALK_RIGHT);
    ASSERT_TRUE(SetOperation(enemy, OP_KILL));
    // One step short of the limit, so the single update below finishes the death and takes a life,
    // 2 to 1.
    enemy.step = enemy.stepLimit - 1;
    SeedRandom(2);
    UpdateEnemy(enemy);
    EXPECT_TRUE(LogHas(" 2 Lives_NoKill=1"));
    EXPECT_EQ(enemy.operation, OP_REVIVE) << "nothing else could be set";
    EXPECT_EQ(enemy.lives, 1);
    EXPECT_EQ(enemy.step, 0);
    EXPECT_EQ(enemy.stepLimit, 4);
    // Twelve updates run past the revival's limit of 4 more than once. The enemy must stay alive
    // in OP_REVIVE when no other operation can follow it.
    for (int frame = 0; frame < 12; ++frame) UpdateEnemy(enemy);
    EXPECT_TRUE(enemy.active);
    EXPECT_EQ(enemy.operation, OP_REVIVE);
}

TEST_F(EnemyBounds, ATeleportWithNowhereToGoLeavesTheEnemyWhereItIs) {
    SEnemyTypeFixture ghost = Type("Ghost");
    ghost.flags[ENEMY_FLAG_TELEPORTS] = 1;
    // The only ground is the cell beside Pimbo's start, too close to him.
    Load(Island(2, 10, "Ghost"), {ghost});
    SEnemy& enemy = E(0);
    Stand(enemy, 2, 10, OP_WALK_RIGHT);
    ASSERT_TRUE(SetOperation(enemy, OP_VANISH));
    SeedRandom(3);
    EXPECT_EQ(ChooseOperation(enemy), OP_APPEAR);
    // Each try costs two draws, so a search that fails throughout uses exactly twice
    // kTeleportTries. DrewExactly reseeds the generator, so a later check needs its own
    // SeedRandom.
    EXPECT_TRUE(DrewExactly(3, 2 * enemybounds::kTeleportTries));
    // Still the cell given to Stand: x is 32 * 2 = 64 and y is 384 - 32 * 10 = 64.
    EXPECT_EQ(enemy.x, 64);
    EXPECT_EQ(enemy.y, 64);
}

TEST_F(EnemyBounds, ASpawnIntoADeadEnemysSlotDoesNotInheritItsDeath) {
    SEnemyTypeFixture walker = Type("Walker");
    walker.decisionPercent = 100; // never keeps the operation it finds
    Load(Island(10, 5, "Walker"), {walker});
    SEnemy& dead = E(0);
    Stand(dead, 10, 5, OP_WALK_RIGHT);
    ASSERT_TRUE(SetOperation(dead, OP_KILL));
    // Freeing the slot by hand leaves OP_KILL and its steps behind, which is the state the spawn
    // has to clear.
    dead.active = 0;
    SeedRandom(4);
    g_enemyPopulation.GenerateEnemy(g_enemyTypes.FindEnemy("Walker"), 320, 224);
    EXPECT_TRUE(LogHas(" 2 GENERATE AIiterations=20002 operation=4 ID=0"));
    // The reference names slot 0, not one particular enemy, so from here on it shows the newcomer.
    EXPECT_EQ(dead.operation, OP_NONE);
    // Ten updates outlast the four frames of EnemyDie, so an inherited death would have emptied
    // the slot by now.
    for (int frame = 0; frame < 10; ++frame) g_enemyPopulation.UpdateEnemies();
    EXPECT_TRUE(dead.active) << "it does not die of its predecessor's death";
    EXPECT_EQ(dead.lives, 1);
}

TEST_F(EnemyBounds, ADamagedCatalogueCannotMakeOneDeathDrawMillionsOfTimes) {
    // Entries that can never be chosen, behind the largest drop count: one
    // budget of draws for the whole death, then the drops end.
    SEnemyTypeFixture miser = Type("Miser");
    miser.dropCount = CEnemyPopulation::kMaxDropCount;
    miser.drops = {{"Coin", 0}, {"Gem", 0}};
    SEnemyTypeFixture empty = Type("Empty");
    empty.dropCount = 3;
    Load(Island(10, 5, "Miser"), {miser, empty});
    // The counts below must cover this one death and not the lines written while loading.
    ResetLog();
    SeedRandom(5);
    g_enemyPopulation.DropThings(E(0));
    EXPECT_EQ(LogCount(" 3 CEnemyPopulation::DropThings nothing to drop"), 1);
    EXPECT_EQ(LogCount(" 4 DropThings 0"), 0);
    // The total depends on kDropDraws alone. Were the budget renewed for each drop, it would be
    // multiplied by kMaxDropCount.
    EXPECT_TRUE(DrewExactly(5, 2 + 2 * CEnemyPopulation::kDropDraws));

    // Changing the type of the living enemy tests the empty table without loading another level.
    E(0).type = g_enemyTypes.FindEnemy("Empty");
    SeedRandom(6);
    g_enemyPopulation.DropThings(E(0));
    EXPECT_TRUE(DrewExactly(6, 0)) << "no table to draw from";
}

TEST_F(EnemyBounds, ATypeWithoutSpeedNeverDividesByIt) {
    SEnemyTypeFixture stuck = Type("Stuck");
    stuck.speedX = 0;
    stuck.speedY = 0;
    SLevelFixture level = SLevelFixture::Floor();
    for (int row = 0; row < 10; ++row) level.Row(row, "HHHHHHHHHHHHHHHHHHHH");
    level.enemies = {At(5, 8, "Stuck")};
    Load(level, {stuck});
    SEnemy& enemy = E(0);
    Stand(enemy, 5, 8, OP_NONE);
    // With both speeds zero, walking and climbing must each be refused, whichever axis they use.
    for (int code : {OP_WALK_RIGHT, OP_WALK_LEFT, OP_CLIMB_UP, OP_CLIMB_DOWN})
        EXPECT_FALSE(SetOperation(enemy, code)) << code;
    SeedRandom(7);
    for (int frame = 0; frame < 20; ++frame) g_enemyPopulation.UpdateEnemies();
    EXPECT_TRUE(enemy.active);
    // Four refused calls and twenty frames of choosing share this single line.
    EXPECT_EQ(LogCount(" 3 Div by zero : SetOperation"), 1)
        << "said once, not thousands of times a frame";
}
