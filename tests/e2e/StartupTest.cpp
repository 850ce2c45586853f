// The game program from start to exit: log, settings, options, replays, screenshots.
#include "core/Png.h"
#include "platform/SingleInstance.h"

#include "support/GameRun.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

namespace {

bool StartsWith(const std::string& text, const std::string& prefix) {
    // Searching backwards from position 0 can match only at the very start, so the rest of the
    // text is not scanned. A text shorter than the prefix gives false.
    return text.rfind(prefix, 0) == 0;
}

std::string Hex(unsigned long long value) {
    char text[32];
    std::snprintf(text, sizeof text, "%llx", value);
    return text;
}

} // namespace

TEST(Startup, EmptyDataFolderRunsAndLogsFromStartToClose) {
    const std::string dir = MakeScratchDir("empty");
    const SGameRun run = RunGame(dir, {"--frames", "40"});
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    // The fixed positions below, up to log[4], are read without a bounds check, so a short log has
    // to end the test first.
    ASSERT_GE(run.log.size(), 6u);
    EXPECT_EQ(run.log[0], " 4 Start of log file.");
    EXPECT_EQ(run.log[1], " 4 first");
    EXPECT_EQ(run.log[2], " 4 second");
    EXPECT_EQ(run.log[3], " 3 config not loaded");
    // The missing data is told once, in the log and on stderr.
    EXPECT_EQ(run.log[4].rfind(" 3 Data folder lacks anims\\anims.ani, font.tga, ", 0), 0u)
        << run.log[4];
    EXPECT_NE(run.stderrText.find("lacks anims\\anims.ani, font.tga, "), std::string::npos)
        << run.stderrText;
    EXPECT_TRUE(run.LogHas(" 4 Joystick not found."));
    int vendor = 0, renderer = 0;
    // Each comparison adds 0 or 1, so the totals show that the driver's lines are logged exactly
    // once, which LogHas could not tell.
    for (const std::string& line : run.log) {
        vendor += StartsWith(line, " 2 GL_Vendor: ");
        renderer += StartsWith(line, " 2 GL_Renderer: ");
    }
    EXPECT_EQ(vendor, 1);
    EXPECT_EQ(renderer, 1);
    EXPECT_TRUE(run.LogHas(" 2 GL_MAX_TEXTURE_SIZE: 1024"));
    EXPECT_EQ(run.log.back(), " 4 Log correctly closed");
}

TEST(Startup, ConfigFileIsLoggedInFileOrder) {
    const std::string dir = MakeScratchDir("config");
    // The second to eighth numbers come back in the log in this order: width, height, screen
    // depth, full screen, then the three texture settings.
    WriteFile(dir + "/config.cfg", Ints({1, 800, 600, 0, 1, 16, 3, 2}));
    const SGameRun run = RunGame(dir, {"--frames", "2"});
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_GE(run.log.size(), 6u);
    EXPECT_EQ(run.log[3], " 8 Config loaded");
    EXPECT_EQ(run.log[4], " 4 Screen= 800 x 600 x 0 FullScreen");
    EXPECT_EQ(run.log[5], " 4 Texture Bpp=16, ScaleBy=3, Compress=2");

    // A file of only five numbers is still accepted. The texture settings it lacks take the
    // defaults 1, 2 and 2, as the second log line shows.
    WriteFile(dir + "/config.cfg", Ints({1, 640, 480, 16, 0}));
    const SGameRun windowed = RunGame(dir, {"--frames", "2"});
    EXPECT_EQ(windowed.exitCode, 0);
    EXPECT_TRUE(windowed.LogHas(" 4 Screen= 640 x 480 x 16 Window"));
    EXPECT_TRUE(windowed.LogHas(" 4 Texture Bpp=1, ScaleBy=2, Compress=2"));
}

