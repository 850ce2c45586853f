// The game's command-line options and replay files.
#include "app/CommandLine.h"
#include "app/Replay.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Takes the words by value because argv only points into them, and they must live until
// ParseCommandLine returns. The program's name goes first, where a real command line has it.
bool Parse(std::vector<std::string> words, SRunOptions& options, std::string& error) {
    std::vector<const char*> argv = {"Burrower2"};
    for (const std::string& word : words) argv.push_back(word.c_str());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options, error);
}

} // namespace

TEST(CommandLine, ReadsEveryOption) {
    SRunOptions options;
    std::string error;
    // The seed is the largest that fits 32 bits, and --screenshot is given twice to show that its
    // values add up in order.
    ASSERT_TRUE(Parse({"--data", "game", "--headless", "--frames", "40", "--fast", "--seed",
                       "4294967295", "--keys", "k.txt", "--record", "r.txt", "--screenshot",
                       "3:a.png", "--screenshot", "10:b:c.png", "--level", "Levels\\level02.lvl"},
                      options, error))
        << error;
    EXPECT_EQ(options.dataDir, "game");
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 40);
    EXPECT_TRUE(options.fast);
    EXPECT_TRUE(options.hasSeed);
    EXPECT_EQ(options.seed, 4294967295u);
    EXPECT_EQ(options.keysFile, "k.txt");
    EXPECT_EQ(options.recordFile, "r.txt");
    ASSERT_EQ(options.screenshots.size(), 2u);
    EXPECT_EQ(options.screenshots[0].frame, 3);
    // Only the first colon separates frame from path, so a path may hold colons itself.
    EXPECT_EQ(options.screenshots[1].path, "b:c.png");
    EXPECT_EQ(options.levelFile, "Levels\\level02.lvl");
}

TEST(CommandLine, RefusesUnknownAndMalformedOptions) {
    // Each row breaks one rule: an unknown option, a value left out, a frame below 1, letters
    // after a number, a seed just outside 32 bits on either side, or half a screenshot pair.
    const struct {
        std::vector<std::string> words;
        const char* named;
    } cases[] = {
        {{"--window"}, "--window"},
        {{"--frames"}, "--frames"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "12x"}, "--frames"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--screenshot", "a.png"}, "--screenshot"},
        {{"--screenshot", "0:a.png"}, "--screenshot"},
        {{"--screenshot", "5:"}, "--screenshot"},
        {{"--data"}, "--data"},
    };
    for (const auto& c : cases) {
        SRunOptions options;
        std::string error;
        EXPECT_FALSE(Parse(c.words, options, error)) << c.named;
        // The message must name the option at fault, not just report a failure.
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}

// The usage always said "Burrower2", the build's name, where the installed
// command is burrower2; and there was no --version.
TEST(CommandLine, TheUsageNamedTheBuildsProgramAndThereWasNoVersion) {
    SetProgramName("/usr/games/burrower2");
    const std::string usage = CommandLineUsage();
    EXPECT_EQ(usage.rfind("usage: burrower2 [--data DIR]", 0), 0u) << usage;
    EXPECT_NE(usage.find("\n                 [--keys FILE]"), std::string::npos) << usage;
    EXPECT_NE(usage.find("  --version "), std::string::npos);
    EXPECT_EQ(VersionText().rfind("burrower2 1.", 0), 0u) << VersionText();
    SRunOptions options;
    std::string error;
    ASSERT_TRUE(Parse({"--version"}, options, error)) << error;
    EXPECT_TRUE(options.version);
    SetProgramName("Burrower2");
    EXPECT_EQ(std::string(CommandLineUsage()).rfind("usage: Burrower2 [", 0), 0u);
}

TEST(Replay, ParsesSeedEventsAndComments) {
    CKeyTimeline timeline;
    std::string error;
    // Keys may be given by name in any case or by number. Code 190 is OEM_PERIOD, so the last line
    // releases the key that the line before it pressed.
    ASSERT_TRUE(timeline.Parse(
        "seed 42\n# start\n1 down RETURN\n1 up RETURN  # tap\n5 down 190\n7 up oem_period\n",
        "keys.txt", error))
        << error;
    EXPECT_TRUE(timeline.HasSeed());
    EXPECT_EQ(timeline.Seed(), 42u);
    ASSERT_EQ(timeline.Events().size(), 4u);
    uint8_t keys[256] = {};
    timeline.Apply(1, keys);
    EXPECT_EQ(keys[0x0D], 0); // down then up in the same frame: not held at the boundary
    timeline.Apply(5, keys);
    EXPECT_EQ(keys[190], 1);
    // A frame without events leaves the table as it was, so the key stays held until its release
    // in frame 7.
    timeline.Apply(6, keys);
    EXPECT_EQ(keys[190], 1);
    timeline.Apply(7, keys);
    EXPECT_EQ(keys[190], 0);
}

TEST(Replay, BadLinesNameTheFileAndLine) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"1 down LEFT\n2 sideways LEFT\n", "keys.txt:2:"},
        {"1 down NOSUCHKEY\n", "keys.txt:1:"},
        {"0 down LEFT\n", "keys.txt:1:"},
        {"5 down LEFT\n3 up LEFT\n", "keys.txt:2:"},
        {"1 down LEFT\nseed 4\n", "keys.txt:2:"},
        {"seed x\n", "keys.txt:1:"},
        {"1 down 256\n", "keys.txt:1:"},
        {"\n\n1 down\n", "keys.txt:3:"},
    };
    for (const auto& c : cases) {
        CKeyTimeline timeline;
        std::string error;
        EXPECT_FALSE(timeline.Parse(c.text, "keys.txt", error)) << c.text;
        // rfind from position 0 matches only at the start, so the message must begin with file and
        // line.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    }
}

