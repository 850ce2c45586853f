// The menus from program start, driven by key replays: new game, the levels menu, Escape, quit.
#include "core/Png.h"

#include "support/DataFixtures.h"
#include "support/GameRun.h"
#include "support/TestFiles.h"
#include "unit/MenuFixtures.h"
#include "unit/VideoFixtures.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

namespace {

// The video fixture shows this one colour in each frame, so a screenshot pixel close to it means
// that nothing was drawn over the video there. The comparison goes through IsVideo, which allows a
// small difference per channel.
constexpr SRgb kVideoColour = {30, 90, 160};
// The menu has faded in by then.
constexpr int kFirstKeyFrame = 25;

// A data folder with the menu pictures, the menu video, two levels and a levels menu offering both.
std::string MakeMenuData() {
    const std::string dir = MakeScratchDir("menudata");
    WriteMenuPictures(dir);
    mkdir((dir + "/Levels").c_str(), 0755);
    mkdir((dir + "/videos").c_str(), 0755);
    // Both level files have the same content, so a screenshot cannot tell which one was started.
    // The tests tell them apart by the "Loaded level" line in the log.
    WriteFile(dir + "/Levels/level01.lvl", SLevelFixture::Floor().Bytes());
    WriteFile(dir + "/Levels/chosen.lvl", SLevelFixture::Floor().Bytes());
    WriteFile(dir + "/Levels.mnu", MakeLevelsMenu({{1, {{1, "level01.lvl"}, {1, "chosen.lvl"}}}}));
    // The callback ignores its arguments, which keeps the picture the same whichever video frame a
    // screenshot happens to catch.
    WriteFile(dir + "/videos/menu.avi",
              MakeAvi(64, 48, 4, [](int, int, int) { return kVideoColour; }));
    return dir;
}

// A replay that taps each key in turn, one every three frames from kFirstKeyFrame.
// Answers the file and the frame after the last key's release.
std::string Taps(const std::string& dir, const std::vector<std::string>& keys, int& afterLast) {
    // The fixed seed line keeps random choices the same from run to run, so that the keys are the
    // only thing that differs between cases.
    std::string text = "seed 1\n";
    int frame = kFirstKeyFrame;
    for (const std::string& key : keys) {
        text += std::to_string(frame) + " down " + key + "\n" + std::to_string(frame + 1) + " up " +
                key + "\n";
        // A key is down for one frame, up in the next, and one more frame passes before the next
        // key. Three keys go down at 25, 28 and 31 and up at 26, 29 and 32.
        frame += 3;
    }
    // The loop leaves frame three past the last press, so one less is the frame after the release:
    // with three keys 34 - 1 = 33. The tests count their run lengths and screenshot frames from
    // this number.
    afterLast = frame - 1;
    WriteFile(dir + "/keys.txt", text);
    return dir + "/keys.txt";
}

// A decoded 640x480 screenshot, three bytes a pixel. At does no bounds check, so a test must
// assert Has first; an empty shot would be read out of range.
struct SShot {
    std::vector<uint8_t> rgb;
    bool Has() const { return rgb.size() == 640 * 480 * 3; }
    SColour At(int x, int y) const {
        // The picture's rows run from the top down while y counts up, hence 479 - y. (639, 479) is
        // the end of the first row, at byte 1917; (0, 0) starts the last row, at byte 919680.
        const size_t at = (static_cast<size_t>(479 - y) * 640 + x) * 3;
        return {rgb[at], rgb[at + 1], rgb[at + 2]};
    }
};

SShot Shot(const std::string& path) {
    SShot shot;
    int width = 0, height = 0;
    // A file that is absent or does not decode gives an empty shot, not a failure, so tests can
    // also use Has to show that a screenshot was not made.
    if (!ReadPng(path.c_str(), width, height, shot.rgb)) shot.rgb.clear();
    return shot;
}

// The channels are compared with a tolerance because video compression may shift a flat colour
// slightly: red passes from 27 to 33, for example. Menu pictures are compared exactly instead.
bool IsVideo(SColour c) {
    return std::abs(c.r - kVideoColour.r) <= 3 && std::abs(c.g - kVideoColour.g) <= 3 &&
           std::abs(c.b - kVideoColour.b) <= 3;
}

} // namespace

