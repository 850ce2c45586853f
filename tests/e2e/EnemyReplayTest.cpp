// Every level can be won: a recorded key timeline per level beats its
// enemies, walks back to the teleport and gets through the results.
#include "support/GameRun.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The replays and the level sources lie in the source tree.
std::string SourceRoot() {
    const std::string source = __FILE__;
    return source.substr(0, source.rfind("/tests/e2e/"));
}
std::string ReplayDir() {
    return SourceRoot() + "/tests/replays/";
}

// The levels with a recorded replay, by name (level42). The sanitizer build
// plays a sample: the third level of every world.
std::vector<std::string> ReplayedLevels() {
    std::vector<std::string> names;
    if (DIR* dir = opendir(ReplayDir().c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.size() > 5 && name.compare(name.size() - 5, 5, ".keys") == 0)
                names.push_back(name.substr(0, name.size() - 5));
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
#ifdef B2_SANITIZE
    std::erase_if(names, [](const std::string& name) { return name.back() != '3'; });
#endif
    return names;
}

bool IsFinalLevel(const std::string& name) {
    const std::vector<std::string> source =
        ReadLines(SourceRoot() + "/content/levels/" + name + ".txt");
    return std::find(source.begin(), source.end(), "  final") != source.end();
}

class EnemyReplay : public testing::TestWithParam<std::string> {};

} // namespace

TEST_P(EnemyReplay, TheRecordedTimelineWinsTheLevel) {
    const std::string level = GetParam() + ".lvl";
    const std::string keys = ReplayDir() + GetParam() + ".keys";
    const int last = LastFrame(keys);
    ASSERT_GT(last, 0) << keys;
    const std::string data = LinkedDataDir();
    const SGameRun run =
        RunGame(data, {"--keys", keys, "--level", std::string("Levels\\") + level,
                       // the results fade out over 20 frames after the last key
                       "--frames", std::to_string(last + 40), "--dump-state", data + "/dump.txt"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // What the run came to, as it was recorded: the outcome and its frame,
    // the counts, every enemy, the numbers drawn and a hash of the world.
    const std::vector<std::string> expected = ReadLines(ReplayDir() + GetParam() + ".expected");
    const std::vector<std::string> dumped = ReadLines(data + "/dump.txt");
    EXPECT_FALSE(expected.empty())
        << "no tests/replays/" << GetParam() << ".expected: scripts/record-expected.sh writes it";
    if (!expected.empty() && dumped != expected) {
        std::string differences;
        for (size_t i = 0; i < std::max(expected.size(), dumped.size()); ++i) {
            const std::string want = i < expected.size() ? expected[i] : "";
            const std::string got = i < dumped.size() ? dumped[i] : "";
            if (want != got) differences += "- " + want + "\n+ " + got + "\n";
        }
        ADD_FAILURE() << "the run came to another state than recorded:\n" << differences;
    }
    const auto loaded = std::find(run.log.begin(), run.log.end(),
                                  std::string(" 8 Loaded level 'Levels\\") + level + "'");
    auto startsWith = [](const char* prefix) {
        return [prefix](const std::string& line) { return line.rfind(prefix, 0) == 0; };
    };
    const auto completed =
        std::find_if(loaded, run.log.end(), startsWith(" 4 Level completed after "));
    ASSERT_NE(loaded, run.log.end()) << run.stderrText;
    ASSERT_NE(completed, run.log.end()) << level << " was not won";
    // A death logs the lives left, below 1 after a long fall.
    EXPECT_TRUE(std::find_if(loaded, completed, startsWith(" 2 KILL Lives=")) != completed)
        << "an enemy died on the way";
    // The results screen leads to the next level, and after the final
    // level to the all-levels screen.
    const bool nextLoaded = std::any_of(completed, run.log.end(), startsWith(" 8 NextLevel="));
    EXPECT_EQ(nextLoaded, !IsFinalLevel(GetParam())) << "after the results of " << level;
}

TEST(EnemyReplay, EveryShippedLevelHasAReplay) {
#ifdef B2_SANITIZE
    GTEST_SKIP() << "the sanitizer build plays a sample of the replays";
#endif
    const std::vector<std::string> replayed = ReplayedLevels();
    for (const std::string& level : ContentLevels()) {
        const std::string name = level.substr(0, level.size() - 4);
        EXPECT_TRUE(std::binary_search(replayed.begin(), replayed.end(), name))
            << "tests/replays/" << name << ".keys is missing";
    }
}

// Level 1 won with level 2 missing: the old level came back without its
// enemies and with its exit open, 17 times in 4,000 frames.
TEST(EnemyReplay, AMissingNextLevelLoopedForEver) {
    const std::string data = LinkedDataDir();
    ASSERT_EQ(unlink((data + "/Levels/level02.lvl").c_str()), 0);
    const std::string keys = ReplayDir() + "level01.keys";
    const SGameRun run = RunGame(data, {"--keys", keys, "--level", "Levels\\level01.lvl",
                                        "--frames", std::to_string(LastFrame(keys) + 400)});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto count = [&](const char* prefix) {
        return std::count_if(run.log.begin(), run.log.end(), [prefix](const std::string& line) {
            return line.rfind(prefix, 0) == 0;
        });
    };
    EXPECT_EQ(count(" 4 Level completed after "), 1);
    EXPECT_EQ(count(" 8 Loaded level "), 1);
    EXPECT_TRUE(run.LogHas(" 3 CGame::NextLevel 'levels\\level02.lvl' not loaded, the game ends"));
}

INSTANTIATE_TEST_SUITE_P(Levels, EnemyReplay, testing::ValuesIn(ReplayedLevels()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });
