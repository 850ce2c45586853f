// Loading level files into the world.
#include "world/World.h"

#include "app/Game.h"
#include "core/Anim.h"
#include "core/LevelFile.h"
#include "enemies/EnemyMgr.h"
#include "engine/Texture.h"
#include "view/Backdrop.h"
#include "view/LevelView.h"

#include "support/DataFixtures.h"
#include "support/GlContext.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <cstdlib>

namespace {

// A data folder with a small animation library, two enemy types and levels.
class WorldLoad : public testing::Test {
protected:
    // The order matters: the scratch folder has to exist before the relative mkdir and WriteFile
    // calls that fill it, and the animations and enemy types are loaded before a test loads a
    // level that refers to them by name.
    void SetUp() override {
        EnsureGlContext();
        folder_ = std::make_unique<CScratchFolder>("world");
        mkdir("anims", 0755);
        mkdir("Levels", 0755);
        WriteFile("anims/anims.ani", MakeAnimLibrary({{"Hole", 5, false, 32, 32},
                                                      {"Tree", 1, true, 64, 96},
                                                      {"Bush", 1, true, 32, 16},
                                                      {"EnemyWalk", 8, true, 32, 40}}));
        // Files are written with forward slashes but loaded by backslash names, as the game spells
        // them, so each load also exercises the path translation.
        g_anims.Load("anims\\anims.ani");
        SEnemyTypeFixture walker;
        walker.name = "Walker";
        SEnemyTypeFixture boss;
        boss.name = "Boss";
        // Only Boss is a key type, which lets the enemy test tell a level with a key enemy from
        // one without.
        boss.isKey = 1;
        WriteFile("Levels/enemy.en", MakeEnemyCatalogue({walker, boss}));
        g_enemyTypes.Load("Levels\\enemy.en");
        g_game.InstallStates({GS_MENU});
    }
    void TearDown() override { folder_.reset(); }

    // Writes the fixture's bytes and loads them into the global world. A second call within a test
    // therefore loads over the first level, which is how the tests check that old counts and
    // indices do not linger.
    static bool Load(const SLevelFixture& level, const char* name = "Levels/test.lvl") {
        WriteFile(name, level.Bytes());
        return g_world.LoadLevel("Levels\\test.lvl");
    }

    std::unique_ptr<CScratchFolder> folder_;
};

} // namespace

TEST_F(WorldLoad, ReadsHeaderCellsAndLogs) {
    SLevelFixture level = SLevelFixture::Floor();
    level.world = 3;
    level.nextLevel = "level07.lvl";
    // Counting from 0, D is column 2, H column 8 and T column 14; the checks below read those
    // cells of row 9.
    level.Row(9, "..D.....H.....T.....");
    // Fixture cells are indexed column first, like grid.At, so this is column 4, row 2.
    level.cells[4][2].surfaceKind = 3;
    level.cells[5][2].dropCell = 1;
    ASSERT_TRUE(Load(level));
    EXPECT_STREQ(g_world.header.NextLevelName().c_str(), "level07.lvl");
    EXPECT_EQ(g_world.worldNumber, 3);
    const SCell& dig = g_world.grid.At(2, 9);
    EXPECT_EQ(dig.kind, 1);
    EXPECT_EQ(dig.baseKind, 1);
    EXPECT_EQ(dig.diggable, 1);
    EXPECT_EQ(dig.col, 2);
    EXPECT_EQ(dig.row, 9);
    EXPECT_EQ(g_world.grid.At(8, 9).kind, 2);
    EXPECT_EQ(g_world.grid.At(14, 9).objectKind, 1);
    EXPECT_EQ(g_world.grid.At(4, 2).surfaceKind, 3);
    EXPECT_EQ(g_world.grid.At(5, 2).dropCell, 1);
    EXPECT_EQ(g_world.grid.holeAnim, FindAnim("Hole"));
    EXPECT_EQ(g_world.grid.holeAnim->width, 32);
    // The library describes Hole as 32 by 32, so the height of 48 comes from the level load.
    EXPECT_EQ(g_world.grid.holeAnim->height, 48);
    const std::vector<std::string> lines = LogLines();
    const auto world = std::find(lines.begin(), lines.end(), " 4 World=3 ");
    // An ASSERT, since the two lines after it step on from this iterator and must not start at the
    // end.
    ASSERT_NE(world, lines.end());
    EXPECT_EQ(*(world + 1), " 4 Hole");
    EXPECT_EQ(*(world + 2), " 8 Loaded level 'Levels\\test.lvl'");
}