// The selection starts on new game and wraps round after four buttons. So 0 and 4 downs both start
// level one, while 1 and 5 both land on continue, which must not load it.
TEST(MenuReplay, EnterStartsLevelOneAndFourDownsComeBackToNewGame) {
    const struct {
        int downs;
        bool starts;
    } cases[] = {{0, true}, {4, true}, {1, false}, {5, false}};
    for (const auto& c : cases) {
        const std::string dir = MakeMenuData();
        // The parentheses matter: this is the vector of c.downs copies of "DOWN", empty for 0, so
        // that RETURN is then the only key.
        std::vector<std::string> keys(static_cast<size_t>(c.downs), "DOWN");
        keys.push_back("RETURN");
        int after = 0;
        const std::string replay = Taps(dir, keys, after);
        // The extra 45 frames leave time for the level to load after RETURN. The screenshot is
        // from frame 24, one before the first key, so it shows the untouched menu in all the
        // cases.
        const SGameRun run =
            RunGame(dir, {"--keys", replay, "--frames", std::to_string(after + 45), "--screenshot",
                          std::to_string(kFirstKeyFrame - 1) + ":" + dir + "/menu.png"});
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        EXPECT_EQ(run.LogHas(" 8 Loaded level 'Levels\\level01.lvl'"), c.starts)
            << c.downs << " downs";
        const SShot menu = Shot(dir + "/menu.png");
        ASSERT_TRUE(menu.Has());
        // The picture ending in _002 is the selected look of a button and _000 the unselected one:
        // before any key, new game is selected and continue is not.
        EXPECT_EQ(menu.At(409, 328), MenuColour("btn_newgame_002"));
        EXPECT_EQ(menu.At(352, 231), MenuColour("btn_continuegame_000"));
        // These two points are opposite corners of a 300 by 120 pixel area, so a logo that is
        // shifted or scaled down would miss at least one of them.
        EXPECT_EQ(menu.At(0, 224), MenuColour("kav2logo"));
        EXPECT_EQ(menu.At(299, 343), MenuColour("kav2logo"));
        EXPECT_TRUE(IsVideo(menu.At(639, 479)));
    }
}

TEST(MenuReplay, ContinueOpensTheLevelsMenuAndEscapeSavesTheOptions) {
    const std::string dir = MakeMenuData();
    int after = 0;
    const std::string replay = Taps(dir, {"DOWN", "RETURN", "ESCAPE"}, after);
    // With three keys after is 33, so this is 32, the frame of ESCAPE's release. The screenshot
    // one frame earlier, in the frame that presses ESCAPE, must still show the levels menu.
    const int escapeFrame = after - 1;
    const SGameRun run =
        RunGame(dir, {"--keys", replay, "--frames", std::to_string(after + 5), "--screenshot",
                      std::to_string(escapeFrame - 1) + ":" + dir + "/levels.png"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const SShot levels = Shot(dir + "/levels.png");
    ASSERT_TRUE(levels.Has());
    EXPECT_EQ(levels.At(8, 288), MenuColour("cnt_btn_left_active"));
    EXPECT_EQ(levels.At(40, 310), MenuColour("w0_a"));
    EXPECT_EQ(levels.At(40, 80), MenuColour("lvl_a"));
    EXPECT_TRUE(IsVideo(levels.At(560, 380))) << "the buttons give way to the levels menu";
    // RETURN on continue must only open the menu; starting level one would mean that the DOWN
    // before it was lost.
    EXPECT_FALSE(run.LogHas(" 8 Loaded level 'Levels\\level01.lvl'"));
    const std::string options = ReadFile(dir + "/Options.cfg");
    // The length is given because the text contains zero bytes; without it the string would end at
    // the first of them and the comparison would cover only three bytes.
    EXPECT_EQ(options,
              std::string("\x01\x01\x32\x00\x00\x00\x20\x28\x26\x25\x27\x73\x71\x74\x70\x72", 16));
}

// Needs the control step to put the menu back to its buttons on Escape.
TEST(MenuReplay, EscapeBringsBackTheButtonsWithTheSameSelection) {
    const std::string dir = MakeMenuData();
    int after = 0;
    const std::string replay = Taps(dir, {"DOWN", "RETURN", "ESCAPE"}, after);
    // The screenshot is taken two frames after the release of ESCAPE is over, at frame 35 of 36,
    // so the switch back has had time to be drawn.
    const SGameRun run =
        RunGame(dir, {"--keys", replay, "--frames", std::to_string(after + 3), "--screenshot",
                      std::to_string(after + 2) + ":" + dir + "/back.png"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const SShot back = Shot(dir + "/back.png");
    ASSERT_TRUE(back.Has());
    EXPECT_EQ(back.At(352, 231), MenuColour("btn_continuegame_002"));
    EXPECT_EQ(back.At(409, 328), MenuColour("btn_newgame_000"));
    // The logo is back at the very point where the levels menu drew its left arrow, which shows
    // that the levels menu is gone and not merely covered in part.
    EXPECT_EQ(back.At(8, 288), MenuColour("kav2logo"));
}

TEST(MenuReplay, AnOpenLevelOfAnOpenWorldStartsThatLevel) {
    const std::string dir = MakeMenuData();
    int after = 0;
    // The first DOWN and RETURN open the levels menu; DOWN and RIGHT then move to the second level
    // of the first world, and RETURN starts it.
    const std::string replay = Taps(dir, {"DOWN", "RETURN", "DOWN", "RIGHT", "RETURN"}, after);
    const SGameRun run = RunGame(dir, {"--keys", replay, "--frames", std::to_string(after + 45)});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(run.LogHas(" 8 Loaded level 'Levels\\chosen.lvl'"));
    EXPECT_FALSE(run.LogHas(" 8 Loaded level 'Levels\\level01.lvl'"));
}

TEST(MenuReplay, QuitShowsTheEndScreenUntilAKeyAndTheProgramEnds) {
    const std::string dir = MakeMenuData();
    int after = 0;
    const std::string replay = Taps(dir, {"DOWN", "DOWN", "DOWN", "RETURN", "Q"}, after);
    // Five keys give 39 for after, so this is frame 37, the one in which Q goes down. The end
    // screen has to be up by then and still be there.
    const int endScreenShown = after - 2; // the frame after the one that acted on RETURN
    // 400 frames is far more than the run needs. Only an early end of the program can keep the
    // screenshot of frame 399 from being written.
    const SGameRun run = RunGame(dir, {"--keys", replay, "--frames", "400", "--screenshot",
                                       std::to_string(endScreenShown) + ":" + dir + "/end.png",
                                       "--screenshot", "399:" + dir + "/never.png"});
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    const SShot end = Shot(dir + "/end.png");
    ASSERT_TRUE(end.Has());
    EXPECT_EQ(end.At(0, 0), MenuColour("EndScreen"));
    EXPECT_EQ(end.At(639, 479), MenuColour("EndScreen"));
    EXPECT_FALSE(Shot(dir + "/never.png").Has())
        << "the program ended after the key, long before frame 399";
    // Calling back on an empty vector is undefined, so an empty log has to stop the test here.
    ASSERT_FALSE(run.log.empty());
    EXPECT_EQ(run.log.back(), " 4 Log correctly closed");
}

TEST(MenuReplay, QuitChosenDuringTheStartUpFadeStillWaitsForAKeyOnTheEndScreen) {
    const std::string dir = MakeMenuData();
    // Both taps come before kFirstKeyFrame, while the menu is still fading in. UP from new game
    // wraps round to quit, and no key follows, so the end screen has nothing to dismiss it.
    WriteFile(dir + "/keys.txt", "seed 1\n3 down UP\n4 up UP\n6 down RETURN\n7 up RETURN\n");
    const SGameRun run = RunGame(dir, {"--keys", dir + "/keys.txt", "--frames", "150",
                                       "--screenshot", "149:" + dir + "/end.png"});
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    const SShot end = Shot(dir + "/end.png");
    ASSERT_TRUE(end.Has()) << "the program ended without a key";
    EXPECT_EQ(end.At(320, 240), MenuColour("EndScreen"));
}

TEST(MenuReplay, AFinalLevelStartedDirectlyEndsWithTheAllLevelsScreen) {
    const std::string dir = MakeMenuData();
    SLevelFixture final = SLevelFixture::Floor(); // no enemies: the exit opens at once
    final.finalLevel = 1;
    final.nextLevel = "";
    WriteFile(dir + "/Levels/final.lvl", final.Bytes());
    std::string keys = "seed 1\n";
    // Taps at 100, 140 and so on up to 300 move the game past screens that wait for a key, without
    // the test having to know when each one appears.
    for (int frame = 100; frame <= 300; frame += 40)
        keys += std::to_string(frame) + " down Q\n" + std::to_string(frame + 1) + " up Q\n";
    WriteFile(dir + "/keys.txt", keys);
    std::vector<std::string> arguments = {
        "--keys", dir + "/keys.txt", "--level", "Levels\\final.lvl", "--frames", "320"};
    // The frame in which the all-levels screen shows is not fixed here, so the run is sampled
    // every 20 frames from 60 to 320, 14 pictures in all, and one match is enough.
    for (int frame = 60; frame <= 320; frame += 20) {
        arguments.push_back("--screenshot");
        arguments.push_back(std::to_string(frame) + ":" + dir + "/" + std::to_string(frame) +
                            ".png");
    }
    const SGameRun run = RunGame(dir, arguments);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    int allLevels = 0;
    for (int frame = 60; frame <= 320; frame += 20) {
        const SShot shot = Shot(dir + "/" + std::to_string(frame) + ".png");
        // Has comes first in the condition, so a sample that was never written counts as no match
        // and At is not called on an empty shot.
        allLevels += shot.Has() && shot.At(320, 240) == MenuColour("AllLevels") ? 1 : 0;
    }
    EXPECT_GT(allLevels, 0) << "the all-levels screen follows the results";
    // After a final level the game must not go on to another one, so neither of these traces of a
    // level change may occur anywhere in the log.
    for (const std::string& line : run.log) {
        EXPECT_EQ(line.find("NextLevel="), std::string::npos) << line;
        EXPECT_EQ(line.find("Cannon load level"), std::string::npos) << line;
    }
}
