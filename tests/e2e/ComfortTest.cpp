// What players expect of a game beyond its rules: a pause, a window of any shape.
#include "core/Png.h"

#include "support/GameRun.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

namespace {

// The check is an EXPECT because GoogleTest's ASSERT macros need a function that returns nothing.
// A failed read is reported here and the caller carries on with whatever rgb holds.
std::vector<uint8_t> Picture(const std::string& path) {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    EXPECT_TRUE(ReadPng(path.c_str(), width, height, rgb)) << path;
    return rgb;
}

// The mean over all colour bytes, from 0 for black to 255 for white; no pixels count as black.
double MeanBrightness(const std::vector<uint8_t>& rgb) {
    double sum = 0;
    for (uint8_t v : rgb) sum += v;
    return rgb.empty() ? 0 : sum / static_cast<double>(rgb.size());
}

// White pixels in the middle of the screen, where "Paused" is written.
int WhiteInTheMiddle(const std::vector<uint8_t>& rgb) {
    int count = 0;
    for (int y = 200; y < 280; ++y)
        for (int x = 180; x < 460; ++x) {
            // Rows are taken as 640 pixels of three bytes: the first pixel looked at, x 180 in row
            // 200, starts at byte (200 * 640 + 180) * 3 = 384540. The picture must reach at least
            // to row 279.
            const uint8_t* p = &rgb[(static_cast<size_t>(y) * 640 + x) * 3];
            count += p[0] > 245 && p[1] > 245 && p[2] > 245 ? 1 : 0;
        }
    return count;
}

} // namespace