// One odd field used to throw the whole file away, and with it the player's
// size and window mode; only a size no window can have falls back, alone.
TEST(Startup, OneOddFieldThrewTheWholeConfigFileAway) {
    const std::string dir = MakeScratchDir("oddconfig");
    const struct {
        std::string bytes;
        const char* screen;
        const char* texture;
        bool sizeRefused;
    } cases[] = {
        {Ints({1, 800, 600, 0, 0, 1, 9, 2}), "800 x 600 x 0 Window", "Bpp=1, ScaleBy=9, Compress=2",
         false},
        {Ints({1, 800, 600, 0, 2, 1, 2, 2}), "800 x 600 x 0 FullScreen",
         "Bpp=1, ScaleBy=2, Compress=2", false},
        {Ints({1, 800, 600, 17, 0, 7, 2, -1}), "800 x 600 x 17 Window",
         "Bpp=7, ScaleBy=2, Compress=-1", false},
        {Ints({1, 100000, 480, 0, 0, 1, 2, 2}), "640 x 480 x 0 Window",
         "Bpp=1, ScaleBy=2, Compress=2", true},
        {Ints({1, 640, 480 + (1 << 24), 32, 0, 1, 2, 2}), "640 x 480 x 32 Window",
         "Bpp=1, ScaleBy=2, Compress=2", true},
        {Ints({1, -640, 480, 0, 0, 1, 2, 2}), "640 x 480 x 0 Window",
         "Bpp=1, ScaleBy=2, Compress=2", true},
    };
    for (const auto& c : cases) {
        WriteFile(dir + "/config.cfg", c.bytes);
        const SGameRun run = RunGame(dir, {"--frames", "2"});
        EXPECT_EQ(run.exitCode, 0) << run.stderrText;
        ASSERT_GE(run.log.size(), 6u);
        EXPECT_EQ(run.log[3], " 8 Config loaded") << c.screen;
        EXPECT_TRUE(run.LogHas(std::string(" 4 Screen= ") + c.screen)) << c.screen;
        EXPECT_TRUE(run.LogHas(std::string(" 4 Texture ") + c.texture)) << c.texture;
        bool refused = false;
        for (const std::string& line : run.log)
            refused = refused || StartsWith(line, " 3 Config screen size ");
        EXPECT_EQ(refused, c.sizeRefused) << c.screen;
    }
}