// The rows are filled in the order 10, 4, yet the lift at column 3, row 4 must get the first
// record: the records follow the grid and not the order of the Row calls.
TEST_F(WorldLoad, LiftBasesBecomeLifts) {
    SLevelFixture level = SLevelFixture::Floor();
    level.Row(10, "###################L");
    level.Row(4, "...L................");
    ASSERT_TRUE(Load(level));
    ASSERT_EQ(g_world.lifts.count, 2);
    const SLift& first = g_world.lifts.lifts[0];
    EXPECT_EQ(first.col, 3);
    EXPECT_EQ(first.row, 4);
    const SLift& corner = g_world.lifts.lifts[1];
    // Column 19 times 32 pixels is 608.
    EXPECT_EQ(corner.x, 608);
    EXPECT_EQ(corner.y, 32);
    EXPECT_TRUE(corner.present);
    // Compares addresses, because FindLift has to hand out the record itself and not a copy.
    EXPECT_EQ(g_world.FindLift(19, 10), &corner);
    EXPECT_EQ(g_world.FindLift(5, 5), &first) << "no lift there: the first record";
}

TEST_F(WorldLoad, PropsAreSortedByDepthKeepingFileOrder) {
    SLevelFixture level = SLevelFixture::Floor();
    level.props = {{10, 0, 5, 0, 0, "Tree"},
                   {20, 0, -3, 0, 0, "Bush"},
                   {30, 0, 5, 0, 0, "Bush"},
                   {40, 0, -3, 0, 0, "Tree"},
                   {50, 0, 0, 1, 0, "Tree"}};
    ASSERT_TRUE(Load(level));
    ASSERT_EQ(g_world.props.count, 5);
    // The third value of each prop is its depth: 5, -3, 5, -3, 0. Sorting gives -3 (x 20, 40), 0
    // (x 50), 5 (x 10, 30), with equal depths left in file order. The front index 2 is the first
    // prop whose depth is not negative.
    const int expectedX[] = {20, 40, 50, 10, 30};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(g_world.props.sorted[i]->x, expectedX[i]) << i;
    EXPECT_EQ(g_world.props.frontIndex, 2);
    const SLevelProp& tree = g_world.props.props[0];
    EXPECT_EQ(tree.width, 64);
    EXPECT_EQ(tree.height, 96);
    // File heights count down from 416 and world heights count up to the picture's lower edge, so
    // a 96 high tree at file height 0 lands at 320.
    EXPECT_EQ(tree.y, 416 - 0 - 96);
    EXPECT_EQ(tree.drawY, tree.y);
    EXPECT_EQ(g_world.props.props[4].flipX, 1);

    // Loads over the five props above, so a front index left from the earlier level would show.
    level.props = {{0, 0, -1, 0, 0, "Bush"}, {0, 0, -2, 0, 0, "Bush"}};
    ASSERT_TRUE(Load(level));
    EXPECT_EQ(g_world.props.frontIndex, 2) << "all behind: the front index is the count";
    level.props.clear();
    ASSERT_TRUE(Load(level));
    EXPECT_EQ(g_world.props.count, 0);
    EXPECT_EQ(g_world.props.frontIndex, 0);
}