// A hostile timeline used to cost without bound: a 100 MB file was read
// whole into half a gigabyte, a long word was echoed whole in the error.
TEST(Replay, OversizedTimelinesAreRefusedWithShortErrors) {
    std::string crowded;
    for (int i = 0; i <= CKeyTimeline::kMaxEventsPerFrame; ++i)
        crowded += i % 2 ? "5 up LEFT\n" : "5 down LEFT\n";
    const struct {
        std::string text;
        const char* expected;
    } cases[] = {
        {"1 down LEFT\n1 down " + std::string(1000, 'K') + "\n", "keys.txt:2: longer than"},
        {"1 down " + std::string(300, 'K') + "\n", "keys.txt:1: unknown key 'KKKKKKKK"},
        {"1 " + std::string(300, '\x1b') + " LEFT\n",
         "keys.txt:1: expected 'down' or 'up', found '????????"},
        {crowded, "keys.txt:257: more than 256 events in frame 5"},
        {std::string(CKeyTimeline::kMaxBytes + 1, '\n'), "keys.txt: larger than 4 MB"},
    };
    for (const auto& c : cases) {
        CKeyTimeline timeline;
        std::string error;
        EXPECT_FALSE(timeline.Parse(c.text, "keys.txt", error)) << c.expected;
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error.substr(0, 200);
        EXPECT_LE(error.size(), 100u) << error.substr(0, 200);
        EXPECT_EQ(error.find('\x1b'), std::string::npos) << "no escape reaches the terminal";
    }
    CKeyTimeline timeline;
    std::string error;
    crowded.erase(crowded.rfind("5 "));
    ASSERT_TRUE(timeline.Parse(crowded, "keys.txt", error)) << "one event per key: " << error;
    EXPECT_EQ(timeline.Events().size(), 256u);

    // Refused by its size before a byte of it is read.
    const std::string huge = MakeScratchDir("hugekeys") + "/huge.keys";
    WriteFile(huge, "1 down LEFT\n");
    ASSERT_EQ(truncate(huge.c_str(), 100 << 20), 0);
    EXPECT_FALSE(timeline.Load(huge.c_str(), error));
    EXPECT_EQ(error, huge + ": larger than 4 MB, too large for a key timeline");
}

// A timeline saved by an editor that starts its files with a byte-order
// mark used to be refused at line 1.
TEST(Replay, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
    const std::string path = MakeScratchDir("bomkeys") + "/bom.keys";
    WriteFile(path, "\xEF\xBB\xBFseed 7\n3 down LEFT\n");
    CKeyTimeline timeline;
    std::string error;
    ASSERT_TRUE(timeline.Load(path.c_str(), error)) << error;
    EXPECT_TRUE(timeline.HasSeed());
    EXPECT_EQ(timeline.Seed(), 7u);
    ASSERT_EQ(timeline.Events().size(), 1u);
    EXPECT_EQ(timeline.Events()[0].frame, 3);
    EXPECT_FALSE(timeline.Parse("seed 7\n\xEF\xBB\xBF"
                                "3 down LEFT\n",
                                "keys.txt", error))
        << "only at the very start";
    EXPECT_EQ(error.rfind("keys.txt:2:", 0), 0u) << error;
}

TEST(Replay, RecordingReplaysAsTheSameKeyTable) {
    CKeyRecorder recorder;
    ASSERT_TRUE(recorder.Open("recorded.txt", 99));
    std::vector<std::vector<uint8_t>> boundaries;
    uint8_t keys[256] = {};
    for (int frame = 1; frame <= 30; ++frame) {
        // Two keys flip at different paces and meet in frame 28, so one frame must carry two
        // changes. A third goes down in frame 10 and is never released.
        if (frame % 4 == 0) keys[0x25] ^= 1;
        if (frame % 7 == 0) keys[0xBE] ^= 1;
        if (frame == 10) keys[0x0D] = 1;
        recorder.Capture(frame, keys);
        // A copy is needed, as keys goes on changing.
        boundaries.emplace_back(keys, keys + 256);
    }
    // The file must be closed before it is loaded, or its last lines might not be written yet.
    recorder.Close();

    CKeyTimeline timeline;
    std::string error;
    ASSERT_TRUE(timeline.Load("recorded.txt", error)) << error;
    EXPECT_EQ(timeline.Seed(), 99u);
    // Starts with every key up, as the recording did, and is carried from frame to frame because
    // Apply only makes the changes.
    uint8_t replayed[256] = {};
    for (int frame = 1; frame <= 30; ++frame) {
        timeline.Apply(frame, replayed);
        EXPECT_EQ(std::vector<uint8_t>(replayed, replayed + 256), boundaries[frame - 1])
            << "frame " << frame;
    }
}
