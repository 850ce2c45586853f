// The game started the way a player starts it, with a window: on a real X
// display (Xvfb) in full screen, without an OpenGL driver, stopped from
// outside; without any display; a second copy of it; and played with keys
// typed into its window. These runs share the one-copy-per-player rule, so
// they run one at a time.
#include "platform/SingleInstance.h"

#include "support/GameRun.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>

namespace {

bool Installed(const char* command) {
    return std::system((std::string("command -v ") + command + " >/dev/null 2>&1").c_str()) == 0;
}

struct SDesktopRun {
    std::string window; // "WxH" of the window waited for, or "none"
    std::string exit;   // the game's exit status, or "none" when it did not end
    std::string stderrText;
    std::vector<std::string> log;
};

// Runs the game on a 1280 x 720 X display with the given environment
// variables (NAME=VALUE ...), waits for a window of that title, then sends it SIGTERM.
SDesktopRun RunOnDisplay(const std::string& environment, const std::string& title) {
    const std::string data = LinkedDataDir();
    const std::string out = data + "/driver.txt", err = data + "/stderr.txt";
    // The environment is the game's alone: the X server keeps its own driver.
    const std::string command = "xvfb-run -a -s '-screen 0 1280x720x24' '" +
                                std::string(B2_DRIVE_SCRIPT) + "' '" + title + "' env " +
                                environment + " '" + B2_GAME_PATH + "' --data '" + data + "' >'" +
                                out + "' 2>'" + err + "'";
    SDesktopRun run;
    if (std::system(command.c_str()) != 0) return run;
    for (const std::string& line : ReadLines(out)) {
        if (line.rfind("window ", 0) == 0) run.window = line.substr(7);
        if (line.rfind("exit ", 0) == 0) run.exit = line.substr(5);
    }
    run.stderrText = ReadFile(err);
    run.log = ReadLines(data + "/LogFile.log");
    return run;
}

class DesktopStart : public testing::Test {
protected:
    void SetUp() override {
        if (!Installed("xvfb-run") || !Installed("xwininfo"))
            GTEST_SKIP() << "needs xvfb-run and xwininfo (scripts/setup.sh installs them)";
    }
};

} // namespace

// Full screen was a display-mode change that Xvfb, Wayland and most flat
// panels refuse: the first start asked whether to play in a window, and a
// machine without a sound card printed nine lines of the sound library.
TEST_F(DesktopStart, FullScreenStartedWithAQuestionAndTheSoundLibraryTalked) {
    const SDesktopRun run = RunOnDisplay("", "The Burrower 2");
    EXPECT_EQ(run.window, "1280x720") << "the desktop's own size, the picture scaled to it";
    EXPECT_EQ(run.exit, "0") << "SIGTERM ends the game as closing its window does";
    EXPECT_EQ(run.stderrText, "") << "a start prints nothing";
    ASSERT_FALSE(run.log.empty());
    EXPECT_EQ(run.log.back(), " 4 Log correctly closed");
}

// With no OpenGL driver the X library ended the game at once with exit 1:
// no window, no message, nothing in the log. A dialog then ignored SIGTERM.
TEST_F(DesktopStart, WithoutAnOpenGLDriverTheGameVanishedWithoutAWord) {
    const SDesktopRun run = RunOnDisplay("LIBGL_DRIVERS_PATH=/nonexistent", "ERROR");
    EXPECT_NE(run.window, "none") << "the message box";
    EXPECT_NE(run.stderrText.find(": Can't Create A GL Rendering Context.\n"), std::string::npos)
        << run.stderrText;
    EXPECT_NE(std::find(run.log.begin(), run.log.end(),
                        " 3 CApplication::Create Can't Create A GL Rendering Context."),
              run.log.end());
    EXPECT_EQ(run.exit, "143") << "SIGTERM ends the game while the box waits";
}

TEST(OneCopy, ASecondCopyLeavesTheRunningCopysFilesAlone) {
    // This test process stands in for the running copy.
    if (!PlatformClaimSingleInstance()) GTEST_SKIP() << "a copy of the game runs on this machine";
    const std::string dir = MakeScratchDir("second");
    const std::string log = " 4 Start of log file.\n 4 the running copy's line\n";
    WriteFile(dir + "/LogFile.log", log);
    WriteFile(dir + "/Options.cfg", std::string(16, '\x01'));
    const SGameRun run = RunGameRaw({"--data", dir, "--frames", "5"});
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(ReadFile(dir + "/LogFile.log"), log);
    EXPECT_EQ(ReadFile(dir + "/Options.cfg"), std::string(16, '\x01'));
    EXPECT_TRUE(PlatformServiceSingleInstance())
        << "the running copy is asked to come to the front";
    PlatformReleaseSingleInstance();
}