TEST(Startup, BadOptionsExitWithCode2AndUsage) {
    const std::string dir = MakeScratchDir("badoptions");
    WriteFile(dir + "/keys.txt", "seed 5\n3 down LEFT\n4 jump LEFT\n");
    const struct {
        std::vector<std::string> arguments;
        std::string named;
    } cases[] = {
        {{"--no-such-option"}, "--no-such-option"},
        {{"--frames", "-3"}, "--frames"},
        {{"--screenshot", "x.png"}, "--screenshot"},
        {{"--keys", dir + "/keys.txt"}, "keys.txt:3:"},
        {{"--keys", dir + "/absent.txt"}, "absent.txt"},
        {{"--data", dir + "/no-such-folder"}, "--data"},
        {{"--data", ""}, "--data"},          // used to be the current folder, quietly
        {{"--keys", dir}, "cannot be read"}, // used to play as an empty timeline
        {{"--data", dir, "--level", "..\\outside.lvl"}, "--level"},
    };
    for (const auto& c : cases) {
        // The arguments go in without a data folder of the test's own, because some cases are
        // about --data itself.
        const SGameRun run = RunGameRaw(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.named;
        EXPECT_NE(run.stderrText.find(c.named), std::string::npos) << run.stderrText;
        EXPECT_NE(run.stderrText.find("usage: Burrower2"), std::string::npos) << run.stderrText;
    }
}

// A bad --keys file used to be echoed on stderr word for word: a line of
// 100 MB made a message of 100 MB.
TEST(Startup, ABadKeysFileIsToldInOneShortLine) {
    const std::string dir = MakeScratchDir("longkeys");
    WriteFile(dir + "/line.keys", "1 down " + std::string(100000, 'K') + "\n");
    WriteFile(dir + "/word.keys", "1 down " + std::string(390, 'K') + "\n");
    for (const char* name : {"line.keys", "word.keys"}) {
        const SGameRun run = RunGameRaw({"--keys", dir + "/" + name});
        EXPECT_EQ(run.exitCode, 2) << name;
        const std::string told = run.stderrText.substr(0, run.stderrText.find('\n'));
        EXPECT_EQ(told.rfind("Burrower2: " + dir + "/" + name + ":1: ", 0), 0u)
            << told.substr(0, 200);
        EXPECT_LE(told.size(), dir.size() + 100) << told.substr(0, 200);
    }
}

// A record file on a full disk used to lose the run's keys and exit 0.
TEST(Startup, ARecordThatCannotBeWrittenWholeFailsTheRun) {
    const std::string dir = MakeScratchDir("fullrecord");
    const std::string keys = dir + "/keys.txt";
    WriteFile(keys, "seed 3\n5 down RIGHT\n20 up RIGHT\n");
    // On Linux /dev/full can be opened, but writing to it fails for lack of space. With buffered
    // output that may show only at the flush or close, so the game has to check those as well as
    // the opening.
    const SGameRun run = RunGame(dir, {"--keys", keys, "--frames", "30", "--record", "/dev/full"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.stderrText.find("/dev/full could not be written whole"), std::string::npos)
        << run.stderrText;
}

// A screenshot that could not be written was told on stderr, and the run exited 0.
TEST(Startup, AScreenshotThatCannotBeWrittenExited0) {
    const std::string dir = MakeScratchDir("badshot");
    const SGameRun run =
        RunGame(dir, {"--frames", "3", "--screenshot", "2:" + dir + "/none/x.png"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.stderrText.find("cannot write screenshot " + dir + "/none/x.png"),
              std::string::npos)
        << run.stderrText;
}

// The dump a replay test compares: written at the end, and a failure when it
// cannot be written, as a recording's is.
TEST(Startup, TheStateDumpTellsTheOutcomeAndFailsTheRunWhenUnwritten) {
    const std::string dir = MakeScratchDir("dump");
    const SGameRun written = RunGame(dir, {"--frames", "3", "--dump-state", dir + "/dump.txt"});
    EXPECT_EQ(written.exitCode, 0) << written.stderrText;
    const std::vector<std::string> lines = ReadLines(dir + "/dump.txt");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "outcome none at frame 0") << "the menu decides nothing";
    EXPECT_EQ(lines.back().rfind("hash ", 0), 0u) << lines.back();
    const SGameRun unwritten =
        RunGame(dir, {"--frames", "3", "--dump-state", dir + "/none/dump.txt"});
    EXPECT_EQ(unwritten.exitCode, 2);
    EXPECT_NE(unwritten.stderrText.find("cannot write the state dump " + dir + "/none/dump.txt"),
              std::string::npos)
        << unwritten.stderrText;
}

// Two headless copies on one data folder: the second emptied the first's log.
TEST(Startup, ASecondHeadlessCopyOnTheSameDataFolderEmptiedTheFirstsLog) {
    const std::string dir = MakeScratchDir("sharedfolder");
    const std::string log = " 4 Start of log file.\n 4 the running copy's line\n";
    WriteFile(dir + "/LogFile.log", log);
    // The running copy may be saving its options this very moment.
    WriteFile(dir + "/Options.cfg.Ab12Cd", "a save under way");
    // This test stands in for the running copy, as the game names a folder.
    struct stat st;
    ASSERT_EQ(stat(dir.c_str(), &st), 0);
    const std::string name = "Burrower2-data-" + Hex(st.st_dev) + "-" + Hex(st.st_ino);
    ASSERT_TRUE(PlatformClaimSingleInstance(name.c_str()));
    const SGameRun run = RunGame(dir, {"--frames", "5"});
    const SGameRun elsewhere = RunGame(MakeScratchDir("otherfolder"), {"--frames", "5"});
    PlatformReleaseSingleInstance();
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.stderrText.find("another copy of the game runs on the data folder '" + dir + "'"),
              std::string::npos)
        << run.stderrText;
    EXPECT_EQ(ReadFile(dir + "/LogFile.log"), log);
    EXPECT_EQ(ReadFile(dir + "/Options.cfg.Ab12Cd"), "a save under way");
    EXPECT_EQ(elsewhere.exitCode, 0) << "copies on other folders run side by side";
}

TEST(Startup, SameSeedAndKeysGiveTheSameRun) {
    const std::string keys = MakeScratchDir("keys") + "/keys.txt";
    WriteFile(keys, "seed 1234\n5 down RETURN\n6 up RETURN\n30 down ESCAPE\n31 up ESCAPE\n");
    std::string logs[2], pictures[2];
    for (int i = 0; i < 2; ++i) {
        // Each run gets its own call for a scratch folder, while the key file lies outside, so
        // that options or logs left by the first run cannot influence the second.
        const std::string dir = MakeScratchDir("same");
        const SGameRun run = RunGame(
            dir, {"--keys", keys, "--frames", "60", "--screenshot", "45:" + dir + "/a.png"});
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        logs[i] = ReadFile(dir + "/LogFile.log");
        pictures[i] = ReadFile(dir + "/a.png");
    }
    // Two missing pictures would compare as equal, so this makes sure that there is something to
    // compare.
    EXPECT_FALSE(pictures[0].empty());
    // The logs are compared byte for byte, so a log line with a clock time or anything else that
    // varies between runs would break this test.
    EXPECT_EQ(logs[0], logs[1]);
    EXPECT_EQ(pictures[0], pictures[1]);
}

TEST(Startup, RecordedRunsReplayExactly) {
    const std::string dir = MakeScratchDir("record");
    const std::string keys = dir + "/keys.txt";
    // The timeline has two events in one frame, keys held across other events, and a key given by
    // its number, 190, so that the record has to keep both order and overlap.
    WriteFile(keys,
              "seed 77\n2 down LEFT\n2 down F4\n9 up LEFT\n12 up F4\n12 down 190\n20 up 190\n");
    const SGameRun first =
        RunGame(dir, {"--keys", keys, "--frames", "25", "--record", dir + "/first.txt"});
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    const SGameRun second = RunGame(
        dir, {"--keys", dir + "/first.txt", "--frames", "25", "--record", dir + "/second.txt"});
    ASSERT_EQ(second.exitCode, 0) << second.stderrText;
    const std::string recorded = ReadFile(dir + "/first.txt");
    // The record writes key 190 by its name, OEM_PERIOD, so it differs from the hand-written file.
    // That is why the second record is compared with the first one and not with the original keys.
    EXPECT_EQ(recorded, "seed 77\n2 down LEFT\n2 down F4\n9 up LEFT\n12 up F4\n12 down "
                        "OEM_PERIOD\n20 up OEM_PERIOD\n");
    EXPECT_EQ(ReadFile(dir + "/second.txt"), recorded);
}

TEST(Startup, ScreenshotsAre640x480Pictures) {
    const std::string dir = MakeScratchDir("shot");
    // The configured window is larger than 640x480, which shows that the size of a screenshot does
    // not follow the window. Frames 1 and 3 are the first and the last of the run.
    WriteFile(dir + "/config.cfg", Ints({1, 800, 600, 0, 0}));
    const SGameRun run = RunGame(dir, {"--frames", "3", "--screenshot", "1:" + dir + "/one.png",
                                       "--screenshot", "3:" + dir + "/three.png"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    for (const char* name : {"/one.png", "/three.png"}) {
        int width = 0, height = 0;
        std::vector<uint8_t> rgb;
        ASSERT_TRUE(ReadPng((dir + name).c_str(), width, height, rgb)) << name;
        EXPECT_EQ(width, 640);
        EXPECT_EQ(height, 480);
    }
}

TEST(Startup, RealTimeFramesAreAtLeast47msApart) {
    const std::string dir = MakeScratchDir("pace");
    const auto start = std::chrono::steady_clock::now();
    const SGameRun run = RunGameRaw({"--data", dir, "--headless", "--frames", "21"});
    const auto elapsed = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // 21 frames have 20 gaps between them, so the run takes at least 20 * 47 = 940 ms. The
    // measured time includes start-up and exit, so this is only a lower bound; an upper one would
    // depend on the machine's load.
    EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count(), 20 * 47);
}

// A headless run makes itself a runtime folder; the sound library's client
// put a "pulse" folder into it, and 333 of them were left after the tests.
TEST(Startup, EveryHeadlessRunLeftAFolderInTmp) {
    const std::string tmp = MakeScratchDir("tmp");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved = runtime ? runtime : "";
    unsetenv("XDG_RUNTIME_DIR");
    setenv("TMPDIR", tmp.c_str(), 1);
    const SGameRun run = RunGame(LinkedDataDir(), {"--frames", "30"});
    unsetenv("TMPDIR");
    if (runtime) setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.stderrText, "") << "nothing printed by the libraries either";
    std::vector<std::string> left;
    if (DIR* dir = opendir(tmp.c_str())) {
        while (const dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.') left.push_back(entry->d_name);
        closedir(dir);
    }
    EXPECT_TRUE(left.empty()) << left.front();
}

// A kill between a save's fresh file and its rename left the fresh file
// behind, one more at every such kill.
TEST(Startup, StaleTemporariesOfAKilledSavePiledUp) {
    const std::string dir = MakeScratchDir("stale");
    for (const char* name : {"Options.cfg.Ab12Cd", "Options.cfg.xY9876", "Progress.txt.000aaa",
                             "Options.cfg.bak", "Options.cfgX123456"})
        WriteFile(dir + "/" + name, "bytes");
    const SGameRun run = RunGame(dir, {"--frames", "2"});
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    for (const char* name : {"Options.cfg.Ab12Cd", "Options.cfg.xY9876", "Progress.txt.000aaa"}) {
        struct stat st;
        EXPECT_NE(stat((dir + "/" + name).c_str(), &st), 0) << name;
        EXPECT_TRUE(run.LogHas(" 4 Removed the unfinished save '" + dir + "/" + name + "'"))
            << name;
    }
    EXPECT_EQ(ReadFile(dir + "/Options.cfg.bak"), "bytes");
    EXPECT_EQ(ReadFile(dir + "/Options.cfgX123456"), "bytes");
}

TEST(Startup, ALogThatCannotBeWrittenIsToldAndTheGameRunsOnWithoutSaving) {
    // Used to end the game at once with exit status 0 and no word at all.
    const std::string dir = MakeScratchDir("nolog");
    // A folder in the log file's place makes opening it for writing fail for any user, while
    // removed write permission would not stop root.
    mkdir((dir + "/LogFile.log").c_str(), 0755);
    const std::string keys = dir + "/escape.keys";
    WriteFile(keys, "5 down ESCAPE\n6 up ESCAPE\n");
    const SGameRun run = RunGame(dir, {"--frames", "30", "--keys", keys});
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_NE(run.stderrText.find("cannot write the log file '" + dir + "/LogFile.log'"),
              std::string::npos)
        << run.stderrText;
    EXPECT_NE(run.stderrText.find("the game runs on without saving"), std::string::npos);
    struct stat st;
    // A non-zero result from stat means that there is no such file.
    EXPECT_NE(stat((dir + "/Options.cfg").c_str(), &st), 0) << "nothing is saved";
}

// A log linked out of the data folder was refused without a word, and then
// nothing at all was saved.
TEST(Startup, ALogLinkedOutOfTheDataFolderStoppedEverySaveWithoutAWord) {
    const std::string dir = MakeScratchDir("linkedlog");
    const std::string outside = MakeScratchDir("outside") + "/LogFile.log";
    WriteFile(outside, "someone else's file");
    ASSERT_EQ(symlink(outside.c_str(), (dir + "/LogFile.log").c_str()), 0);
    const std::string keys = dir + "/escape.keys";
    WriteFile(keys, "5 down ESCAPE\n6 up ESCAPE\n");
    const SGameRun run = RunGame(dir, {"--frames", "30", "--keys", keys});
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_NE(run.stderrText.find("the log file '" + dir +
                                  "/LogFile.log' leads out of the data folder; the game runs "
                                  "on without a log\n"),
              std::string::npos)
        << run.stderrText;
    EXPECT_EQ(ReadFile(outside), "someone else's file");
    EXPECT_EQ(ReadFile(dir + "/Options.cfg").size(), 16u) << "the options are saved";
}

// A save that failed during play (a full disk) was told only in the log.
TEST(Startup, AFailedSaveOfTheLevelsReachedWasToldOnlyInTheLog) {
    const std::string dir = LinkedDataDir();
    // A folder in its place: nothing can replace it, not even as root.
    mkdir((dir + "/Progress.txt").c_str(), 0755);
    mkdir((dir + "/Options.cfg").c_str(), 0755);
    const std::string keys = dir + "/escape.keys";
    WriteFile(keys, "40 down ESCAPE\n41 up ESCAPE\n");
    const SGameRun run =
        RunGame(dir, {"--level", "Levels\\level02.lvl", "--frames", "80", "--keys", keys});
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    const auto count = [&](const std::string& part) {
        size_t n = 0;
        for (size_t at = run.stderrText.find(part); at != std::string::npos;
             at = run.stderrText.find(part, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("cannot save '" + dir +
                    "/Progress.txt': Is a directory; the levels reached are not remembered\n"),
              1u)
        << run.stderrText;
    EXPECT_EQ(count("cannot save '" + dir +
                    "/Options.cfg': Is a directory; the music, sound and keys chosen are not "
                    "remembered\n"),
              1u)
        << run.stderrText;
}

TEST(Startup, RunsWithoutASeedStartFromDifferentSeeds) {
    const std::string dir = MakeScratchDir("seeds");
    std::string seeds[2];
    for (int i = 0; i < 2; ++i) {
        const std::string record = dir + "/run" + std::to_string(i) + ".txt";
        ASSERT_EQ(RunGame(dir, {"--frames", "2", "--record", record}).exitCode, 0);
        // The seed is the first line of a record. at(0) throws on an empty record, which fails the
        // test where [] would read out of range.
        seeds[i] = ReadLines(record).at(0);
    }
    EXPECT_EQ(seeds[0].rfind("seed ", 0), 0u) << seeds[0];
    EXPECT_NE(seeds[0], seeds[1]);
}

TEST(Startup, ADamagedMenuVideoKeepsTheDecoderQuiet) {
    const std::string data = LinkedDataDir();
    // The bytes come from the built video, but the damaged copy is written only into this test's
    // folder.
    std::string video = ReadFile(BuiltDataDir() + "/videos/menu.avi");
    ASSERT_GT(video.size(), 8192u);
    // The first 8192 bytes stay whole so that the file can still be opened as a video and the
    // damage reaches the decoder. XOR with a non-zero value changes every byte it touches, here
    // one in 61.
    for (size_t i = 8192; i < video.size(); i += 61) video[i] = static_cast<char>(video[i] ^ 0x5A);
    // A fresh file in place of the link to the built video.
    ASSERT_EQ(unlink((data + "/videos/menu.avi").c_str()), 0);
    WriteFile(data + "/videos/menu.avi", video);
    const SGameRun run = RunGame(data, {"--frames", "60"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // FFmpeg starts its decoder messages with the decoder's name in brackets. The failure text is
    // cut to 400 characters because a damaged video can produce a great many of them.
    EXPECT_EQ(run.stderrText.find("[mjpeg"), std::string::npos) << run.stderrText.substr(0, 400);
}
