// Pimbo's moves, driven by key timelines on small fixture levels.
#include "unit/PimboFixtures.h"

#include "platform/KeyCodes.h"

// Plays Pimbo on small levels by feeding timed key events to whole game frames, then checks his
// position, state and effects on the world. Play loads a level and returns with him idle, facing
// right and unprotected. Frames numbers its timeline from 1 in every call, while a key stays down
// across calls until an "up" releases it. Cells are 32 pixels wide and rows count downwards: row
// 10 is at y 64 and row 9 at y 96. Several tests place him or alter the grid by hand after Play,
// because loading would replace such changes.
TEST_F(Pimbo, WalksOneCellInFourFramesAndChainsWhenTheKeyIsHeld) {
    Play(Room());
    Frames(1, "1 down RIGHT");
    EXPECT_EQ(P().state, PS_WALK_RIGHT);
    // The key stays down from the call before. One frame starts the walk and four cover the 32
    // pixels to x 64.
    Frames(4);
    EXPECT_EQ(P().x, 64);
    EXPECT_EQ(P().state, PS_WALK_RIGHT) << "held: the next step follows without an idle frame";
    // Let go on the last frame of the second step, in time to stop a third from being chained on.
    Frames(4, "4 up RIGHT");
    EXPECT_EQ(P().x, 96);
    Frames(1);
    EXPECT_EQ(P().state, PS_IDLE_RIGHT);
    EXPECT_EQ(P().col, 3);
}

TEST_F(Pimbo, AKeyInTheFirstHalfOfAStepIsIgnored) {
    Play(Room());
    // Both events are applied before the frame runs, so the game sees the key as up.
    Frames(1, "1 down RIGHT\n1 up RIGHT"); // not held at the frame boundary
    EXPECT_EQ(P().state, PS_IDLE_RIGHT);
    Frames(1, "1 down RIGHT");
    // This is the second frame of the step. The step still runs to its end at x 64, but none
    // follows.
    Frames(2, "1 up RIGHT"); // let go in the first half of the step
    Frames(2);
    EXPECT_EQ(P().x, 64);
    Frames(1);
    EXPECT_EQ(P().state, PS_IDLE_RIGHT) << "only one step";
    EXPECT_EQ(P().x, 64);
}

TEST_F(Pimbo, TurningDoesNotMove) {
    Play(Room());
    Frames(1, "1 down LEFT");
    EXPECT_EQ(P().state, PS_TURN_LEFT);
    // The turn lasts as long as its six-frame animation, and he stays at x 32 throughout.
    Frames(6, "1 up LEFT");
    EXPECT_EQ(P().x, 32);
    EXPECT_EQ(P().direction, DIR_LEFT);
    EXPECT_EQ(P().state, PS_IDLE_LEFT);
    EXPECT_TRUE(P().facingLeft);
    Frames(1, "1 down LEFT");
    Frames(6, "1 up LEFT");
    EXPECT_EQ(P().x, 0) << "facing left, the key walks";
}

TEST_F(Pimbo, DigsTheCellInFrontAndBelowWhileTheKeyIsHeld) {
    SLevelFixture level = Room();
    level.Row(9, "####################");
    // He stands at column 1 on row 9. The diggable mark is on the cell beside him, (2, 9), while
    // the hole grows in the one below that, (2, 10).
    level.cells[2][9].diggable = 1;
    Play(level);
    P().y = 96; // standing on row 9
    P().x = 32;
    // One frame lets him work out his row from the y that was set by hand.
    Frames(1);
    ASSERT_EQ(P().row, 9);
    Frames(6, "1 down SPACE\n2 up SPACE");
    EXPECT_EQ(g_world.grid.At(2, 10).holeDepth, 10) << "one mattock stroke";
    EXPECT_EQ(g_game.tally.holes, 1);
    Frames(8, "1 down SPACE");
    EXPECT_GE(g_world.grid.At(2, 10).holeDepth, 20) << "held: the strokes go on";
    // Letting go does not cut a stroke short, so the depth is read after these frames, once he is
    // idle again.
    Frames(12, "1 up SPACE"); // the stroke under way finishes
    const int depth = g_world.grid.At(2, 10).holeDepth;
    EXPECT_EQ(P().state, PS_IDLE_RIGHT);
    // Time for two more six-frame strokes, had the digging gone on.
    Frames(12);
    EXPECT_EQ(g_world.grid.At(2, 10).holeDepth, depth) << "let go: the digging stops";
    // Still one: further strokes on the same hole deepen it without counting a new one.
    EXPECT_EQ(g_game.tally.holes, 1);
}

