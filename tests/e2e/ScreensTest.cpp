// The screens drawn with the game's own pictures: what is written on them can be read.
#include "core/Anim.h"
#include "core/Png.h"
#include "menus/Options.h"
#include "menus/ScoreScreen.h"

#include "support/GameRun.h"
#include "support/GlContext.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// A colour none of the pictures use, so that every other pixel is ink.
void ClearToMagenta() {
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0, 0, 0, 1);
}

bool IsInk(int x, int y) {
    const SPixel p = PixelAt(x, y);
    return std::abs(p.r - 255) > 24 || p.g > 24 || std::abs(p.b - 255) > 24;
}

struct SInkRun {
    int first, last;
};

// The lowest and the highest row with ink in columns x0..x1 between rows y0 and y1.
SInkRun InkRows(int x0, int x1, int y0, int y1) {
    SInkRun rows{-1, -1};
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (IsInk(x, y)) {
                if (rows.first < 0) rows.first = y;
                rows.last = y;
            }
    return rows;
}

// The runs of columns x0..x1 that hold ink somewhere between rows y0 and y1.
std::vector<SInkRun> InkColumns(int x0, int x1, int y0, int y1) {
    std::vector<SInkRun> runs;
    bool inside = false;
    for (int x = x0; x <= x1; ++x) {
        bool ink = false;
        for (int y = y0; y <= y1 && !ink; ++y) ink = IsInk(x, y);
        if (ink && !inside) runs.push_back({x, x});
        if (ink) runs.back().last = x;
        inside = ink;
    }
    return runs;
}

// The built data's pictures, read where they lie.
class Screens : public testing::Test {
protected:
    void SetUp() override {
        EnsureGlContext();
        folder_ = std::make_unique<CScratchFolder>("screens");
        ASSERT_EQ(chdir(LinkedDataDir().c_str()), 0);
        ResetLog();
        ASSERT_TRUE(g_anims.Load("anims\\anims.ani"));
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    void TearDown() override { folder_.reset(); }

    std::unique_ptr<CScratchFolder> folder_;
};

} // namespace

TEST_F(Screens, TheResultsDigitsOverlapped) {
    g_scoreScreen.Init();
    ClearToMagenta();
    // 88:48, and the widest digit in every place.
    g_scoreScreen.Draw((88 * 60 + 48) * 20, 888888, 88, 8888);
    const struct {
        const char* value;
        int top; // the value's top line
        size_t glyphs;
    } rows[] = {{"time", 383, 5}, {"score", 310, 6}, {"holes", 242, 2}, {"meters", 174, 4}};
    int lastInk = -1;
    for (const auto& row : rows) {
        // Right of the labels, whose words end before x 340.
        const std::vector<SInkRun> runs = InkColumns(340, 639, row.top - 22, row.top - 4);
        EXPECT_EQ(runs.size(), row.glyphs) << row.value << ": each digit stands apart";
        if (runs.empty()) continue;
        if (lastInk < 0) lastInk = runs.back().last;
        EXPECT_EQ(runs.back().last, lastInk) << row.value << ": the values end in one column";
    }
}

TEST_F(Screens, TheJoystickChoicesStoodAtThreeHeightsInTwoSizes) {
    g_options.Init();
    g_options.joystickSensitivity = 40; // none of the three lit: all in one look
    ClearToMagenta();
    g_options.Draw();
    // The row under "Joystick", right of it; "Define Keys" ends above.
    std::vector<SInkRun> words;
    for (const SInkRun& run : InkColumns(262, 639, 20, 180)) {
        if (!words.empty() && run.first - words.back().last < 8)
            words.back().last = run.last; // letters of one word
        else
            words.push_back(run);
    }
    ASSERT_EQ(words.size(), 3u) << "Low, Medium and High, each standing apart";
    // L, M and H begin with an upright stroke from the baseline to the capitals' height.
    const SInkRun low = InkRows(words[0].first, words[0].first + 3, 0, 200);
    for (size_t w = 1; w < words.size(); ++w) {
        const SInkRun stem = InkRows(words[w].first, words[w].first + 3, 0, 200);
        EXPECT_EQ(stem.first, low.first) << "word " << w << ": one baseline";
        EXPECT_EQ(stem.last, low.last) << "word " << w << ": one size";
    }
}

namespace {

// Pixels of a screenshot that are not black, in columns x0..x1 and rows y0..y1 (y up).
int LitPixels(const std::vector<uint8_t>& rgb, int x0, int x1, int y0, int y1) {
    int lit = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const uint8_t* p = &rgb[(static_cast<size_t>(479 - y) * 640 + x) * 3];
            lit += p[0] > 40 || p[1] > 40 || p[2] > 40 ? 1 : 0;
        }
    return lit;
}

std::vector<uint8_t> Screenshot(const std::string& path) {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    EXPECT_TRUE(ReadPng(path.c_str(), width, height, rgb)) << path;
    if (rgb.size() != 640u * 480u * 3u) rgb.assign(640u * 480u * 3u, 0);
    return rgb;
}

} // namespace

TEST(ScreensInPlay, TheLivesCountWasAnEightPixelDigit) {
    const std::string data = LinkedDataDir();
    const SGameRun run = RunGame(data, {"--level", "Levels\\level01.lvl", "--frames", "30",
                                        "--screenshot", "30:" + data + "/play.png"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const std::vector<uint8_t> rgb = Screenshot(data + "/play.png");
    // Right of the heart, in the top band: the digit's rows of ink.
    int rows = 0;
    for (int y = 416; y < 480; ++y) rows += LitPixels(rgb, 617, 639, y, y) > 0 ? 1 : 0;
    EXPECT_GE(rows, 12) << "as tall as the heart";
    EXPECT_EQ(LitPixels(rgb, 617, 639, 416, 445), 0) << "level with the heart, not below it";
}

TEST(ScreensInPlay, TheDemosHudWasDrawnOverTheLogo) {
    const std::string data = LinkedDataDir();
    // Untouched, the menu starts its demo after 639 frames.
    const SGameRun run = RunGame(
        data, {"--seed", "1", "--frames", "760", "--screenshot", "760:" + data + "/demo.png"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_TRUE(run.LogHas(" 8 Loaded level 'Levels\\level01.lvl'"));
    const std::vector<uint8_t> rgb = Screenshot(data + "/demo.png");
    // The band above the cells holds the HUD alone: its two tool icons (x 8 to 74), and
    // nothing else left of the score.
    EXPECT_EQ(LitPixels(rgb, 0, 6, 416, 479), 0);
    EXPECT_EQ(LitPixels(rgb, 76, 339, 416, 479), 0);
    EXPECT_GT(LitPixels(rgb, 8, 74, 416, 479), 0) << "the HUD is there";
}