TEST_F(WorldLoad, EnemiesGetTwentySpareSlotsAndTheKeyEnemy) {
    SLevelFixture level = SLevelFixture::Floor();
    level.enemies = {{64, 320, "walker"}, {128, 320, "BOSS"}, {192, 320, "Walker"}};
    ASSERT_TRUE(Load(level));
    EXPECT_EQ(g_world.enemies.fileCount, 3);
    ASSERT_EQ(g_world.enemies.count, 23);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(g_world.enemies.enemies[i].active, 1) << i;
    for (int i = 3; i < 23; ++i) EXPECT_EQ(g_world.enemies.enemies[i].active, 0) << i;
    const SEnemy& first = g_world.enemies.enemies[0];
    EXPECT_EQ(first.x, 64);
    EXPECT_EQ(first.y, 416 - 320 - 40);
    EXPECT_EQ(first.operation, OP_WALK_RIGHT);
    EXPECT_EQ(first.anim, FindAnim("EnemyWalk"));
    EXPECT_TRUE(g_world.enemies.hasKeyType);
    EXPECT_EQ(g_world.KeyEnemy(), &g_world.enemies.enemies[1]);

    level.enemies = {{64, 320, "Walker"}, {128, 320, "Walker"}};
    ASSERT_TRUE(Load(level));
    EXPECT_FALSE(g_world.enemies.hasKeyType);
    EXPECT_EQ(g_world.KeyEnemy(), &g_world.enemies.enemies[1])
        << "no key type: the last enemy of the file";
}

TEST_F(WorldLoad, FinalLevelReplacesTheStateListEvenWhenDamaged) {
    SLevelFixture first = SLevelFixture::Floor();
    // The next-level name stored by this load is what the GS_NEXT_LEVEL state uses to find the
    // damaged file.
    first.nextLevel = "final.lvl";
    ASSERT_TRUE(Load(first));
    SLevelFixture level = SLevelFixture::Floor();
    level.finalLevel = 1;
    std::vector<uint8_t> bytes = level.Bytes();
    bytes.resize(20); // the header survives, the rest is gone
    WriteFile("Levels/final.lvl", bytes);
    // One frame is enough: it runs the next-level state, loads the file and swaps the list that is
    // being played.
    g_game.InstallStates({GS_NEXT_LEVEL, GS_BLACK});
    g_game.Frame();
    // The file was written under Levels but is asked for under levels, so the lookup must also
    // ignore case.
    EXPECT_TRUE(LogHas(" 3 CWorld::LoadLevel 'levels\\final.lvl' ends early"));
    const int32_t expected[] = {
        GS_BLACK,      GS_PLAY_FADE_IN, GS_PLAY,          GS_EXIT_EFFECT, GS_RESULTS, GS_ALL_LEVELS,
        GS_MENU_MUSIC, GS_MENU,         GS_MENU_FADE_OUT, GS_START_GAME,  0};
    // Ten states and the closing 0 make eleven entries.
    for (int i = 0; i < 11; ++i) EXPECT_EQ(g_game.stateList[i], expected[i]) << i;
    EXPECT_EQ(g_game.CurrentState(), GS_PLAY_FADE_IN) << "the level is loaded: on past the black";
}

TEST_F(WorldLoad, MissingFileKeepsTheLevelButResetsTheTallies) {
    ASSERT_TRUE(Load(SLevelFixture::Floor()));
    // These values differ from what a reset gives, so the checks below can tell which were reset
    // (holes, lives) and which were kept (score).
    g_world.counts.holes = 4;
    g_world.score = 700;
    g_world.pimbo.lives = 2;
    EXPECT_FALSE(g_world.LoadLevel("Levels\\absent.lvl"));
    EXPECT_TRUE(LogHas("10 Cannon load level 'Levels\\absent.lvl'"));
    EXPECT_EQ(g_world.counts.holes, 0);
    EXPECT_EQ(g_world.score, 700);
    EXPECT_EQ(g_world.pimbo.lives, 5);
    EXPECT_EQ(g_world.grid.At(0, 10).kind, 1) << "the previous level stays";
    // Lives below five were raised to five above; seven must not be lowered to it.
    g_world.pimbo.lives = 7;
    EXPECT_FALSE(g_world.LoadLevel("Levels\\absent.lvl"));
    EXPECT_EQ(g_world.pimbo.lives, 7);
}