TEST_F(Pimbo, FallsFrom96AndLandsAt64OnTheFifthUpdate) {
    Play(Room());
    P().x = 96;
    P().y = 96;
    P().canChange = true;
    P().SetState(PS_FALL);
    // He falls 8 pixels an update: four updates take him from 96 to 64, and the fifth finds the
    // floor and ends the fall.
    const int expected[] = {88, 80, 72, 64, 64};
    for (int update = 0; update < 5; ++update) {
        // Updates the world directly, without a whole game frame, so that the fall is counted in
        // single updates.
        g_world.Update();
        EXPECT_EQ(P().y, expected[update]) << update;
    }
    EXPECT_EQ(P().fallCounter, -1) << "landed on the fifth update";
}

TEST_F(Pimbo, FallingThroughADropCellInTheBottomRowCostsALife) {
    SLevelFixture level = Room();
    level.cells[2][10].dropCell = 1;
    Play(level);
    P().protection = 50; // protection does not save him from falling out of the world
    Frames(12, "1 down RIGHT\n4 up RIGHT");
    // Stops at the first lost life, so the check for 4 is made right after it, and gives up after
    // 40 frames.
    for (int i = 0; i < 40 && P().lives == 5; ++i) Frames(1);
    EXPECT_EQ(P().lives, 4);
    EXPECT_EQ(P().x, 32);
    EXPECT_EQ(P().y, 64) << "back at the teleport";
    // He faces right, so the held key first turns him and then walks him one cell to column 0,
    // where the level ends.
    Frames(24, "1 down LEFT\n16 up LEFT");
    EXPECT_EQ(P().x, 0) << "the keys work again";
}

TEST_F(Pimbo, WalkingOntoAFullEmptyHoleFallsInAndAPartOneBlocks) {
    SLevelFixture level = Room();
    level.Row(9, "####################");
    Play(level);
    P().x = 32;
    P().y = 96;
    Frames(1);
    // A depth of 100 is a full hole. At 40 it is still being dug, and he can neither enter nor
    // cross it.
    g_world.grid.At(2, 10).holeDepth = 40;
    Frames(8, "1 down RIGHT");
    EXPECT_EQ(P().x, 32) << "a hole being dug blocks the way";
    g_world.grid.At(2, 10).holeDepth = 100;
    // RIGHT is still held, so he sets off by himself once the hole is full: one frame to start and
    // four to walk.
    Frames(5);
    EXPECT_EQ(P().x, 64);
    EXPECT_EQ(P().state, PS_FALL) << "on top of the full hole: he falls in at once";
}

TEST_F(Pimbo, LaunchPadThrowsHimUpAndHeFallsBack) {
    SLevelFixture level = Room();
    level.cells[1][10].objectKind = OBJECT_LAUNCH_PAD;
    Play(level);
    Frames(1, "1 down UP");
    EXPECT_EQ(P().state, PS_LAUNCH);
    int top = 0;
    for (int i = 0; i < 40; ++i) {
        Frames(1, i == 0 ? "1 up UP" : "");
        // Followed frame by frame, because the highest point lies somewhere within the 40 frames.
        top = std::max(top, P().y);
    }
    // 448 is 12 cells above the floor at 64; he may overshoot it by half a cell at most.
    EXPECT_GE(top, 448);
    EXPECT_LE(top, 448 + 16);
    Frames(60);
    EXPECT_EQ(P().y, 64) << "back on the floor";
}

TEST_F(Pimbo, ALiftCarriesHimUpAndTheShaftDropsHimOntoItsBaseFromAnyHeight) {
    // Shafts of every height from the top floor's row down to the base on row 10.
    for (int top = 3; top <= 8; ++top) {
        SLevelFixture level = Room();
        level.cells[2][top].kind = CELL_WALKABLE;
        // Shaft cells fill the rows between the top floor and the base: six of them for top 3, and
        // just row 9 for top 8.
        for (int row = top + 1; row <= 9; ++row) level.cells[2][row].liftKind = 1;
        level.cells[2][10].liftKind = 2;
        Play(level);
        P().x = 64;
        // The y of the top floor: 288 for row 3 and 128 for row 8.
        P().y = 64 + 32 * (10 - top);
        Frames(1);
        ASSERT_EQ(P().state, PS_IDLE_RIGHT) << "standing at the top of the shaft, row " << top;
        Frames(1, "1 down DOWN");
        EXPECT_EQ(P().state, PS_SHAFT_DROP) << top;
        // Enough frames for the tallest shaft, a drop of 224 pixels.
        Frames(80, "1 up DOWN");
        EXPECT_EQ(P().state, PS_IDLE_RIGHT) << top;
        EXPECT_EQ(P().y, 64) << "on the lift's base, on the cell boundary, from row " << top;
        // Up by the lift and down the shaft again.
        Frames(1, "1 down UP");
        Frames(80, "1 up UP");
        EXPECT_EQ(P().y, 64 + 32 * (10 - top)) << "carried to the top, row " << top;
        Frames(1, "1 down DOWN");
        Frames(80, "1 up DOWN");
        EXPECT_EQ(P().y, 64) << "down again from row " << top;
    }
}

