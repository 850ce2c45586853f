// Every level of world 0 can be won: a recorded key timeline per level beats
// its enemies, walks back to the teleport and gets through the results.
#include "support/GameRun.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// The replays lie beside the tests' sources.
std::string ReplayDir() {
    const std::string source = __FILE__;
    return source.substr(0, source.rfind("/e2e/")) + "/replays/";
}

// The frame of the timeline's last key event.
int LastFrame(const std::string& path) {
    int last = 0;
    for (const std::string& line : ReadLines(path)) {
        int frame = 0;
        if (std::sscanf(line.c_str(), "%d", &frame) == 1) last = std::max(last, frame);
    }
    return last;
}

class EnemyReplay : public testing::TestWithParam<int> {};

} // namespace

TEST_P(EnemyReplay, TheRecordedTimelineWinsTheLevel) {
    char level[32];
    std::snprintf(level, sizeof level, "level%02d.lvl", GetParam());
    char replay[32];
    std::snprintf(replay, sizeof replay, "level%02d.keys", GetParam());
    const std::string keys = ReplayDir() + replay;
    const int last = LastFrame(keys);
    ASSERT_GT(last, 0) << keys;
    const SGameRun run =
        RunGame(LinkedDataDir(), {"--keys", keys, "--level", std::string("Levels\\") + level,
                                  // the results fade out over 20 frames after the last key
                                  "--frames", std::to_string(last + 40)});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto loaded = std::find(run.log.begin(), run.log.end(),
                                  std::string(" 8 Loaded level 'Levels\\") + level + "'");
    auto startsWith = [](const char* prefix) {
        return [prefix](const std::string& line) { return line.rfind(prefix, 0) == 0; };
    };
    const auto completed =
        std::find_if(loaded, run.log.end(), startsWith(" 4 Level completed after "));
    ASSERT_NE(loaded, run.log.end()) << run.stderrText;
    ASSERT_NE(completed, run.log.end()) << level << " was not won";
    EXPECT_TRUE(std::find(loaded, completed, " 2 KILL Lives=1") != completed)
        << "an enemy died on the way";
    // The results screen leads to the next level, and after the final
    // level (world 0 ends with level 6) to the all-levels screen.
    const bool nextLoaded = std::any_of(completed, run.log.end(), startsWith(" 8 NextLevel="));
    EXPECT_EQ(nextLoaded, GetParam() != 6) << "after the results of " << level;
}

INSTANTIATE_TEST_SUITE_P(World0, EnemyReplay, testing::Range(1, 7));
