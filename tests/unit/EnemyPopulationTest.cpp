// The enemies of a level together: slots, spawning, removal, holes, timers, drops.
#include "unit/EnemyFixtures.h"

#include <GL/gl.h>

namespace {

using EnemyPopulation = EnemyWorld;

SLevelFixture Floor(const std::vector<SEnemyFixture>& enemies) {
    SLevelFixture level = SLevelFixture::Floor();
    level.enemies = enemies;
    return level;
}

// Pimbo at his start with his two body circles placed, unprotected.
void PimboAt(int x, int y) {
    CPimbo& pimbo = g_world.pimbo;
    // Only the pixel position changes; col and row keep the values Load gave them.
    pimbo.x = x;
    pimbo.y = y;
    pimbo.protection = 0;
}

int SpawnLines() {
    int lines = 0;
    // GenerateEnemy writes one such line for each enemy it places, so the count rises only when a
    // spawn succeeds.
    for (const std::string& line : LogLines())
        lines += line.rfind(" 2 GENERATE AIiterations=", 0) == 0;
    return lines;
}

} // namespace

TEST_F(EnemyPopulation, ThreeEnemiesHaveTwentyThreeSlotsAndNoTwentyFourthSpawn) {
    Load(Floor({At(3, 10, "Walker"), At(6, 10, "Walker"), At(9, 10, "Walker")}), {Type("Walker")});
    ASSERT_EQ(g_world.enemies.count, 23);
    SEnemyType* walker = g_enemyTypes.FindEnemy("Walker");
    SeedRandom(4);
    // The level's three enemies and these twenty spawns fill all 23 slots.
    for (int spawn = 0; spawn < 20; ++spawn) g_enemyPopulation.GenerateEnemy(walker, 200, 70);
    for (int slot = 0; slot < 23; ++slot) EXPECT_TRUE(E(slot).active) << slot;
    EXPECT_EQ(SpawnLines(), 20);
    const SEnemy& last = E(22);
    EXPECT_EQ(last.id, 22);
    // Positions are rounded down to multiples of 32: 200 becomes 6 * 32 = 192, and 70 becomes 2 *
    // 32 = 64.
    EXPECT_EQ(last.x, 192) << "snapped to the grid";
    EXPECT_EQ(last.y, 64);
    EXPECT_EQ(last.lives, 1);
    g_enemyPopulation.GenerateEnemy(walker, 200, 70);
    EXPECT_EQ(SpawnLines(), 20) << "a full list takes no spawn and says nothing";

    // A freed slot is the first one taken, even one of the level's own.
    E(1).active = 0;
    g_enemyPopulation.GenerateEnemy(walker, 320, 64);
    EXPECT_TRUE(E(1).active);
    EXPECT_EQ(E(1).x, 320);
    // The id follows the slot and not the order of spawning, so the newcomer in slot 1 has id 1.
    EXPECT_EQ(E(1).id, 1);
}

TEST_F(EnemyPopulation, SpawnTypesAvoidTheKeyTypeButTakeItAfterAThousandAndOneDraws) {
    SEnemyTypeFixture boss = Type("Boss");
    boss.isKey = 1;
    // The key enemy is the only one placed, so every draw picks a type to avoid. After
    // kSpawnTypeDraws of them the search gives up and returns it all the same.
    Load(Floor({At(3, 10, "Boss")}), {Type("Walker"), boss});
    SeedRandom(99);
    EXPECT_EQ(g_enemyPopulation.RandomSpawnType(), g_enemyTypes.FindEnemy("Boss"));
    EXPECT_TRUE(DrewExactly(99, CEnemyPopulation::kSpawnTypeDraws));

    // Now the slot before the last holds an ordinary type, so the first draw already succeeds.
    Load(Floor({At(3, 10, "Walker"), At(5, 10, "Boss")}), {Type("Walker"), boss});
    SeedRandom(99);
    EXPECT_EQ(g_enemyPopulation.RandomSpawnType(), g_enemyTypes.FindEnemy("Walker"));
    EXPECT_TRUE(DrewExactly(99, 1)) << "the last slot is drawn only on 32767";

    Load(Floor({}), {Type("Walker")});
    EXPECT_EQ(g_enemyPopulation.RandomSpawnType(), nullptr)
        << "a level without enemies has no type to give";
}