// The shipped fall has six pictures: the drop ended after them, 48 pixels
// down, and the fall that followed landed 16 pixels above the floor, where
// the open exit could not take him.
TEST_F(Pimbo, AShaftDropEndedBetweenFloorsWhenTheFallAnimationWasNotFourPictures) {
    CAnim* fall = FindAnim("pimbo_Fall");
    const int pictures = fall->frameCount;
    for (int length = 4; length <= pictures; ++length) {
        fall->frameCount = length;
        SLevelFixture level = Room();
        level.cells[2][6].kind = CELL_WALKABLE;
        for (int row = 7; row <= 9; ++row) level.cells[2][row].liftKind = 1;
        level.cells[2][10].liftKind = 2;
        Play(level);
        P().x = 64;
        P().y = 64 + 32 * 4;
        Frames(1);
        Frames(1, "1 down DOWN");
        ASSERT_EQ(P().state, PS_SHAFT_DROP) << length;
        Frames(60, "1 up DOWN");
        EXPECT_EQ(P().y, 64) << "on the floor, with a fall of " << length << " pictures";
        Frames(1, "1 down UP");
        Frames(80, "1 up UP");
        EXPECT_EQ(P().y, 64 + 32 * 4) << "and the lift takes him back to the top floor";
    }
    fall->frameCount = pictures;
}

TEST_F(Pimbo, ProtectionKeepsLivesAndTheLastLifeEndsTheGame) {
    Play(Room());
    P().protection = 5;
    P().LoseLife();
    EXPECT_EQ(P().lives, 5);
    EXPECT_EQ(g_world.counts.livesLost, 0);
    P().protection = 0;
    P().x = 200;
    P().LoseLife();
    EXPECT_EQ(P().lives, 4);
    EXPECT_EQ(g_world.counts.livesLost, 1) << "counted for the level's records";
    EXPECT_EQ(P().x, 32);
    EXPECT_EQ(P().protection, 99) << "100 again, less the update that follows";
    P().protection = 0;
    P().lives = 1;
    P().LoseLife();
    EXPECT_EQ(g_world.outcome, OUTCOME_LIVES_LOST);
    Frames(1);
    EXPECT_EQ(g_game.stateList[0], GS_PLAY_FADE_OUT);
    EXPECT_EQ(g_game.stateList[1], GS_LOSE_FADE_IN);
    EXPECT_EQ(g_game.stateList[2], GS_LOSE_SCREEN);
    EXPECT_EQ(g_game.stateList[5], GS_START_GAME);
}

TEST_F(Pimbo, IdleOnALadderOverNothingStepsOff) {
    SLevelFixture level = Room();
    level.Row(9, ".H..................");
    level.Row(8, ".H..................");
    level.Row(7, ".#..................");
    Play(level);
    // A ladder on rows 8 and 9 stands above his start. Letting go at once makes him climb one
    // cell, from y 64 to 96.
    Frames(1, "1 down UP");
    Frames(8, "1 up UP");
    EXPECT_EQ(P().y, 96);
    Frames(1);
    EXPECT_EQ(P().state, PS_LADDER_IDLE);
    // Until now the floor under the ladder let him rest there. Without that footing, the next
    // frame moves him off.
    g_world.grid.At(1, 10).kind = CELL_NO_FOOTING; // the cell below gives way
    Frames(1);
    EXPECT_EQ(P().state, PS_LADDER_OFF_RIGHT);
}

TEST_F(Pimbo, EscapeWritesTheOptionsFile) {
    Play(Room());
    Frames(2, "1 down ESCAPE\n2 up ESCAPE");
    const std::string bytes = ReadFile("Options.cfg");
    // The length is given because the bytes contain zeros, and a plain C string would end at the
    // first of them.
    const std::string expected("\x01\x01\x32\x00\x00\x00\x20\x28\x26\x25\x27\x73\x71\x74\x70\x72",
                               16);
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(g_game.stateList[0], GS_MENU);
}

