// One enemy: walking, turning back, climbing, holes, falls, dying and reviving.
#include "unit/EnemyFixtures.h"

namespace {

using EnemyBehaviour = EnemyWorld;

// Two storeys of ground two cells thick (rows 4-5 and 9-10), and one enemy of
// the type named at the far end of the lower one.
SLevelFixture Ground(const std::string& type = "Walker") {
    SLevelFixture level = SLevelFixture::Floor();
    for (int row : {4, 5, 9}) level.Row(row, "####################");
    // This enemy only fills slot 0, which the tests reach as E(0) and move with Stand to where
    // they need it.
    level.enemies = {EnemyWorld::At(19, 10, type)};
    return level;
}

} // namespace

TEST_F(EnemyBehaviour, TurningBackGoesThroughOnlyWhenTheRollIsFive) {
    Load(Ground(), {Type("Walker")});
    SEnemy& enemy = E(0);
    // Both outcomes are counted, so the test cannot pass on seeds that only ever give one of them.
    int turned = 0, refused = 0;
    for (uint32_t n = 1; n <= 60; ++n) {
        // Seeds close together start with nearly the same value: spread them.
        const uint32_t seed = n * 2654435761u;
        // The same seed is set twice: first to see what the roll will be, then to let SetOperation
        // draw that very number. Stand comes before the second seeding so that it cannot disturb
        // the sequence.
        SeedRandom(seed);
        const bool five = Roll(10) == 5;
        Stand(enemy, 8, 10, OP_WALK_RIGHT);
        SeedRandom(seed);
        EXPECT_EQ(SetOperation(enemy, OP_WALK_LEFT), five) << "seed " << seed;
        // A roll too many or too few would shift every random choice made after this one.
        EXPECT_TRUE(DrewExactly(seed, 1)) << "one roll per request, seed " << seed;
        EXPECT_EQ(enemy.operation, five ? OP_WALK_LEFT : OP_WALK_RIGHT);
        (five ? turned : refused) += 1;
    }
    ASSERT_GT(turned, 0) << "none of the seeds rolls a five: pick more seeds";
    ASSERT_GT(refused, 0);

    // A walk that does not turn back draws nothing; a wall refuses it.
    Stand(enemy, 8, 10, OP_WALK_LEFT);
    SeedRandom(5);
    EXPECT_TRUE(SetOperation(enemy, OP_WALK_LEFT));
    EXPECT_TRUE(DrewExactly(5, 0));
    Stand(enemy, 0, 10, OP_NONE);
    EXPECT_FALSE(SetOperation(enemy, OP_WALK_LEFT)) << "column -1 is outside";
}

TEST_F(EnemyBehaviour, AWalkTakesThirtyTwoDividedBySpeedFramesAndIsNotCorrectedToTheCell) {
    // The frame count is 32 / speed in integers. Speed 3 gives 10 frames of 3 pixels, so the walk
    // ends at 30 and the missing 2 pixels are not added.
    const struct {
        int speedX;
        int frames;
        int pixels;
    } cases[] = {{4, 8, 32}, {3, 10, 30}, {8, 4, 32}, {5, 6, 30}};
    for (const auto& c : cases) {
        SEnemyTypeFixture walker = Type("Walker");
        walker.speedX = c.speedX;
        // A bare floor: nothing to climb, so the next operation starts where the walk ended.
        SLevelFixture level = SLevelFixture::Floor();
        level.enemies = {At(19, 10, "Walker")};
        Load(level, {walker});
        SEnemy& enemy = E(0);
        Stand(enemy, 5, 10, OP_NONE);
        ASSERT_TRUE(SetOperation(enemy, OP_WALK_RIGHT));
        EXPECT_EQ(enemy.stepLimit, c.frames) << "speed " << c.speedX;
        SeedRandom(11);
        // One update short of the limit, to see the walk still running: at speed 3 the enemy has
        // made 9 steps and stands at 160 + 27 = 187.
        for (int frame = 1; frame < c.frames; ++frame) UpdateEnemy(enemy);
        EXPECT_EQ(enemy.operation, OP_WALK_RIGHT) << "speed " << c.speedX;
        EXPECT_EQ(enemy.step, c.frames - 1);
        EXPECT_EQ(enemy.x, 160 + (c.frames - 1) * c.speedX);
        UpdateEnemy(enemy);
        EXPECT_EQ(enemy.x, 160 + c.pixels) << "speed " << c.speedX;
        EXPECT_EQ(enemy.step, 0) << "the walk ended and the next operation began, speed "
                                 << c.speedX;
    }
}

