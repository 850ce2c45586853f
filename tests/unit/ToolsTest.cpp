// Pimbo's weapons on fixture levels: bombs, mines, blasts, magic ladders,
// baseballs, and what a lost life takes away.
#include "unit/PimboFixtures.h"

#include "enemies/EnemyBehaviour.h"

namespace {

// Plays scripted key presses on small fixture levels and checks what each weapon does to the
// cells, the enemies and Pimbo's own counters. A test starts a level with Play, gives him charges
// through P(), runs a number of frames with Frames, and then reads the shared g_world. Frames add
// up from call to call, so one more or one less shifts every fuse and timer checked after it.
class Tools : public Pimbo {
protected:
    void SetUp() override {
        Pimbo::SetUp();
        // One thing is enough: the load adds the mine itself, so "MineActive" can be found too.
        WriteFile("Levels/things.thx", MakeThingCatalogue({{"Bomb", "Lift"}}));
        g_things.Load("Levels\\things.thx");
    }

    // The floor of Room(), diggable everywhere.
    static SLevelFixture DiggableRoom() {
        SLevelFixture level = Room();
        for (int col = 0; col < 20; ++col) level.cells[col][10].diggable = 1;
        return level;
    }

    // Column first, then row, as in grid.At.
    static SCell& Cell(int col, int row) { return g_world.grid.At(col, row); }
};

} // namespace

TEST_F(Tools, ABombLiesInHisCellAndBlowsAFullHoleEightyFramesLater) {
    Play(DiggableRoom());
    P().bombs = 2;
    // The key goes down in frame 1 and up in frame 2 of this call, which runs both frames.
    Frames(2, "1 down F4\n2 up F4");
    EXPECT_EQ(P().bombs, 1);
    EXPECT_TRUE(Cell(1, 10).hasItem && Cell(1, 10).isBomb);
    EXPECT_EQ(Cell(1, 10).item, g_things.Find("Bomb"));
    Frames(2, "1 down F4\n2 up F4");
    EXPECT_EQ(P().bombs, 1) << "one charge to a cell";
    EXPECT_TRUE(Cell(1, 10).hasItem) << "his own bomb is not picked up again";
    EXPECT_EQ(P().x, 32);
    Frames(8, "1 down RIGHT\n8 up RIGHT");
    // That is 68 frames. With the drop's own count, the 2 of the second press and the 8 of the
    // walk, the fuse has counted 79 of its 80, so the bomb still lies there until the next frame.
    Frames(80 - 1 - 2 - 8 - 1); // the frame of the drop counted the fuse down once
    EXPECT_TRUE(Cell(1, 10).hasItem);
    Frames(1);
    EXPECT_FALSE(Cell(1, 10).hasItem);
    EXPECT_EQ(Cell(1, 10).holeDepth, 100) << "the bottom row's cell below is itself";
}

TEST_F(Tools, AChargeLightsItsNeighboursAndOnlyABombMakesAHole) {
    Play(Room());
    SCell& bomb = Cell(6, 8);
    SCell& mine = Cell(7, 8);
    SCell& far = Cell(9, 8);
    bomb.hasItem = mine.hasItem = far.hasItem = true;
    bomb.isBomb = true;
    // Blows in the very next frame, while 600 on the mines is far too long to run out here, so
    // only lighting can explain a mine that goes off.
    bomb.fuse = 1;
    mine.isMine = far.isMine = true;
    mine.fuse = far.fuse = 600;
    Frames(1);
    EXPECT_FALSE(bomb.hasItem);
    EXPECT_EQ(Cell(6, 9).holeDepth, 100);
    // The bomb in column 6 is handled before the mine in column 7. The other way round the fuse
    // would still read 2 here.
    EXPECT_EQ(mine.fuse, 1) << "lit to 2, and counted down later in the same frame";
    EXPECT_TRUE(mine.hasItem);
    Frames(1);
    EXPECT_FALSE(mine.hasItem);
    EXPECT_EQ(Cell(7, 9).holeDepth, 0) << "a mine makes no hole";
    EXPECT_EQ(far.fuse, 600 - 2) << "two cells away nothing is lit";
}

TEST_F(Tools, AnArmedMineCostsALifeAndAHammeredOneLiesHarmless) {
    Play(Room());
    P().mines = 2;
    Frames(2, "1 down F2\n2 up F2");
    EXPECT_EQ(P().mines, 1);
    // He stands in column 1, where his bomb lay in the first test, but the mine lands in column 2,
    // so walking right takes him onto it.
    ASSERT_TRUE(Cell(2, 10).hasItem && Cell(2, 10).isMine && Cell(2, 10).mineArmed);
    Frames(6, "1 down RIGHT\n6 up RIGHT");
    EXPECT_EQ(P().lives, 4);
    EXPECT_FALSE(Cell(2, 10).hasItem);

    SCell& disarmed = Cell(5, 10);
    disarmed.hasItem = disarmed.isMine = true;
    disarmed.item = g_things.Find("MineActive");
    disarmed.fuse = 600;
    disarmed.mineArmed = false; // what a hammer stroke does
    P().x = 5 * 32;
    // Without protection only the disarmed state can be what spares his life.
    P().protection = 0;
    Frames(2);
    EXPECT_EQ(P().lives, 4);
    EXPECT_TRUE(disarmed.hasItem) << "harmless, and never picked up";
}

