// Starting the game straight in a level, the way a level maker does.
#include "core/Png.h"

#include "support/DataFixtures.h"
#include "support/GameRun.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A data folder with Pimbo's animations (pictures missing: plain quads) and one level.
std::string MakeDataFolder(const SLevelFixture& level) {
    const std::string dir = MakeScratchDir("leveldata");
    mkdir((dir + "/anims").c_str(), 0755);
    mkdir((dir + "/Levels").c_str(), 0755);
    WriteFile(dir + "/anims/anims.ani",
              MakeAnimLibrary(
                  {{"Pimbo_idle", 1}, {"pimbo_transport", 4}, {"Pimbo_walk", 8}, {"Hole", 5}}));
    WriteFile(dir + "/Levels/start.lvl", level.Bytes());
    return dir;
}

std::vector<uint8_t> Screenshot(const std::string& path) {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    ReadPng(path.c_str(), width, height, rgb);
    return rgb;
}

// Red of the pixel at (x, y) in the game's space, y up.
int RedAt(const std::vector<uint8_t>& rgb, int x, int y) {
    return rgb[(static_cast<size_t>(479 - y) * 640 + x) * 3];
}

} // namespace

TEST(Level, LevelOptionStartsANewGameInThatLevel) {
    SLevelFixture level = SLevelFixture::Floor();
    level.cells[19][0].kind = 1; // a ledge for nobody: the level has no enemies
    const std::string dir = MakeDataFolder(level);
    const SGameRun run = RunGame(dir, {"--level", "levels\\START.LVL", "--frames", "60",
                                       "--screenshot", "30:" + dir + "/play.png"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(run.LogHas(" 8 Loaded level 'levels\\START.LVL'"));
    EXPECT_TRUE(run.LogHas(" 4 Pimbo init done"));
    const std::vector<uint8_t> picture = Screenshot(dir + "/play.png");
    ASSERT_EQ(picture.size(), 640u * 480 * 3);
    EXPECT_EQ(RedAt(picture, 300, 20), 0) << "the lower HUD band is black";
    EXPECT_EQ(RedAt(picture, 300, 450), 0) << "the upper HUD band is black";
    EXPECT_GT(RedAt(picture, 40, 90), 0) << "Pimbo stands at the teleport";
}

// A missing level on the command line used to play as an empty white level
// with its teleport open; now the command line is refused.
TEST(Level, AMissingLevelOnTheCommandLineIsRefusedWithExit2) {
    const std::string dir = MakeDataFolder(SLevelFixture::Floor());
    const SGameRun run = RunGame(dir, {"--level", "Levels\\absent.lvl", "--frames", "60"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.stderrText.find("--level: no level file 'Levels\\absent.lvl'"), std::string::npos)
        << run.stderrText;
}
