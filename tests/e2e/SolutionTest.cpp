// A level's solution, watched from the levels menu: its winning replay in the
// game's own renderer, until it ends or a key stops it.

#include "support/GameRun.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// The band above the levels menu's row of worlds that tells what Enter and
// S do, and the label in the lower left corner of a solution.
int KeysBandPixels(const std::string& path) {
    return PanelBluePixels(path, 300, 10, 480, 26);
}
int SolutionLabelPixels(const std::string& path) {
    return PanelBluePixels(path, 10, 452, 140, 472);
}

} // namespace

std::string CompletedLine(const SGameRun& run) {
    for (const std::string& line : run.log)
        if (line.rfind(" 4 Level completed after", 0) == 0) return line;
    return "";
}

// Every level carried a winning replay that no player could see. Watched,
// it must play as the tests play it: started from the menu it began a frame
// late and with the generator one draw short, and with the music or the
// sound off it drew other numbers; level 1's solution then lost a life.
TEST(Solution, ALevelsWinningReplayWasNowhereToBeSeen) {
    const std::string replay = ReplayOf("level01");
    const int last = LastFrame(replay);
    ASSERT_GT(last, 0);
    const SGameRun direct =
        RunGame(LinkedDataDir(), {"--keys", replay, "--level", "Levels\\level01.lvl", "--frames",
                                  std::to_string(last + 5)});
    const std::string won = CompletedLine(direct);
    ASSERT_NE(won, "") << "the replay wins level 1";
    // Continue, then down to the row of levels, then S on level 1: the
    // solution's level starts at frame 47.
    const std::string toSolution = "30 down DOWN\n31 up DOWN\n35 down RETURN\n36 up RETURN\n"
                                   "40 down DOWN\n41 up DOWN\n45 down S\n46 up S\n";
    const int toTheEnd = 46 + last + 60;
    const struct {
        const char* what;
        std::string keys, options;
        int frames;
        bool won;
    } cases[] = {
        {"watched to the end", toSolution, "", toTheEnd, true},
        {"with the music and the sound off", toSolution, std::string(2, '\0'), toTheEnd, true},
        {"stopped by a key", toSolution + "300 down X\n301 up X\n", "", 400, false},
    };
    for (const auto& c : cases) {
        const std::string data = LinkedDataDir();
        WriteFile(data + "/watch.keys", c.keys);
        if (!c.options.empty()) WriteFile(data + "/Options.cfg", c.options);
        const std::string during = data + "/during.png", after = data + "/after.png";
        const SGameRun run = RunGame(
            data, {"--keys", data + "/watch.keys", "--frames", std::to_string(c.frames),
                   "--screenshot", "44:" + data + "/menu.png", "--screenshot", "250:" + during,
                   "--screenshot", std::to_string(c.frames - 10) + ":" + after});
        ASSERT_EQ(run.exitCode, 0) << c.what << ": " << run.stderrText;
        EXPECT_TRUE(run.LogHas(" 8 Loaded level 'Levels\\level01.lvl'")) << c.what;
        EXPECT_EQ(CompletedLine(run), c.won ? won : "") << c.what;
        EXPECT_GT(KeysBandPixels(data + "/menu.png"), 1500) << c.what << ": S is shown";
        EXPECT_LT(KeysBandPixels(during), 100) << c.what << ": the level plays";
        EXPECT_GT(SolutionLabelPixels(during), 1200) << c.what << ": under its label";
        EXPECT_LT(SolutionLabelPixels(after), 100) << c.what;
        EXPECT_GT(KeysBandPixels(after), 1500) << c.what << ": back in the levels menu";
        EXPECT_FALSE(Exists(data + "/Progress.txt")) << c.what << ": watching saves nothing";
        EXPECT_EQ(ReadFile(data + "/Options.cfg"), c.options) << c.what;
    }
}