// With neither DISPLAY nor WAYLAND_DISPLAY, SDL fell back on drawing into
// memory and the game played its menu unseen until killed.
TEST(NoDisplay, WithoutADisplayTheGamePlayedUnseen) {
    const std::string dir = MakeScratchDir("nodisplay");
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" +
                          std::string(B2_GAME_PATH) + "' --data '" + dir + "' --frames 40 2>'" +
                          dir + "/stderr.txt'";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_EQ(ReadFile(dir + "/stderr.txt"),
              "Burrower2: no display (set DISPLAY or WAYLAND_DISPLAY, or run with --headless)\n");
    EXPECT_EQ(ReadFile(dir + "/LogFile.log"), "") << "nothing written";
}

namespace {

int CardBlue(const std::string& path) {
    return PanelBluePixels(path, 40, 150, 600, 330);
}

} // namespace

// A level began at once: its notes were nowhere, nothing told the player
// what to do, and its winning replay could not be watched. Now its card
// waits over the black for a key, H in play shows it again, and S in the
// levels menu plays its solution until a key stops it.
TEST_F(DesktopStart, ALevelBeganBeforeThePlayerHadReadAWord) {
    if (!Installed("xdotool")) GTEST_SKIP() << "needs xdotool (scripts/setup.sh installs it)";
    const std::string data = LinkedDataDir();
    WriteFile(data + "/config.cfg", Ints({1, 640, 480, 0, 0, 1, 2, 2})); // a window
    // Each screenshot, once written, is answered with a key.
    const struct {
        int frame;
        const char* name;
        const char* key;
    } steps[] = {
        {10, "card", "space"}, {70, "played", "h"},         {90, "again", "Escape"},
        {120, "menu", "Down"}, {128, "continue", "Return"}, {136, "levels", "Down"},
        {144, "level", "s"},   {200, "solution", "x"},      {240, "back", ""},
    };
    std::string stepsText, shots;
    for (const auto& step : steps) {
        const std::string shot = data + "/" + step.name + ".png";
        if (step.key[0]) stepsText += shot + " " + step.key + "\n";
        shots += " --screenshot '" + std::to_string(step.frame) + ":" + shot + "'";
    }
    WriteFile(data + "/steps.txt", stepsText);
    // Frames of 47 ms, as a player has them, so that the keys come in time.
    const std::string command =
        "xvfb-run -a -s '-screen 0 800x600x24' '" + std::string(B2_PLAY_SCRIPT) + "' '" + data +
        "/steps.txt' '" + B2_GAME_PATH + "' --data '" + data +
        "' --level 'Levels\\level01.lvl' --frames 250" + shots + " 2>'" + data + "/stderr.txt'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << status << ": " << ReadFile(data + "/stderr.txt");
    const auto shot = [&](const char* name) { return data + "/" + name + ".png"; };
    EXPECT_GT(CardBlue(shot("card")), 40000) << "the card waits before the level";
    EXPECT_LT(CardBlue(shot("played")), 1000) << "a key began the play";
    EXPECT_GT(CardBlue(shot("again")), 40000) << "H shows the card again";
    // The band of the levels menu's keys, and the label in a solution's corner.
    const auto keysBand = [&](const char* name) {
        return PanelBluePixels(shot(name), 300, 10, 480, 26);
    };
    const auto label = [&](const char* name) {
        return PanelBluePixels(shot(name), 10, 452, 140, 472);
    };
    EXPECT_GT(keysBand("level"), 1500) << "Enter and S are told on a level";
    EXPECT_GT(label("solution"), 1200) << "S plays the level's solution";
    EXPECT_GT(keysBand("back"), 1500) << "a key stops it, back in the levels menu";
    EXPECT_LT(label("back"), 100);
}

// A key let go within the frame it went down in (xdotool's taps, a quick
// finger) left the key table as it was: the menu never saw Return.
TEST_F(DesktopStart, AKeyTappedWithinOneFrameWasNeverSeen) {
    if (!Installed("xdotool")) GTEST_SKIP() << "needs xdotool (scripts/setup.sh installs it)";
    const std::string data = LinkedDataDir();
    WriteFile(data + "/config.cfg", Ints({1, 640, 480, 0, 0, 1, 2, 2}));
    const std::string menu = data + "/menu.png", card = data + "/card.png";
    WriteFile(data + "/steps.txt", menu + " Return\n");
    const std::string command = "xvfb-run -a -s '-screen 0 800x600x24' '" +
                                std::string(B2_PLAY_SCRIPT) + "' '" + data + "/steps.txt' '" +
                                B2_GAME_PATH + "' --data '" + data +
                                "' --frames 130 --screenshot '40:" + menu +
                                "' --screenshot '120:" + card + "' 2>'" + data + "/stderr.txt'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << status << ": " << ReadFile(data + "/stderr.txt");
    EXPECT_GT(CardBlue(card), 40000) << "New Game: level 1 waits on its card";
}