TEST_F(EnemyPopulation, EnemiesLeavingTheAreaAreRemovedJustBeyondItsEdges) {
    // The cases come in pairs, the last position that stays and the first beyond it: -128 to 640
    // across and -128 to 480 in height, both ends included.
    const struct {
        int x, y;
        bool stays;
    } cases[] = {{-128, 64, true}, {-129, 64, false}, {640, 64, true}, {641, 64, false},
                 {64, -128, true}, {64, -129, false}, {64, 480, true}, {64, 481, false}};
    for (const auto& c : cases) {
        // Each case needs a fresh level, because the one before may have removed the enemy.
        Load(Floor({At(3, 10, "Walker")}), {Type("Walker")});
        // Frozen, nobody moves: only the position decides.
        g_world.freezeTimer = 10;
        E(0).x = c.x;
        E(0).y = c.y;
        // The update that removes an enemy still counts it. Only the second call shows whether it
        // is gone.
        EXPECT_EQ(g_enemyPopulation.UpdateEnemies(), 1);
        EXPECT_EQ(E(0).active != 0, c.stays) << c.x << "," << c.y;
        EXPECT_EQ(g_enemyPopulation.UpdateEnemies(), c.stays ? 1 : 0);
    }
}

TEST_F(EnemyPopulation, AFrozenEnemyTouchingPimboIsCollectedForAHundredPoints) {
    SEnemyTypeFixture boss = Type("Boss");
    boss.isKey = 1;
    boss.points = {10, 16, 16};
    Load(Floor({At(3, 10, "Boss")}), {boss});
    ASSERT_TRUE(g_world.enemies.hasKeyType);
    PimboAt(96, 64);
    g_world.freezeTimer = 300;
    g_world.CollisionPass();
    EXPECT_EQ(g_world.score, 100);
    EXPECT_FALSE(E(0).active);
    EXPECT_EQ(g_world.pimbo.lives, 5);
    EXPECT_TRUE(g_world.enemies.hasKeyType) << "collected, not killed: no key bookkeeping";
    EXPECT_FALSE(LogHas(" 2 KILL Lives=1"));

    // Unfrozen the same touch costs Pimbo a life; away from him nothing happens.
    Load(Floor({At(3, 10, "Boss")}), {boss});
    PimboAt(96, 64);
    g_world.CollisionPass();
    EXPECT_EQ(g_world.pimbo.lives, 4);
    EXPECT_TRUE(E(0).active);
    Load(Floor({At(3, 10, "Boss")}), {boss});
    PimboAt(160, 64);
    g_world.CollisionPass();
    EXPECT_EQ(g_world.pimbo.lives, 5);
}

TEST_F(EnemyPopulation, TheCrystalStopHoldsEnemiesButTheirTouchStillCosts) {
    SEnemyTypeFixture walker = Type("Walker");
    walker.points = {10, 16, 16};
    walker.anims[ENEMY_ANIM_WALK] = "EnemyClimb"; // four frames, to see them stand still
    Load(Floor({At(3, 10, "Walker")}), {walker});
    g_world.Reset(true);
    PimboAt(96, 64);
    SEnemy& enemy = E(0);
    enemy.animFrame = 2;
    const int x = enemy.x, y = enemy.y, operation = enemy.operation, step = enemy.step;
    g_world.crystalTimer = 450;
    g_world.debugOverlay = false;
    for (int frame = 0; frame < 5; ++frame) g_world.Step();
    EXPECT_EQ(enemy.x, x);
    EXPECT_EQ(enemy.y, y);
    EXPECT_EQ(enemy.operation, operation);
    EXPECT_EQ(enemy.step, step);
    EXPECT_EQ(enemy.animFrame, 2) << "the picture is held";
    EXPECT_EQ(g_enemyPopulation.aliveEnemies, 0);
    EXPECT_EQ(g_world.pimbo.lives, 4) << "the touch still counts";

    g_world.crystalTimer = 0;
    g_world.Step();
    EXPECT_EQ(g_enemyPopulation.aliveEnemies, 1);
    EXPECT_EQ(enemy.animFrame, 3);
}