TEST_F(Pimbo, KeysComeFromTheOptions) {
    g_options.keys[KEY_RIGHT] = vk::OemPeriod;
    Play(Room());
    Frames(4, "1 down RIGHT");
    EXPECT_EQ(P().x, 32) << "the arrow is no longer Pimbo's key";
    // The arrow is let go and the new key pressed in the same frame. Its release on frame 5 comes
    // in time to prevent a second step.
    Frames(6, "1 up RIGHT\n1 down OEM_PERIOD\n5 up OEM_PERIOD");
    EXPECT_EQ(P().x, 64);
    // The options are global, so the changed key is put back.
    g_options.SetDefaults();
}

int OpLines() {
    int lines = 0;
    // Searching backwards from position 0 can match just the start of the line, so the text
    // further along is not counted.
    for (const std::string& line : LogLines()) lines += line.rfind(" 4 op=", 0) == 0;
    return lines;
}

TEST_F(Pimbo, DeveloperKeysNeedCtrlAndShift) {
    Play(Room());
    // Control and Shift are not released here; they stay down for the letters and Tab that follow,
    // until both go up near the end.
    Frames(3, "1 down CONTROL\n1 down SHIFT\n1 down G\n3 up G");
    EXPECT_EQ(P().protection, 2 * 20 - 3)
        << "20 a frame for the two frames held, less one every frame";
    Frames(2, "1 down B\n2 up B");
    EXPECT_TRUE(g_game.debugOverlay);
    Frames(2, "1 down L\n2 up L");
    EXPECT_EQ(OpLines(), 1) << "one line per active enemy";
    // No level02.lvl exists in the scratch folder, so the load fails and play goes on with the
    // room and its enemy.
    Frames(2, "1 down TAB\n2 up TAB");
    EXPECT_TRUE(LogHas(" 8 Wanna Load NextLevel=level02.lvl"));
    EXPECT_TRUE(LogHas("10 Cannon load level 'levels\\level02.lvl'"));
    EXPECT_EQ(g_game.CurrentState(), GS_PLAY) << "the skip does not change the game state";
    Frames(2, "1 down K\n2 up K");
    EXPECT_EQ(g_world.enemies.enemies[0].active, 0);
    EXPECT_TRUE(g_world.teleport.open && g_world.teleport.exitEnabled)
        << "no enemy left: the exit opens";
    Frames(1, "1 up CONTROL\n1 up SHIFT");
    Frames(2, "1 down L\n2 up L");
    EXPECT_EQ(OpLines(), 1) << "without Ctrl and Shift the letters do nothing";
}

TEST_F(Pimbo, HolesShowTheFrameOfTheirDepth) {
    mkdir("images", 0755);
    const uint8_t shades[5] = {40, 80, 120, 160, 200};
    std::vector<std::string> images;
    for (int i = 0; i < 5; ++i) {
        std::vector<uint8_t> tga = MakeTga(2, 2, 32, 0);
        // Four pixels of four bytes each. The three colour bytes are equal, so their order in the
        // file does not matter.
        for (int p = 0; p < 4; ++p) tga.insert(tga.end(), {shades[i], shades[i], shades[i], 255});
        images.push_back("hole" + std::to_string(i) + ".tga");
        WriteFile("images/" + images.back(), tga);
    }
    std::vector<SAnimFixture> anims = PimboAnims();
    for (SAnimFixture& anim : anims)
        if (anim.name == "Hole") anim.images = images;
    WriteFile("anims/anims.ani", MakeAnimLibrary(anims));
    g_anims.Load("anims\\anims.ani");
    g_enemyTypes.Load("Levels\\enemy.en"); // its animations came from the old library
    // Run again because the library has been loaded anew since SetUp.
    g_world.pimbo.InitAnims();
    g_world.InitEffects();
    Play(Room());
    // The cases fit depth / 25, rounded down: 1 gives frame 0, 50 gives 2, 99 gives 3 and 100
    // gives 4. The last frame therefore stands for a full hole.
    const struct {
        int col, depth, shade;
    } holes[] = {{5, 50, 120}, {7, 1, 40}, {9, 100, 200}, {11, 99, 160}};
    for (const auto& hole : holes) g_world.grid.At(hole.col, 10).holeDepth = hole.depth;
    ClearScreen();
    Frames(1);
    for (const auto& hole : holes) {
        // The hole picture is 32 x 48 at the cell's corner (32 col, 64).
        const SPixel pixel = PixelAt(32 * hole.col + 16, 64 + 24);
        EXPECT_EQ(pixel.r, hole.shade) << "depth " << hole.depth;
    }
}