// The two refusals differ in cost. A refused backdrop loses only that picture and the level still
// loads, while a refused level name fails the whole load. Both log the same text as a file that is
// not there.
TEST_F(WorldLoad, NamesLeavingTheDataFolderAreRefused) {
    SLevelFixture level = SLevelFixture::Floor();
    level.backgrounds[2] = "..\\..\\secret.tga";
    ASSERT_TRUE(Load(level));
    EXPECT_TRUE(LogHas("10 Cannot load backgrounds\\..\\..\\secret.tga"));
    EXPECT_FALSE(g_world.LoadLevel("levels\\..\\..\\outside.lvl"));
    EXPECT_TRUE(LogHas("10 Cannon load level 'levels\\..\\..\\outside.lvl'"));
}

TEST_F(WorldLoad, AFolderNamedAsALevelOrABackdropFailsAsAMissingFileDoes) {
    mkdir("backgrounds", 0755);
    // On Linux a folder can be opened for reading like a file and fails only when it is read, so a
    // successful open does not prove that there is a file.
    mkdir("backgrounds/sky", 0755);
    SLevelFixture level = SLevelFixture::Floor();
    level.backgrounds[0] = "sky";
    ASSERT_TRUE(Load(level));
    EXPECT_TRUE(LogHas("10 Cannot load backgrounds\\sky"));
    // A final level's empty next-level name makes just such a path.
    EXPECT_FALSE(g_world.LoadLevel("levels\\"));
    EXPECT_TRUE(LogHas("10 Cannon load level 'levels\\'"));
    EXPECT_EQ(g_world.grid.At(0, 10).kind, 1) << "the previous level stays";
}

TEST_F(WorldLoad, AbsurdCountsNeitherCrashNorAllocateWithoutBound) {
    // The least value is written as a subtraction because 2147483648 does not fit an int before
    // the minus sign is applied.
    const int32_t counts[] = {-1, -2147483647 - 1, 2147483647, 100000};
    for (int32_t count : counts) {
        SLevelFixture level = SLevelFixture::Floor();
        // Changes only the count stored in the file; the number of prop records that follow stays
        // as it was.
        level.propCountOverride = count;
        ASSERT_TRUE(Load(level));
        EXPECT_GE(g_world.props.count, 0);
        EXPECT_LE(g_world.props.count, 1000);
        // Starts from a new fixture so that the prop count of the first half does not spoil the
        // enemy half.
        level = SLevelFixture::Floor();
        level.enemyCountOverride = count;
        ASSERT_TRUE(Load(level));
        EXPECT_GE(g_world.enemies.fileCount, 0);
        EXPECT_LE(g_world.enemies.fileCount, 1000);
        // The spare slots are added to the count after it is cut, so they are there even when the
        // file's count is negative.
        EXPECT_EQ(g_world.enemies.count, g_world.enemies.fileCount + 20);
    }
}

TEST_F(WorldLoad, TruncatedCopiesLoadWithoutHarm) {
    SLevelFixture level = SLevelFixture::Floor();
    level.props = {{10, 0, 5, 0, 0, "Tree"}, {20, 0, -3, 0, 0, "Bush"}};
    level.enemies = {{64, 320, "Walker"}, {128, 320, "Boss"}};
    level.Row(10, "##L################L");
    const std::vector<uint8_t> whole = level.Bytes();
    // Steps of 7 bytes move the cut through all four positions within a 4-byte field (0, 7, 14,
    // 21), beginning with an empty file.
    for (size_t size = 0; size < whole.size(); size += 7) {
        WriteFile("Levels/test.lvl",
                  std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(size)));
        // The result is ignored, since a cut file may load or fail; what counts is that the world
        // can be reset afterwards and holds no more than the two lifts drawn in row 10.
        g_world.LoadLevel("Levels\\test.lvl");
        g_world.Reset(true);
        EXPECT_LE(g_world.lifts.count, 2);
    }
}