TEST_F(EnemyPopulation, OnlyAFootExactlyOnAHoleFallsIn) {
    // Speed 4 reaches the hole's middle; speed 3 steps over it.
    const struct {
        int speedX;
        bool trapped;
    } cases[] = {{4, true}, {3, false}};
    for (const auto& c : cases) {
        SEnemyTypeFixture walker = Type("Walker");
        walker.speedX = c.speedX;
        walker.decisionPercent = 0; // keeps walking the way it goes
        SLevelFixture level = Floor({At(2, 9, "Walker")});
        level.Row(9, "####################");
        Load(level, {walker});
        SEnemy& enemy = E(0);
        PlaceInCell(enemy);
        ASSERT_TRUE(SetOperation(enemy, OP_WALK_RIGHT));
        // The hole's column starts at x 192, 128 pixels from the enemy's 64. Steps of 4 land on it
        // after 32 frames, while steps of 3 go from 190 to 193. Sixty frames are enough for
        // either.
        g_world.grid.At(6, 10).holeDepth = 100;
        SeedRandom(5);
        bool trapped = false;
        for (int frame = 0; frame < 60 && !trapped; ++frame) {
            g_enemyPopulation.UpdateEnemies();
            // Holes are checked after every single move, since the enemy stands on the exact spot
            // for one frame only.
            g_enemyPopulation.CaptureInHoles();
            trapped = enemy.operation == OP_TRAPPED;
        }
        EXPECT_EQ(trapped, c.trapped) << "speed " << c.speedX;
        if (trapped) {
            // The loop stops at the capture, so this is the position at which the enemy fell in.
            EXPECT_EQ(enemy.x, 192);
        }
    }
}

TEST_F(EnemyPopulation, TheLastDeathOpensTheExitAndEveryDeathWeakensTheKeyEnemy) {
    SEnemyTypeFixture boss = Type("Boss");
    boss.isKey = 1;
    boss.lives = 2;
    Load(Floor({At(3, 10, "Walker"), At(8, 10, "Boss"), At(12, 10, "Walker")}),
         {Type("Walker"), boss});
    ASSERT_EQ(g_world.KeyEnemy(), &E(1));
    g_world.teleport.open = g_world.teleport.exitEnabled = false;
    SeedRandom(8);
    KillEnemy(E(0));
    for (int frame = 0; frame < 4; ++frame) g_enemyPopulation.UpdateEnemies();
    EXPECT_FALSE(E(0).active);
    EXPECT_EQ(E(1).lives, 1);
    KillEnemy(E(2));
    for (int frame = 0; frame < 4; ++frame) g_enemyPopulation.UpdateEnemies();
    EXPECT_FALSE(E(2).active);
    EXPECT_LE(E(1).lives, 0);
    g_world.Update();
    EXPECT_FALSE(g_world.teleport.open) << "the key enemy still stands";
    // Out of lives, it dies in the next update: once through its dying animation.
    for (int frame = 0; frame < 5; ++frame) g_enemyPopulation.UpdateEnemies();
    EXPECT_FALSE(E(1).active);
    EXPECT_FALSE(g_world.enemies.hasKeyType);
    g_world.Update();
    EXPECT_TRUE(g_world.teleport.open);
    EXPECT_TRUE(g_world.teleport.exitEnabled);
}

