// How exactly a solution must be played (tools/SolutionWindow.cpp): the
// window of frames a press may come early or late and the level still win.
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#ifdef B2_SOLUTION_PATH

namespace {

struct SSolution {
    int exitCode = -1;
    bool won = false;
    int windowMin = -1, windowMedian = -1;
};

SSolution Measure(const std::string& keysPath) {
    const std::string data = LinkedDataDir();
    const std::string command = std::string("'") + B2_SOLUTION_PATH + "' '" + data +
                                "' 'Levels\\level01.lvl' '" + keysPath + "' 4 2>/dev/null";
    SSolution result;
    FILE* out = popen(command.c_str(), "r");
    if (!out) return result;
    char line[512];
    while (std::fgets(line, sizeof line, out)) {
        int won = 0, wonAt = 0, presses = 0, keys = 0;
        if (std::sscanf(line,
                        "SOLUTION won=%d won_at=%d presses=%d keys=%d window_min=%d "
                        "window_median=%d",
                        &won, &wonAt, &presses, &keys, &result.windowMin,
                        &result.windowMedian) >= 1)
            result.won = won == 1;
    }
    result.exitCode = WEXITSTATUS(pclose(out));
    return result;
}

} // namespace

// Level 1's solution wins, and its presses may each move by a frame or more:
// the window counts the frame as recorded and at most sixteen either side.
TEST(SolutionWindow, LevelOnesPressesForgiveAFrameOrMore) {
    const SSolution s = Measure(ReplayOf("level01"));
    EXPECT_EQ(s.exitCode, 0);
    EXPECT_TRUE(s.won);
    EXPECT_GE(s.windowMin, 1);
    EXPECT_LE(s.windowMedian, 33);
    EXPECT_GE(s.windowMedian, s.windowMin);
}

// The first half of the solution does not win: there is nothing to measure.
TEST(SolutionWindow, ATimelineThatNeverWinsHasNoWindow) {
    std::ifstream in(ReplayOf("level01"));
    const std::string half = LinkedDataDir() + "/half.keys";
    std::ofstream out(half);
    std::string line;
    int lines = 0;
    while (std::getline(in, line) && ++lines < 60) out << line << "\n";
    out.close();
    const SSolution s = Measure(half);
    EXPECT_EQ(s.exitCode, 1);
    EXPECT_FALSE(s.won);
}

#endif
