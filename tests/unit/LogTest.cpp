// The log file's line format and its life from Open to Close.
#include "core/Log.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

// The level is padded to two characters and followed by a space, so the messages line up: 4 gives
// " 4 " and 10 gives "10 ".
TEST(Log, LinesCarryTheLevelInTwoColumns) {
    ResetLog();
    g_log.Write(4, "plain %d", 7);
    g_log.Write(10, "Cannot load %s", "x.tga");
    g_log.Write(25, "FindAnim::not found: %s", "walk");
    // WriteStr takes finished text, so the percent sign must come out unchanged and not be read as
    // a format.
    g_log.WriteStr(3, CStr("100%d sure"));
    const std::vector<std::string> lines = LogLines();
    // Four lines were written here, and opening the log adds the first.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], " 4 Start of log file.");
    EXPECT_EQ(lines[1], " 4 plain 7");
    EXPECT_EQ(lines[2], "10 Cannot load x.tga");
    EXPECT_EQ(lines[3], "25 FindAnim::not found: walk");
    EXPECT_EQ(lines[4], " 3 100%d sure");
    // One line-feed byte per line, no carriage return.
    EXPECT_EQ(ReadFile("LogFile.log").find('\r'), std::string::npos);
}

TEST(Log, OpenEmptiesThePreviousFile) {
    WriteFile("LogFile.log", "old line\nanother\n");
    ResetLog();
    EXPECT_EQ(LogLines(), std::vector<std::string>{" 4 Start of log file."});
}

TEST(Log, LongMessagesAreCutAt4095Characters) {
    ResetLog();
    const std::string text(5000, 'a');
    g_log.Write(2, "%s", text.c_str());
    const std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    // The limit applies to the message alone; the three characters of the level come on top of it.
    EXPECT_EQ(lines[1], " 2 " + std::string(4095, 'a'));
}

TEST(Log, MessagesOutsideOpenAndCloseGoToAMessageBox) {
    ResetLog();
    g_log.Close();
    EXPECT_EQ(LogLines().back(), " 4 Log correctly closed");
    // The capture has to begin before the write, since the message goes to stderr once the log is
    // closed.
    testing::internal::CaptureStderr();
    g_log.Write(3, "after close");
    const std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find("after close"), std::string::npos);
    // The closing line is still the last one, so nothing was added to the file.
    EXPECT_EQ(LogLines().back(), " 4 Log correctly closed");
    // The log is shared, so it is opened again for the tests that follow.
    ResetLog();
}

TEST(Log, OpenFailsWhenTheFileCannotBeCreated) {
    // A separate CLog keeps this failure away from the shared log.
    CLog log;
    EXPECT_FALSE(log.Open("no-such-folder/LogFile.log"));
    EXPECT_FALSE(log.IsOpen());
}

TEST(Log, ARecordByRecordFloodIsCutToItsLimitWithOneNotice) {
    ResetLog();
    // The two kinds alternate and their numbers change each time. The limit must therefore count
    // by kind of message, neither by identical text nor by unbroken runs.
    for (int i = 0; i < 1500; ++i) {
        g_log.WriteStr(25, CStr("FindAnim::not found: x") + CStr(std::to_string(i).c_str()));
        g_log.Write(3, "record %d cut", i);
    }
    g_log.Write(4, "another kind");
    std::vector<std::string> lines = LogLines();
    const auto count = [&](const std::string& part) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(part) != std::string::npos;
        });
    };
    // The notice takes the place of the line that reaches the limit, so one fewer real line
    // remains. With two kinds flooding, there are two notices.
    EXPECT_EQ(count("FindAnim::not found"), CLog::kRepeatLimit - 1);
    EXPECT_EQ(count("cut"), CLog::kRepeatLimit - 1);
    EXPECT_EQ(count("more lines like the one before are not written"), 2);
    EXPECT_EQ(lines.back(), " 4 another kind");
    // A new level starts the counts again.
    g_log.RestartRepeatCounts();
    g_log.Write(3, "record %d cut", 1);
    lines = LogLines();
    EXPECT_EQ(lines.back(), " 3 record 1 cut");
}