TEST_F(EnemyPopulation, DropsAreCountedInTheLog) {
    SEnemyTypeFixture rich = Type("Rich");
    rich.dropCount = 2;
    rich.drops = {{"Coin", 50}, {"Gem", 50}};
    // Loaded before the enemy catalogue, so that the drop names can be matched to things.
    WriteFile("Levels/things.thx", MakeThingCatalogue({{"Coin", "Coin"}, {"Gem", "Gem"}}));
    g_things.Load("Levels\\things.thx");
    Load(Floor({At(3, 10, "Rich")}), {rich});
    const std::vector<std::string> lines = LogLines();
    // Load writes other lines too, so the check starts at the first drop line and expects the next
    // two directly behind it.
    const auto coin = std::find(lines.begin(), lines.end(), " 4 Enemy=Rich powerup=Coin");
    ASSERT_NE(coin, lines.end());
    EXPECT_EQ(*(coin + 1), " 4 Enemy=Rich powerup=Gem");
    EXPECT_EQ(*(coin + 2), "10 CEnemyMgr loaded Levels\\enemy.en");
    ResetLog();
    // The drops are chosen by chance; a fixed seed keeps the run repeatable. The two drops are
    // numbered from 0.
    SeedRandom(12);
    g_enemyPopulation.DropThings(E(0));
    EXPECT_EQ(LogLines(), (std::vector<std::string>{" 4 Start of log file.", " 4 DropThings 0",
                                                    " 4 DropThings 1"}));
}

TEST_F(EnemyPopulation, FlickeringFadesOutAndBackAndTheShadowLiesUnderWalkersOnly) {
    SEnemyTypeFixture ghost = Type("Ghost");
    ghost.flags[ENEMY_FLAG_FLICKERS] = 1;
    Load(Floor({At(10, 6, "Ghost")}), {ghost});
    SEnemy& enemy = E(0);
    // Shown, then fading out over 41 frames down to 0.1.
    for (int frame = 0; frame < 41; ++frame)
        ShowAndDraw([](CPicture& shown) { g_enemyPopulation.ShowEnemies(shown, false); });
    EXPECT_EQ(enemy.fade.phase, 2);
    EXPECT_FLOAT_EQ(enemy.fade.alpha, 0.1f);
    EXPECT_GE(enemy.fade.counter, 99) << "100 .. 200, and hiding began in the same frame";
    EXPECT_LE(enemy.fade.counter, 199);
    glEnable(GL_BLEND); // as the world's draw has it
    ClearScreen();
    ShowAndDraw([](CPicture& shown) { g_enemyPopulation.ShowEnemies(shown, false); });
    EXPECT_NEAR(PixelAt(enemy.x + 16, enemy.y + 16).r, 26, 2)
        << "the untextured white picture at alpha 0.1";
    const int hidden = enemy.fade.counter;
    for (int frame = 0; frame < hidden; ++frame)
        ShowAndDraw([](CPicture& shown) { g_enemyPopulation.ShowEnemies(shown, false); });
    EXPECT_EQ(enemy.fade.phase, 3);
    for (int frame = 0; frame < 40; ++frame)
        ShowAndDraw([](CPicture& shown) { g_enemyPopulation.ShowEnemies(shown, false); });
    EXPECT_FLOAT_EQ(enemy.fade.alpha, 1.0f);
    ShowAndDraw([](CPicture& shown) { g_enemyPopulation.ShowEnemies(shown, false); });
    EXPECT_EQ(enemy.fade.phase, 0) << "fully shown again";

    // On a white ground the shadow slants out to the left of a walker's feet.
    Load(Floor({At(10, 6, "Walker")}), {Type("Walker")});
    SEnemy& walker = E(0);
    for (const int operation : {OP_WALK_RIGHT, OP_KILL}) {
        walker.operation = operation;
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ShowAndDraw([](CPicture& shown) { g_enemyPopulation.ShowEnemies(shown, false); });
        const SPixel beside = PixelAt(walker.x - 1, walker.y + 8);
        EXPECT_NEAR(beside.r, operation == OP_WALK_RIGHT ? 128 : 255, 3)
            << "a half-dark shadow while walking only";
        const CAnim& anim = *walker.anim;
        EXPECT_EQ(anim.height, 32) << "the picture gets its size back";
        EXPECT_EQ(anim.shear, 0);
        EXPECT_FLOAT_EQ(anim.colour[0], 1.0f);
    }
    ClearScreen();
}