TEST_F(Tools, ABlastKillsEveryEnemyOnHisRowOnBothSides) {
    LoadTargetType();
    SLevelFixture level = Room();
    level.Row(5, "####################");
    // Positions are in pixels: one enemy in column 0 to his left, one in column 12 to his right,
    // both on his row 10, and one up on row 5.
    level.enemies = {
        {0, 10 * 32, "Target"}, {12 * 32, 10 * 32, "Target"}, {8 * 32, 5 * 32, "Target"}};
    Play(level);
    // Keeps the enemies from costing him a life while the blast is tested.
    P().protection = 10000;
    P().blasts = 1;
    Frames(2, "1 down F3\n2 up F3");
    EXPECT_EQ(P().blasts, 0);
    const CEnemyList& enemies = g_world.enemies;
    EXPECT_EQ(enemies.enemies[0].operation, OP_KILL);
    EXPECT_EQ(enemies.enemies[1].operation, OP_KILL);
    EXPECT_NE(enemies.enemies[2].operation, OP_KILL) << "another row";
    EXPECT_EQ(P().lives, 5);
}

TEST_F(Tools, AMagicLadderRisesThroughEmptyCellsForTwoHundredFrames) {
    SLevelFixture level = Room();
    level.cells[3][5].kind = CELL_WALKABLE;
    Play(level);
    P().magicLadders = 2;
    Frames(2, "1 down F5\n2 up F5");
    EXPECT_EQ(P().magicLadders, 1);
    // The ladder starts in row 9, just above him, and takes nine cells up to row 1.
    for (int row = 1; row <= 9; ++row) EXPECT_EQ(Cell(1, row).kind, CELL_LADDER) << row;
    EXPECT_EQ(Cell(1, 0).kind, CELL_NO_FOOTING) << "row 0 is never reached";
    Frames(199); // the frame it rose in counted once
    EXPECT_EQ(Cell(1, 9).kind, CELL_LADDER);
    Frames(1);
    EXPECT_EQ(Cell(1, 9).kind, CELL_NO_FOOTING);

    // Eight frames take him from column 1 to column 3, under the ledge in row 5 that has to stop
    // the second ladder at row 6.
    Frames(8, "1 down RIGHT\n8 up RIGHT");
    ASSERT_EQ(P().col, 3) << P().x << " state " << P().state;
    Frames(2, "1 down F5\n2 up F5");
    for (int row = 6; row <= 9; ++row)
        EXPECT_EQ(Cell(3, row).kind, CELL_LADDER) << "up to the ledge, row " << row;
    EXPECT_EQ(Cell(3, 5).kind, CELL_WALKABLE);
    EXPECT_EQ(P().magicLadders, 0);
    P().magicLadders = 1;
    Cell(3, 9).kind = CELL_WALKABLE;
    // The ladder's timer was still running in this cell; 1000 keeps the cell as set for the two
    // frames of the test.
    Cell(3, 9).restoreTimer = 1000;
    Frames(2, "1 down F5\n2 up F5");
    EXPECT_EQ(P().magicLadders, 1) << "the cell above him is not empty";
}

TEST_F(Tools, AThrowSpendsABallAtFrameSixteen) {
    Play(Room());
    Frames(2, "1 down F1\n2 up F1");
    EXPECT_EQ(P().state, PS_IDLE_RIGHT) << "no ball, no throw";
    P().baseballs = 2;
    Frames(2, "1 down F1\n2 up F1");
    Frames(1);
    EXPECT_EQ(P().state, PS_THROW);
    // The throw is already under way here, and 16 more frames carry it past the spending of the
    // ball and back to standing.
    Frames(16);
    EXPECT_EQ(P().baseballs, 1);
    EXPECT_EQ(P().state, PS_IDLE_RIGHT);
}

TEST_F(Tools, ALostLifeTakesWhatNoToolboxKeeps) {
    Play(Room());
    SThing toolbox;
    toolbox.toolbox = true;
    SThing drill;
    drill.digLevel = 50;
    SThing hammer;
    hammer.hammerLevel = 50;
    // The order matters: the toolbox comes first, the drill picked up next is what it keeps, and
    // the hammer after that is not kept.
    for (const SThing* thing : {&toolbox, &drill, &hammer}) P().PickUp(thing);
    P().bombs = 3;
    P().letters[0] = 1;
    EXPECT_EQ(P().keepFlags[KEEP_DIG_TOOL], 1);
    P().protection = 0;
    P().LoseLife();
    EXPECT_EQ(P().digStrength, 50);
    EXPECT_TRUE(P().hasPowerDrill && !P().hasMattock);
    // The hammer's 50 is gone and he is back to the small hammer with strength 10, while the
    // drill's 50 stays.
    EXPECT_EQ(P().hammerStrength, 10);
    EXPECT_EQ(P().hammerAnim, P().anims[PA_HAMMER_SMALL]);
    EXPECT_TRUE(P().hasHammerSmall && !P().hasHammerBig);
    EXPECT_EQ(P().bombs, 0);
    EXPECT_EQ(P().letters[0], 0);
}