TEST_F(EnemyBehaviour, ClimbsSnapToTheGridAndKeyTypesNeverClimb) {
    SLevelFixture level = SLevelFixture::Floor();
    // Rows 0 to 9 can all be climbed, so from row 5 the way is open both up and down and a refusal
    // can only come from the type.
    for (int row = 0; row < 10; ++row) level.Row(row, "HHHHHHHHHHHHHHHHHHHH");
    level.enemies = {At(0, 10, "Walker")};
    SEnemyTypeFixture boss = Type("Boss");
    boss.isKey = 1;
    boss.weightReverse = 10; // turning back is the likeliest strategy
    Load(level, {Type("Walker"), boss});
    SEnemy& walker = E(0);
    walker.type = g_enemyTypes.FindEnemy("Walker");
    Stand(walker, 5, 5, OP_NONE);
    // Pushes the enemy off the grid to 163, 214. PlaceInCell then works out its cell again, and
    // the climb must bring it back to 160, 224.
    walker.x += 3;
    walker.y -= 10;
    PlaceInCell(walker);
    ASSERT_TRUE(SetOperation(walker, OP_CLIMB_UP));
    EXPECT_EQ(walker.x, 160) << "snapped";
    EXPECT_EQ(walker.y, 224);
    EXPECT_EQ(walker.heading, 2);
    EXPECT_EQ(walker.stepLimit, 8);
    EXPECT_FALSE(walker.anim->reverse);

    // The same slot as walker, now under the key type: both names refer to one enemy.
    SEnemy& key = E(0);
    key.type = g_enemyTypes.FindEnemy("Boss");
    // Neither turning back on a climb nor starting one from a walk is allowed.
    Stand(key, 5, 5, OP_CLIMB_UP);
    EXPECT_FALSE(SetOperation(key, OP_CLIMB_DOWN));
    Stand(key, 5, 5, OP_WALK_RIGHT);
    EXPECT_FALSE(SetOperation(key, OP_CLIMB_UP));
    SeedRandom(3);
    // The refusals above concern single requests; this long run shows that the enemy's own choices
    // never lead to a climb either.
    for (int frame = 0; frame < 3000; ++frame) {
        UpdateEnemy(key);
        ASSERT_NE(key.operation, OP_CLIMB_UP) << "frame " << frame;
        ASSERT_NE(key.operation, OP_CLIMB_DOWN) << "frame " << frame;
    }
}

TEST_F(EnemyBehaviour, TrappedEnemiesFillTheirHoleBackBeforeLeaving) {
    // A hole of depth d fills one unit every trapTime frames; a full hole
    // first waits trapTime x 100 frames.
    const struct {
        // The limits fit a trapTime of 5: 40 * 5 = 200, and for a full hole 100 * 5 + 500 of
        // waiting = 1000. The first unit is filled in the first frame and the others every fifth,
        // so 40 units are done after 1 + 39 * 5 = 196 frames.
        int depth;
        int limit;
        int frames;
    } cases[] = {{40, 200, 196}, {100, 1000, 996}, {1, 5, 1}};
    // Always a fresh choice at the end: an enemy that chooses to go on with
    // what it did would sit on in the filled hole.
    SEnemyTypeFixture walker = Type("Walker");
    walker.decisionPercent = 100;
    for (const auto& c : cases) {
        Load(Ground(), {walker});
        SEnemy& enemy = E(0);
        Stand(enemy, 5, 9, OP_WALK_RIGHT);
        // The hole is the cell right below the enemy, which stands in row 9.
        SCell& hole = g_world.grid.At(5, 10);
        hole.holeDepth = c.depth;
        g_enemyPopulation.CaptureInHoles();
        ASSERT_EQ(enemy.operation, OP_TRAPPED) << "depth " << c.depth;
        // Enemy and hole point at each other, and both links have to be set here and undone on
        // leaving.
        EXPECT_EQ(enemy.hole, &hole);
        EXPECT_TRUE(hole.enemyInHole);
        EXPECT_EQ(hole.trappedEnemy, &enemy);
        EXPECT_EQ(enemy.stepLimit, c.limit);
        EXPECT_EQ(enemy.anim->yOffset, -24) << "drawn sunk into the hole";
        int frames = 0;
        SeedRandom(1);
        // The bound makes an enemy that never gets out fail the test instead of hanging it.
        while (enemy.operation == OP_TRAPPED && frames < 2000) {
            UpdateEnemy(enemy);
            // Run after each update too, so the count also shows that a filled hole does not catch
            // its enemy again.
            g_enemyPopulation.CaptureInHoles();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << "depth " << c.depth;
        EXPECT_EQ(hole.holeDepth, 0);
        EXPECT_FALSE(hole.enemyInHole);
    }
}

TEST_F(EnemyBehaviour, AHammeredEnemyStaysUntilItRecoversOrDropsThroughWhenBeatenFlat) {
    Load(Ground(), {Type("Walker")});
    SEnemy& enemy = E(0);
    // On the upper storey, so there is room to fall once the hole gives way.
    Stand(enemy, 5, 4, OP_WALK_RIGHT);
    SCell& hole = g_world.grid.At(5, 5);
    hole.holeDepth = 100;
    g_enemyPopulation.CaptureInHoles();
    ASSERT_EQ(enemy.operation, OP_TRAPPED);
    // From column 4, row 4 the blow lands one column on and one row down, in the hole. It takes 50
    // from the enemy's health and 50 from the depth.
    g_world.HammerAt(4, 4, false, 50);
    EXPECT_EQ(enemy.health, 50);
    EXPECT_EQ(hole.holeDepth, 50);
    UpdateEnemy(enemy);
    EXPECT_EQ(enemy.operation, OP_TRAPPED) << "hurt, but still in the hole";
    g_world.HammerAt(4, 4, false, 50);
    EXPECT_EQ(enemy.health, 0);
    // The blow itself only lowers the numbers; the fall begins, and the hole is let go, at the
    // enemy's next update.
    UpdateEnemy(enemy);
    EXPECT_EQ(enemy.operation, OP_FALL);
    EXPECT_FALSE(hole.enemyInHole);
    EXPECT_TRUE(LogHas(" 2 FALL Lives=1"));
}

TEST_F(EnemyBehaviour, EveryThreeCellsOfAFallCostALife) {
    // The fall goes 8 pixels a frame down to y 64, and each full 96 pixels cost a life. From 416
    // that is 352 pixels: 44 frames and 3 lives. From 128 it is 64 pixels and costs none, while
    // 160 is exactly 96 and costs one.
    const struct {
        int startY;
        int fallFrames;
        int livesDelta;
        int livesAfter;
    } cases[] = {{416, 44, 3, 2}, {128, 8, 0, 5}, {160, 12, 1, 4}};
    for (const auto& c : cases) {
        // Without this, a line logged by an earlier case could satisfy the checks of a later one.
        ResetLog();
        SEnemyTypeFixture walker = Type("Walker");
        walker.lives = 5;
        SLevelFixture level = SLevelFixture::Floor();
        level.enemies = {At(19, 10, "Walker")};
        Load(level, {walker});
        SEnemy& enemy = E(0);
        Stand(enemy, 5, 0, OP_WALK_LEFT);
        // Set by hand after Stand, since 416 lies above the top row and no cell gives it.
        enemy.y = c.startY;
        ASSERT_TRUE(SetOperation(enemy, OP_FALL));
        EXPECT_EQ(enemy.mirrorX, 1) << "it was heading left";
        SeedRandom(9);
        for (int frame = 0; frame < c.fallFrames; ++frame) UpdateEnemy(enemy);
        EXPECT_EQ(enemy.y, 64) << "start " << c.startY;
        EXPECT_EQ(enemy.operation, OP_FALL);
        // Reaching the ground and noticing it take separate frames. The death is played even when
        // the fall costs no life.
        UpdateEnemy(enemy);
        EXPECT_EQ(enemy.operation, OP_KILL) << "landed";
        EXPECT_TRUE(LogHas(" 4 LivesDelta=" + std::to_string(c.livesDelta)))
            << "start " << c.startY;
        // The lives are taken when the four frames of the death are over, not at the landing.
        for (int frame = 0; frame < 4; ++frame) UpdateEnemy(enemy);
        EXPECT_EQ(enemy.lives, c.livesAfter) << "start " << c.startY;
        EXPECT_TRUE(LogHas(" 2 Lives_NoKill=" + std::to_string(c.livesAfter)));
        EXPECT_TRUE(enemy.active);
        EXPECT_NE(enemy.operation, OP_KILL);
        EXPECT_NE(enemy.operation, OP_REVIVE) << "revived and chose at once";
        EXPECT_EQ(enemy.health, 100);
    }
}

TEST_F(EnemyBehaviour, KillingPlaysTheDeathOnceAndTheLastLifeEmptiesTheSlot) {
    SEnemyTypeFixture walker = Type("Walker");
    walker.lives = 1;
    Load(Ground(), {walker});
    SEnemy& enemy = E(0);
    Stand(enemy, 5, 10, OP_WALK_RIGHT);
    KillEnemy(enemy);
    EXPECT_EQ(enemy.operation, OP_KILL);
    EXPECT_EQ(enemy.stepLimit, 4);
    // A hit during the death must neither start it again nor cost another life, hence the single
    // log line below.
    KillEnemy(enemy);
    EXPECT_EQ(LogCount(" 2 KILL Lives=1"), 1) << "a second hit changes nothing";
    // Three of the four frames: the enemy keeps its slot until the last one has been played.
    for (int frame = 0; frame < 3; ++frame) UpdateEnemy(enemy);
    EXPECT_TRUE(enemy.active);
    UpdateEnemy(enemy);
    EXPECT_FALSE(enemy.active);
    EXPECT_EQ(enemy.lives, 0);
}

TEST_F(EnemyBehaviour, ASwingAtFrameOneStunsPimboInFrontOnly) {
    SEnemyTypeFixture swinger = Type("Swinger");
    swinger.flags[ENEMY_FLAG_SWINGS] = 1;
    Load(Ground("Swinger"), {swinger, Type("Walker")});
    SEnemy& enemy = E(0);
    // The type is swapped on the same enemy, so the refusal depends on nothing but the type.
    enemy.type = g_enemyTypes.FindEnemy("Walker");
    Stand(enemy, 5, 10, OP_WALK_RIGHT);
    EXPECT_FALSE(SetOperation(enemy, OP_SWING)) << "walkers do not swing";
    enemy.type = g_enemyTypes.FindEnemy("Swinger");
    // The enemy stands at 160, 64. Heading 1 reaches Pimbo one cell to the right and heading 0 one
    // cell to the left. Being 15 pixels higher is still a hit, 16 is not.
    const struct {
        int heading;
        int pimboX;
        int pimboY;
        bool stunned;
    } cases[] = {{1, 192, 64, true},
                 {1, 128, 64, false},
                 {0, 128, 64, true},
                 {1, 192, 80, false},
                 {1, 192, 79, true}};
    for (const auto& c : cases) {
        Stand(enemy, 5, 10, OP_WALK_RIGHT);
        enemy.heading = c.heading;
        ASSERT_TRUE(SetOperation(enemy, OP_SWING));
        EXPECT_EQ(enemy.mirrorX, c.heading == 0 ? 1 : 0);
        g_world.pimbo.x = c.pimboX;
        g_world.pimbo.y = c.pimboY;
        // Cleared for each case, or a stun from the one before would look like a hit.
        g_world.pimbo.stunTimer = 0;
        // Puts the animation on frame 1, the frame at which the blow counts, just before the
        // single step that checks it.
        enemy.anim->current = 1;
        StepEnemy(enemy);
        EXPECT_EQ(g_world.pimbo.stunTimer, c.stunned ? 20 : 0)
            << "heading " << c.heading << " Pimbo at " << c.pimboX << "," << c.pimboY;
    }
}

TEST_F(EnemyBehaviour, AVanishingEnemyReappearsOnAStandableCellAwayFromPimbo) {
    SEnemyTypeFixture ghost = Type("Ghost");
    ghost.flags[ENEMY_FLAG_TELEPORTS] = 1;
    SLevelFixture level;
    // Only columns 0, 1 and 19 can be stood on, and the first two are too close to Pimbo. One cell
    // is left, so the result does not depend on the seed.
    level.Row(10, "##.................#");
    level.enemies = {At(1, 10, "Ghost")};
    Load(level, {ghost});
    SEnemy& enemy = E(0);
    Stand(enemy, 1, 10, OP_WALK_RIGHT);
    ASSERT_TRUE(SetOperation(enemy, OP_VANISH));
    SeedRandom(21);
    // The choice itself moves the enemy, while it is still vanished; starting the appearance comes
    // afterwards.
    EXPECT_EQ(ChooseOperation(enemy), OP_APPEAR);
    EXPECT_EQ(enemy.x, 19 * 32) << "the only cell far enough from Pimbo";
    EXPECT_EQ(enemy.y, 64);
    ASSERT_TRUE(SetOperation(enemy, OP_APPEAR));
    // Appearing is the same kind of animation run backward.
    EXPECT_TRUE(enemy.anim->reverse);
    EXPECT_FALSE(SetOperation(enemy, OP_VANISH)) << "not straight after appearing";
}

TEST_F(EnemyBehaviour, WithAllWeightsZeroTheDefaultChoiceIsTaken) {
    SEnemyTypeFixture plain = Type("Plain");
    plain.weightRandom = plain.weightReverse = plain.weightChase = plain.weightFlee = 0;
    // A fresh choice every time; otherwise the enemy might go on with its walk and spoil the
    // counts.
    plain.decisionPercent = 100;
    Load(Ground("Plain"), {plain});
    SEnemy& enemy = E(0);
    Stand(enemy, 5, 5, OP_WALK_RIGHT);
    int counts[31] = {};
    SeedRandom(77);
    // ChooseOperation answers a wish without starting it, so all 7000 are made from the same cell
    // and the same walk.
    for (int i = 0; i < 7000; ++i) ++counts[ChooseOperation(enemy)];
    // roll(7) is 0, 1, 2 or 3 one time in seven each, 4 .. 7 the rest.
    EXPECT_NEAR(counts[OP_WALK_RIGHT], 1000, 120);
    EXPECT_NEAR(counts[OP_WALK_LEFT], 1000, 120);
    EXPECT_NEAR(counts[OP_CLIMB_DOWN], 1000, 120);
    EXPECT_NEAR(counts[OP_CLIMB_UP], 4000, 200);

    // In the three lowest rows climbing up is wished about five times in seven
    // before anything else is weighed.
    Stand(enemy, 5, 9, OP_WALK_RIGHT);
    // The counts of the row above must not be mixed with these.
    for (int& count : counts) count = 0;
    for (int i = 0; i < 7000; ++i) ++counts[ChooseOperation(enemy)];
    EXPECT_EQ(counts[OP_CLIMB_DOWN], 0);
    // Of the 2000 wishes left after the first 5000, climbing up gets five sevenths instead of
    // four, as down is never wished here: about 6428 in all.
    EXPECT_NEAR(counts[OP_CLIMB_UP], 5000 + 2000 * 5 / 7, 200);
}

TEST_F(EnemyBehaviour, ATrappedEnemyKilledOutrightLeavesNoEnemyInItsHole) {
    SEnemyTypeFixture walker = Type("Walker");
    // With a single life, the death empties the slot instead of ending in a revival.
    walker.lives = 1;
    Load(Ground(), {walker});
    SEnemy& enemy = E(0);
    Stand(enemy, 5, 9, OP_WALK_RIGHT);
    SCell& hole = g_world.grid.At(5, 10);
    hole.holeDepth = 100;
    g_enemyPopulation.CaptureInHoles();
    ASSERT_EQ(enemy.operation, OP_TRAPPED);
    // The enemy dies while still in the hole, so it never goes through the usual way out that
    // would undo the links.
    KillEnemy(enemy); // as a blast, lightning, a comet or a fast ball does
    for (int frame = 0; frame < 10 && enemy.active; ++frame) UpdateEnemy(enemy);
    ASSERT_FALSE(enemy.active);
    EXPECT_FALSE(hole.enemyInHole) << "walls the cell off for walkers and stops digging there";
    EXPECT_EQ(hole.trappedEnemy, nullptr);

    // A newcomer in the dead enemy's slot is not hurt by hammering the old hole.
    hole.holeDepth = 60;
    // The only slot used before is free again, so the newcomer takes it and the reference enemy
    // now means the newcomer.
    g_enemyPopulation.GenerateEnemy(g_enemyTypes.FindEnemy("Walker"), 15 * 32, 64);
    ASSERT_TRUE(enemy.active);
    // A link left from the dead enemy would tie the newcomer to a hole ten columns away.
    EXPECT_EQ(enemy.hole, nullptr);
    g_world.HammerAt(4, 9, false, 50);
    // The blow lands in the old hole. With a link left over, health would drop to 50.
    EXPECT_EQ(enemy.health, 100);
}