TEST(Comfort, PausedPlayShowsItsLastFrameDimmedUnderPaused) {
    const std::string data = LinkedDataDir();
    const std::string keys = data + "/pause.keys";
    // RIGHT is held from before the pause until frame 140, so equal pictures at 80 and 150 show
    // that neither a held key nor its release moves the paused game. The second P, at 160, ends
    // the pause well before the picture at 190.
    WriteFile(keys, "seed 5\n40 down RIGHT\n60 down P\n61 up P\n140 up RIGHT\n"
                    "160 down P\n161 up P\n");
    const std::string shot = data + "/shot";
    const SGameRun run = RunGame(
        data, {"--level", "Levels\\level01.lvl", "--keys", keys, "--frames", "200", "--screenshot",
               "61:" + shot + "61.png", "--screenshot", "80:" + shot + "80.png", "--screenshot",
               "150:" + shot + "150.png", "--screenshot", "190:" + shot + "190.png"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto playing = Picture(shot + "61.png"), paused = Picture(shot + "80.png"),
               stillPaused = Picture(shot + "150.png"), resumed = Picture(shot + "190.png");
    EXPECT_EQ(paused, stillPaused) << "nothing moves while paused";
    EXPECT_LT(MeanBrightness(paused), 0.75 * MeanBrightness(playing)) << "dimmed";
    EXPECT_GT(WhiteInTheMiddle(paused), 300) << "\"Paused\" is written across the middle";
    EXPECT_LT(WhiteInTheMiddle(playing), 50);
    EXPECT_NE(resumed, stillPaused);
    EXPECT_LT(WhiteInTheMiddle(resumed), 50);
}

// The deep blue inside the level card's panel, in the middle of the screen.
int CardBlueInTheMiddle(const std::vector<uint8_t>& rgb) {
    int count = 0;
    for (int y = 150; y < 330; ++y)
        for (int x = 40; x < 600; ++x) {
            const uint8_t* p = &rgb[(static_cast<size_t>(y) * 640 + x) * 3];
            count +=
                std::abs(p[0] - 23) < 20 && std::abs(p[1] - 38) < 20 && std::abs(p[2] - 102) < 20
                    ? 1
                    : 0;
        }
    return count;
}

// A level's notes were in its file and nowhere on screen. H shows them as a
// pause: the world stands still under the card until any key lets it go.
TEST(Comfort, TheLevelsNotesWereNowhereOnScreen) {
    const std::string data = LinkedDataDir();
    const std::string keys = data + "/card.keys", shot = data + "/shot";
    // H let go at 61: the card from frame 62 on; Space let go at 100 ends it.
    WriteFile(keys, "seed 5\n30 down RIGHT\n60 down H\n61 up H\n99 down SPACE\n100 up SPACE\n");
    std::vector<std::string> arguments = {
        "--level", "Levels\\level01.lvl", "--keys", keys, "--frames", "130"};
    for (const char* frame : {"61", "62", "98", "120"}) {
        arguments.push_back("--screenshot");
        arguments.push_back(std::string(frame) + ":" + shot + frame + ".png");
    }
    const SGameRun run = RunGame(data, arguments);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto playing = Picture(shot + "61.png"), card = Picture(shot + "62.png"),
               stillCard = Picture(shot + "98.png"), after = Picture(shot + "120.png");
    EXPECT_LT(CardBlueInTheMiddle(playing), 1000);
    EXPECT_GT(CardBlueInTheMiddle(card), 40000) << "the panel";
    EXPECT_EQ(card, stillCard) << "nothing moves under the card";
    EXPECT_LT(CardBlueInTheMiddle(after), 1000) << "any key lets the card go";
    EXPECT_NE(after, playing) << "and play goes on";
}

TEST(Comfort, AWideWindowShowsThePictureWithItsShapeKept) {
    const std::string data = LinkedDataDir();
    const std::string shot = data + "/menu";
    // This run must come before config.cfg is written, as it gives the picture to compare with.
    // Both runs share seed and frame so that they show the same moment.
    ASSERT_EQ(
        RunGame(data, {"--seed", "1", "--frames", "61", "--screenshot", "60:" + shot + "-4x3.png"})
            .exitCode,
        0);
    // A 16:9 window, as the settings editor's list offers: bars left and right.
    WriteFile(data + "/config.cfg", Ints({1, 1280, 720, 0, 0, 1, 2, 2}));
    const SGameRun wide = RunGame(
        data, {"--seed", "1", "--frames", "61", "--screenshot", "60:" + shot + "-wide.png"});
    ASSERT_EQ(wide.exitCode, 0) << wide.stderrText;
    // Proves that the settings were taken up. Without it two runs in the same window would agree
    // and the test would show nothing.
    ASSERT_TRUE(wide.LogHas(" 4 Screen= 1280 x 720 x 0 Window"));
    const auto narrow = Picture(shot + "-4x3.png"), scaled = Picture(shot + "-wide.png");
    // Screenshots must have the same size whatever the window's shape, since the loop below
    // compares them byte by byte.
    ASSERT_EQ(narrow.size(), scaled.size());
    long difference = 0;
    // The bytes are widened to int before the subtraction, so 10 - 250 gives -240 and counts as
    // 240 instead of wrapping round.
    for (size_t i = 0; i < narrow.size(); ++i) difference += std::abs(narrow[i] - scaled[i]);
    EXPECT_LT(static_cast<double>(difference) / static_cast<double>(narrow.size()), 8.0)
        << "the same picture, only larger";
}

TEST(Comfort, ALevelStartedIsRememberedForTheLevelsMenu) {
    const std::string data = LinkedDataDir();
    const SGameRun run = RunGame(data, {"--level", "Levels\\level03.lvl", "--frames", "30"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const std::string progress = ReadFile(data + "/Progress.txt");
    // The line breaks on both sides make this match a whole line, not part of a longer name or
    // path.
    EXPECT_NE(progress.find("\nlevel03.lvl\n"), std::string::npos) << progress;
}

namespace {

// Pictures of different sizes, or empty ones, count as 255, the greatest difference there can be.
double MeanDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size() || a.empty()) return 255;
    long sum = 0;
    for (size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
    return static_cast<double>(sum) / static_cast<double>(a.size());
}

} // namespace

TEST(Comfort, AnUntouchedMenuPlaysADemoUntilAKeyAndRemembersNothing) {
    const std::string data = LinkedDataDir();
    const std::string keys = data + "/touch.keys";
    // The first key comes at frame 700, so the pictures at 630 and 690 are both from an untouched
    // game, before and after the demo starts. The last one is taken 60 frames after the key.
    WriteFile(keys, "seed 1\n700 down DOWN\n701 up DOWN\n");
    const std::string shot = data + "/shot";
    const SGameRun run =
        RunGame(data, {"--keys", keys, "--frames", "760", "--screenshot",
                       "630:" + shot + "-menu.png", "--screenshot", "690:" + shot + "-demo.png",
                       "--screenshot", "760:" + shot + "-after.png"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(run.LogHas(" 8 Loaded level 'Levels\\level01.lvl'")) << "30 s untouched: the demo";
    const auto menu = Picture(shot + "-menu.png"), demo = Picture(shot + "-demo.png"),
               after = Picture(shot + "-after.png");
    EXPECT_GT(MeanDifference(menu, demo), 20) << "a level behind the buttons";
    // The picture after the key needn't equal the earlier menu; it only has to be nearer to it
    // than to the demo.
    EXPECT_LT(MeanDifference(menu, after), MeanDifference(demo, after)) << "a key: the menu again";
    struct stat st;
    // A stat that fails means that the file was not made.
    EXPECT_NE(stat((data + "/Options.cfg").c_str(), &st), 0) << "the demo saves no options";
    EXPECT_NE(stat((data + "/Progress.txt").c_str(), &st), 0) << "nor any progress";
}
