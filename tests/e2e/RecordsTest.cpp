// The records of a level won by its recorded replay: saved in Records.txt,
// told on the results screen, and kept by the next run.
#include "core/Png.h"

#include "support/GameRun.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[16] = {};
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    return date;
}

// A number of what the level's replay comes to, after `prefix` on its line of
// tests/replays/LEVEL.expected: the replay is recorded again now and then.
int ExpectedNumber(const std::string& level, const std::string& prefix) {
    const std::string keys = ReplayOf(level);
    for (const std::string& line : ReadLines(keys.substr(0, keys.size() - 5) + ".expected"))
        if (line.rfind(prefix, 0) == 0) return std::stoi(line.substr(prefix.size()));
    return -1;
}

// Lit pixels in the black band under the backdrop, where the results
// screen writes "New record".
int LitUnderTheBackdrop(const std::string& png) {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    if (!ReadPng(png.c_str(), width, height, rgb) || width != 640 || height != 480) return -1;
    int lit = 0;
    for (int row = 420; row < 480; ++row)
        for (int x = 0; x < 640; ++x) {
            const uint8_t* p = &rgb[(static_cast<size_t>(row) * 640 + x) * 3];
            lit += p[0] + p[1] + p[2] > 96 ? 1 : 0;
        }
    return lit;
}

} // namespace

TEST(Records, ALevelWonKeepsItsRecordsAndTheNextRunKeepsThem) {
    const std::string data = LinkedDataDir();
    const std::string keys = ReplayOf("level01");
    const int last = LastFrame(keys);
    ASSERT_GT(last, 0) << keys;
    const int frames = ExpectedNumber("level01", "level frames ");
    const int score = ExpectedNumber("level01", "score ");
    const int livesLost = ExpectedNumber("level01", "lives lost ");
    ASSERT_GT(frames, 0);
    // The time the results screen shows: the exit effect's frames count too.
    const std::string record =
        std::to_string(frames + 20) + " " + std::to_string(score) + " " + std::to_string(livesLost);
    const std::string told = " 4 New record for level01.lvl: " + std::to_string(frames + 20) +
                             " frames, score " + std::to_string(score) + ", " +
                             std::to_string(livesLost) + " lives lost";
    const auto win = [&](const std::string& shot) {
        return RunGame(data, {"--keys", keys, "--level", "Levels\\level01.lvl", "--frames",
                              std::to_string(last + 2), "--screenshot",
                              std::to_string(last - 5) + ":" + shot});
    };
    const std::string before = Today();
    const SGameRun first = win(data + "/first.png");
    const std::string after = Today();
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    ASSERT_TRUE(first.LogHas(" 4 Level completed after " + std::to_string(frames) + " frames"))
        << "the replay won";

    const std::vector<std::string> lines = ReadLines(data + "/Records.txt");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0][0], '#');
    EXPECT_TRUE(lines[1] == record + " " + before + " level01.lvl" ||
                lines[1] == record + " " + after + " level01.lvl")
        << lines[1];
    EXPECT_TRUE(first.LogHas(told));
    EXPECT_GT(LitUnderTheBackdrop(data + "/first.png"), 500) << "New record";

    // The same win again betters nothing: no record falls, the file stays.
    const std::string saved = ReadFile(data + "/Records.txt");
    const SGameRun second = win(data + "/second.png");
    ASSERT_EQ(second.exitCode, 0) << second.stderrText;
    EXPECT_FALSE(second.LogHas(told));
    EXPECT_EQ(LitUnderTheBackdrop(data + "/second.png"), 0);
    EXPECT_EQ(ReadFile(data + "/Records.txt"), saved);
}