TEST_F(Pimbo, SoftGroundTakesFootprintsThatFadeAway) {
    SLevelFixture level = Room();
    for (int col = 4; col < 8; ++col) level.cells[col][10].surfaceKind = SURFACE_SOFT;
    g_particles.Clear();
    Play(level);
    Frames(8, "1 down RIGHT\n8 up RIGHT"); // two steps on hard ground
    EXPECT_EQ(g_particles.ActiveCount(), 0);
    Frames(12, "1 down RIGHT\n12 up RIGHT"); // three steps reaching into the soft cells
    ASSERT_GT(g_particles.ActiveCount(), 0);
    // The pool was emptied before play, so slot 0 holds the first print made.
    const SParticle& print = g_particles.particles[0];
    EXPECT_EQ(print.anim, P().anims[PA_FOOTPRINT]);
    EXPECT_EQ(print.layer, 1) << "behind Pimbo";
    EXPECT_FALSE(print.mirrorX);
    // The limit works out at x 98, while the first soft cell begins at 128.
    EXPECT_GE(print.x, 4 * 32 - 24 - 16 + 10) << "no nearer the soft cells than 16 pixels";
    EXPECT_TRUE(print.y == 64 || print.y == 67) << "at his feet";
    Frames(1, "1 down LEFT"); // a turn prints both feet, the first mirrored
    Frames(6, "1 up LEFT");
    bool mirrored = false;
    // An unused slot may keep old values, so its mirror flag counts only while the slot is active.
    for (const SParticle& particle : g_particles.particles)
        mirrored |= particle.active && particle.mirrorX;
    EXPECT_TRUE(mirrored);
    Frames(160);
    EXPECT_EQ(g_particles.ActiveCount(), 0) << "a print lasts 150 steps";
}

TEST_F(Pimbo, BackspaceGivesTheLevelUpForALifeEvenWhileProtected) {
    Play(Room());
    Frames(20, "1 down RIGHT\n15 up RIGHT");
    ASSERT_GT(P().x, 32);
    // Under protection LoseLife alone takes nothing, as the test of the last life shows. Here the
    // life has to go all the same.
    P().protection = 50;
    Frames(3, "1 down BACK\n2 up BACK");
    EXPECT_EQ(P().lives, 4);
    EXPECT_EQ(P().x, 32);
    EXPECT_EQ(P().y, 64);
    // Left to run down, the 50 would be below 50 by now, so more than 90 means that it was set
    // afresh.
    EXPECT_GT(P().protection, 90) << "protected again after the restart, as when caught";
}

// A new life starts on the teleport: with the exit open, giving up won the level at once.
TEST_F(Pimbo, BackspaceWithTheExitOpenWonTheLevel) {
    Play(Room());
    Frames(20, "1 down RIGHT\n15 up RIGHT");
    g_world.enemies.enemies[0].active = 0;
    Frames(1);
    ASSERT_TRUE(g_world.teleport.open) << "no enemy left: the exit is open";
    const int x = P().x;
    Frames(3, "1 down BACK\n2 up BACK");
    EXPECT_EQ(P().lives, 5);
    EXPECT_EQ(P().x, x);
    EXPECT_NE(P().state, PS_BEAM_OUT) << "not beamed out";
}

TEST_F(Pimbo, PHoldsTheWorldStillAndPAgainLetsItGoOn) {
    Play(Room());
    Frames(2, "1 down P\n2 up P");
    ASSERT_TRUE(g_game.Paused());
    const int x = P().x;
    const int32_t frame = g_frameCounter;
    Frames(30, "1 down RIGHT");
    EXPECT_EQ(P().x, x) << "no step while paused";
    EXPECT_EQ(g_frameCounter, frame) << "no frame of the world";
    // RIGHT goes up while the world is still held, so he does not set off when P lets it go on.
    Frames(3, "1 up RIGHT\n2 down P\n3 up P");
    EXPECT_FALSE(g_game.Paused());
    Frames(10, "1 down RIGHT");
    EXPECT_GT(P().x, x);

    // Losing the window's focus pauses after one more frame; Escape leaves
    // the pause with the play.
    Frames(1, "1 up RIGHT");
    g_game.PauseForFocus();
    Frames(1);
    EXPECT_TRUE(g_game.Paused());
    Frames(2, "1 down ESCAPE\n2 up ESCAPE");
    EXPECT_FALSE(g_game.Paused());
    EXPECT_EQ(g_game.stateList[0], GS_MENU);
}