// The surplus records must be read past and not just left out. Otherwise the cells would be read
// from the middle of the prop records, and the trailer from the middle of the enemies. The H at
// column 0, row 3 and world number 7 are markers that come out right only if the reader is in
// step.
TEST_F(WorldLoad, CountsBeyondTheLimitsAreCutAndTheRestOfTheFileStaysInStep) {
    SLevelFixture level = SLevelFixture::Floor();
    level.props.assign(kMaxLevelProps + 50, {10, 0, 0, 0, 0, "Bush"});
    level.enemies.assign(kMaxLevelEnemies + 30, {64, 320, "Walker"});
    level.Row(3, "H...................");
    level.world = 7;
    ASSERT_TRUE(Load(level));
    EXPECT_EQ(g_world.props.count, kMaxLevelProps);
    EXPECT_EQ(g_world.enemies.fileCount, kMaxLevelEnemies);
    // 1024 + 50 is 1074, and 256 + 30 is 286.
    EXPECT_TRUE(LogHas(" 3 CWorld::LoadLevel prop count 1074 cut to 1024"));
    EXPECT_TRUE(LogHas(" 3 CWorld::LoadLevel enemy count 286 cut to 256"));
    EXPECT_EQ(g_world.grid.At(0, 3).kind, 2) << "the cells after the props are read where they are";
    EXPECT_EQ(g_world.worldNumber, 7) << "the trailer after the enemies is read where it is";
    EXPECT_FALSE(LogHas("25 FindAnim::not found"));
}

TEST_F(WorldLoad, PositionsAtTheEndsOfTheirRangeNeverOverflow) {
    constexpr int32_t kLeast = INT32_MIN, kMost = INT32_MAX;
    SLevelFixture level = SLevelFixture::Floor();
    level.props = {{kLeast, kMost, 0, 0, 0, "Tree"}, {kMost, kLeast, 0, 0, 0, "Bush"}};
    level.enemies = {{kLeast, kLeast, "Walker"}, {kMost, kMost, "Walker"}, {kMost, kLeast, "Boss"}};
    ASSERT_TRUE(Load(level));
    g_world.Reset(true);
    g_world.playState = true;
    // The sanitizer build stops at the first signed overflow of these frames.
    for (int frame = 0; frame < 60; ++frame) {
        g_world.Update();
        g_world.Step();
        DrawLevel(g_world);
    }
    for (int i = 0; i < g_world.props.count; ++i) {
        EXPECT_LE(std::abs(g_world.props.props[i].x), 1 << 17);
        EXPECT_LE(std::abs(g_world.props.props[i].y), 1 << 17);
    }
    g_world.playState = false;
}

// Each level load used to leave its six backdrops in the texture registry,
// which was full after some 580 loads.
TEST_F(WorldLoad, LevelAfterLevelNeverFillsTheTextureRegistry) {
    mkdir("backgrounds", 0755);
    SLevelFixture level = SLevelFixture::Floor();
    for (const std::string& name : level.backgrounds)
        WriteFile("backgrounds/" + name, MakeTga(8, 8, 24, 8 * 8 * 3));
    ASSERT_TRUE(Load(level));
    const int registered = g_textures.Count();
    for (int load = 0; load < 800; ++load) ASSERT_TRUE(Load(level));
    EXPECT_EQ(g_textures.Count(), registered);
    EXPECT_FALSE(LogHas("22 CTextureManagement::Add 'out of range'"));
    EXPECT_NE(g_backdrop.pictures[5].GlName(), 0u);
}
