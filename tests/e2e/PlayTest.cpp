// A person playing a content level from a key timeline: what the screen shows.
#include "core/Png.h"

#include "support/GameRun.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

struct SPicture {
    std::vector<uint8_t> rgb;

    // Brightness at (x, y) in the game's space, y up.
    int Brightness(int x, int y) const {
        const uint8_t* p = &rgb[(static_cast<size_t>(479 - y) * 640 + x) * 3];
        return p[0] + p[1] + p[2];
    }
    // Pixels of the icebergs' icy blue, from their shade to their light.
    int IcePixels() const {
        int count = 0;
        for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
            const int r = rgb[i], g = rgb[i + 1], b = rgb[i + 2];
            // On the line from (126, 196, 236) to (242, 252, 255).
            const float t = static_cast<float>(r - 126) / 116.0f;
            count += t >= 0 && t <= 1 && std::abs(g - (196 + t * 56)) < 6 &&
                             std::abs(b - (236 + t * 19)) < 6
                         ? 1
                         : 0;
        }
        return count;
    }
    // The brightest pixel of a row between x0 and x1.
    int BrightestInRow(int x0, int x1, int y) const {
        int best = 0;
        for (int x = x0; x <= x1; ++x) best = std::max(best, Brightness(x, y));
        return best;
    }
};

SPicture Load(const std::string& path) {
    SPicture picture;
    int width = 0, height = 0;
    ReadPng(path.c_str(), width, height, picture.rgb);
    return picture;
}

} // namespace

// Level 1: up the ladder, off it to the right, six mattock strokes into the
// soil in front, then the developer overlay.
TEST(Play, DiggingOnLevelOneShowsTheHoleAndTheOverlayMarksIt) {
    const std::string data = LinkedDataDir();
    const std::string keys = data + "/dig.keys";
    WriteFile(
        keys,
        "seed 3\n50 down RIGHT\n53 up RIGHT\n60 down UP\n90 up UP\n95 down RIGHT\n110 up RIGHT\n"
        "115 down SPACE\n170 up SPACE\n175 down CONTROL\n175 down SHIFT\n176 down B\n177 up B\n"
        "178 up CONTROL\n178 up SHIFT\n");
    const SGameRun run =
        RunGame(data, {"--level", "Levels\\level01.lvl", "--keys", keys, "--frames", "180",
                       "--screenshot", "112:" + data + "/before.png", "--screenshot",
                       "172:" + data + "/dug.png", "--screenshot", "180:" + data + "/overlay.png"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const SPicture before = Load(data + "/before.png"), dug = Load(data + "/dug.png"),
                   overlay = Load(data + "/overlay.png");
    ASSERT_FALSE(before.rgb.empty() || dug.rgb.empty() || overlay.rgb.empty());
    // The hole is in cell (3, 8): x 96..127, y 128..159; its picture reaches 16 above.
    EXPECT_LT(dug.Brightness(108, 150), before.Brightness(108, 150) - 60)
        << "the soil there is dug out";
    EXPECT_EQ(overlay.BrightestInRow(111, 113, 140), 3 * 255)
        << "the overlay's line through a cell with a hole";
    EXPECT_GT(overlay.BrightestInRow(0, 60, 455), 300)
        << "the overlay's frame counter is printed at the top";
}

// Level 3 left alone: once its 6000 frames of time are up, icebergs fall.
TEST(Play, IcebergsFallOnceTheTimeIsUp) {
    const std::string data = LinkedDataDir();
    const SGameRun run = RunGame(data, {"--level", "Levels\\level03.lvl", "--seed", "5", "--frames",
                                        "6350", "--screenshot", "5950:" + data + "/intime.png",
                                        "--screenshot", "6350:" + data + "/late.png"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const SPicture inTime = Load(data + "/intime.png"), late = Load(data + "/late.png");
    ASSERT_FALSE(inTime.rgb.empty() || late.rgb.empty());
    EXPECT_GT(late.IcePixels(), inTime.IcePixels() + 600) << "an iceberg is about 1000 such pixels";
}
