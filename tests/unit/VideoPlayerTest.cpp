// The menu video: opening, frame-by-frame decoding into the 512 x 512 picture, looping and
// failures.
#include "engine/AviPlayer.h"

#include "support/GlContext.h"
#include "support/TestFiles.h"
#include "unit/VideoFixtures.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

// Frame f: the upper half and the lower half in colours of their own that change with f.
SRgb Upper(int frame) {
    // Frame 49 gives 245, which still fits a byte. The step of 5 is wider than the tolerance in
    // Near, so neighbouring frames cannot be mistaken for each other.
    return {static_cast<uint8_t>(frame * 5), 100, 200};
}
SRgb Lower(int frame) {
    return {200, static_cast<uint8_t>(frame * 5), 40};
}

SRgb Clip(int frame, int, int y) {
    // Here y counts from the top, so rows 0 to 119 of the 240 are the upper half.
    return y < 120 ? Upper(frame) : Lower(frame);
}

void WriteClip(const char* name, int frames = 50) {
    // On a second call the folder is already there and the failure of mkdir is ignored.
    mkdir("videos", 0755);
    WriteFile(std::string("videos/") + name, MakeAvi(320, 240, frames, Clip));
}

// Picture pixel (x, y), y from the bottom, as RGB.
SRgb PictureAt(const CAviPlayer& player, int x, int y) {
    // Four bytes a pixel, blue first, in rows of kPictureSize pixels. Picture() is null after
    // Rest, so this needs an Update first.
    const uint8_t* p =
        player.Picture() + (static_cast<size_t>(y) * CAviPlayer::kPictureSize + x) * 4;
    return {p[2], p[1], p[0]};
}

::testing::AssertionResult Near(SRgb actual, SRgb expected) {
    // Leaves room for rounding in scaling and colour conversion, but must stay below the 5 between
    // two frames.
    const int tolerance = 3;
    if (std::abs(actual.r - expected.r) <= tolerance &&
        std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got " << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
           << " expected " << int(expected.r) << "," << int(expected.g) << "," << int(expected.b);
}

SRgb Screen(int x, int y) {
    const SPixel p = PixelAt(x, y);
    return {p.r, p.g, p.b};
}

} // namespace

class Video : public testing::Test {
protected:
    void SetUp() override { EnsureGlContext(); }
};

TEST_F(Video, A320x240ClipOf50FramesReportsItsSizeAndFrameCount) {
    CScratchFolder folder("clip");
    WriteClip("Clip.avi");
    CAviPlayer player;
    // The file is videos/Clip.avi: case and backslashes differ, and the log line repeats the path
    // as it was asked for.
    ASSERT_TRUE(player.Open("VIDEOS\\clip.AVI"));
    EXPECT_EQ(player.width, 320);
    EXPECT_EQ(player.height, 240);
    EXPECT_EQ(player.frames, 50);
    // current is the frame the next Update will show, not the one on view.
    EXPECT_EQ(player.current, 0);
    EXPECT_TRUE(LogHas(" 8 AVI VIDEOS\\clip.AVI Width: 320, Height: 240, Frames: 50 id=" +
                       std::to_string(player.glName)));
}

TEST_F(Video, EachUpdateShowsTheNextFrameAndFrame0FollowsFrame49) {
    CScratchFolder folder("loop");
    WriteClip("clip.avi");
    CAviPlayer player;
    ASSERT_TRUE(player.Open("videos\\clip.avi"));
    for (int frame = 0; frame < 50; ++frame) {
        player.Update();
        // Bottom row first: the picture's row 0 is the video's lowest row.
        ASSERT_TRUE(Near(PictureAt(player, 3, 3), Lower(frame))) << "frame " << frame;
        // The picture is 512 rows high, so row 508 lies close to its top, well away from the seam
        // between the halves.
        ASSERT_TRUE(Near(PictureAt(player, 508, 508), Upper(frame))) << "frame " << frame;
    }
    // After 50 updates frame 49 is on view and current has already gone back to 0.
    EXPECT_EQ(player.current, 0);
    player.Update();
    EXPECT_TRUE(Near(PictureAt(player, 3, 3), Lower(0)));
    EXPECT_EQ(player.current, 1);
}

TEST_F(Video, TheFrameIsStretchedOverTheWholeScreen) {
    CScratchFolder folder("stretch");
    WriteClip("clip.avi");
    CAviPlayer player;
    ASSERT_TRUE(player.Open("videos\\clip.avi"));
    for (int i = 0; i < 8; ++i) player.Update(); // shows frame 7
    ClearScreen();
    // White and unblended, so that the texture's colours reach the screen unchanged.
    glColor4f(1, 1, 1, 1);
    glDisable(GL_BLEND);
    player.Draw();
    // The video's halves meet at its row 120, that is the middle of the screen.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{639, 0}, std::pair{320, 236}})
        EXPECT_TRUE(Near(Screen(x, y), Lower(7))) << x << "," << y;
    // Screen rows 236 and 244 lie four pixels to either side of the middle at 240, clear of any
    // mixing along the seam.
    for (auto [x, y] : {std::pair{0, 479}, std::pair{639, 479}, std::pair{320, 244}})
        EXPECT_TRUE(Near(Screen(x, y), Upper(7))) << x << "," << y;
}

// A level frees the video's picture and texture; back in the menu the video
// goes on from the frame after the last one shown.
TEST_F(Video, AfterARestTheVideoGoesOnWhereItStopped) {
    CScratchFolder folder("rest");
    WriteClip("clip.avi");
    CAviPlayer player;
    ASSERT_TRUE(player.Open("videos\\clip.avi"));
    for (int i = 0; i < 5; ++i) player.Update(); // shows frame 4
    player.Rest();
    EXPECT_EQ(player.Picture(), nullptr);
    player.Rest(); // twice is once
    // Five updates showed frames 0 to 4 and left current at 5. Rest keeps that number, so this
    // shows frame 5 and moves current to 6.
    player.Update();
    EXPECT_EQ(player.current, 6);
    ASSERT_TRUE(Near(PictureAt(player, 3, 3), Lower(5)));
    ClearScreen();
    glColor4f(1, 1, 1, 1);
    glDisable(GL_BLEND);
    // Drawing as well as reading the picture shows that the texture is back too, not just the
    // pixels in memory.
    player.Draw();
    EXPECT_TRUE(Near(Screen(320, 100), Lower(5)));
    EXPECT_TRUE(Near(Screen(320, 400), Upper(5)));
}

// Opened ahead on another thread while the renderer starts: Open then
// finds the decoder ready, and logs as it always does.
TEST_F(Video, OpenTakesTheDecoderOpenedAheadForThatPathOnly) {
    CScratchFolder folder("ahead");
    WriteClip("one.avi");
    WriteClip("two.avi", 7);
    CAviPlayer player;
    const size_t logged = LogLines().size();
    player.OpenAhead("videos\\one.avi");
    EXPECT_EQ(LogLines().size(), logged) << "opening ahead tells nothing";
    // On Linux a file that is already open stays readable after unlink, so the decoder opened
    // ahead can play on while a new open of the path would fail.
    ASSERT_EQ(unlink("videos/one.avi"), 0); // Open must not look for the file again
    ASSERT_TRUE(player.Open("videos\\one.avi"));
    EXPECT_TRUE(LogHas(" 8 AVI videos\\one.avi Width: 320, Height: 240, Frames: 50 id=" +
                       std::to_string(player.glName)));
    // Three updates show frames 0, 1 and 2.
    for (int i = 0; i < 3; ++i) player.Update();
    EXPECT_TRUE(Near(PictureAt(player, 3, 3), Lower(2)));

    player.OpenAhead("videos\\two.avi");
    EXPECT_TRUE(Near(PictureAt(player, 3, 3), Lower(2))) << "an open video is left alone";
    player.Update();
    EXPECT_TRUE(Near(PictureAt(player, 3, 3), Lower(3)));
    player.Close();

    CAviPlayer other;
    other.OpenAhead("videos\\two.avi");
    // one.avi was deleted above, so this has to fail. Had the decoder prepared for two.avi been
    // used, it would have succeeded.
    EXPECT_FALSE(other.Open("videos\\one.avi")) << "another path opens its own file";
    ASSERT_TRUE(other.Open("videos\\two.avi"));
    EXPECT_EQ(other.frames, 7);
}

TEST_F(Video, FramesOutOfOrderMatchFramesInOrder) {
    CScratchFolder folder("seek");
    WriteClip("clip.avi");
    CVideoDecoder decoder;
    ASSERT_EQ(decoder.Open("videos/clip.avi"), EVideoOpen::Ok);
    // 512 x 512 pixels of 4 bytes; the 512 given to DecodeFrame is the row length in pixels.
    std::vector<uint8_t> inOrder(512 * 512 * 4), jumped(512 * 512 * 4);
    // Each frame overwrites the one before, so the buffer ends up holding frame 37.
    for (int frame = 0; frame <= 37; ++frame)
        ASSERT_TRUE(decoder.DecodeFrame(frame, inOrder.data(), 512));
    // Steps back from 37 to 3, then leaps forward over 4 to 36. The bytes must match exactly, with
    // no tolerance.
    ASSERT_TRUE(decoder.DecodeFrame(3, jumped.data(), 512));
    ASSERT_TRUE(decoder.DecodeFrame(37, jumped.data(), 512));
    EXPECT_EQ(std::memcmp(inOrder.data(), jumped.data(), inOrder.size()), 0);
    EXPECT_FALSE(decoder.DecodeFrame(50, jumped.data(), 512)) << "there is no frame 50";
    // A refused frame number leaves the decoder usable.
    EXPECT_TRUE(decoder.DecodeFrame(0, jumped.data(), 512));
}

TEST_F(Video, OpeningASecondVideoClosesTheFirst) {
    CScratchFolder folder("second");
    WriteClip("one.avi");
    WriteClip("two.avi", 7);
    CAviPlayer player;
    ASSERT_TRUE(player.Open("videos\\one.avi"));
    // Kept now, since the second Open replaces glName.
    const uint32_t firstTexture = player.glName;
    ASSERT_TRUE(player.Open("videos\\two.avi"));
    EXPECT_EQ(player.frames, 7);
    EXPECT_NE(player.glName, firstTexture) << "each open takes a new texture";
    const std::vector<std::string> log = LogLines();
    ASSERT_GE(log.size(), 4u);
    // The first video is closed before the second reports itself, so the two lines stand in this
    // order at the end of the log.
    EXPECT_EQ(log[log.size() - 2], " 4 AVI closed");
    // rfind from position 0 tests how the line starts; the texture number after "id=" is left
    // open.
    EXPECT_EQ(log.back().rfind(" 8 AVI videos\\two.avi Width: 320, Height: 240, Frames: 7 id=", 0),
              0u);
}

TEST_F(Video, AVideoThatCannotBeShownLeavesABlackScreenAndUpdatesNothing) {
    CScratchFolder folder("broken");
    mkdir("videos", 0755);
    WriteFile("videos/garbage.avi", std::string(4000, 'x'));
    // The container is sound and only the codec label is unknown, so the failure comes later than
    // with garbage.
    WriteFile("videos/unknown.avi", MakeAvi(320, 240, 5, Clip, "QQQQ"));
    // A FIFO used to stall the decoder's open for ever.
    ASSERT_EQ(mkfifo("videos/fifo.avi", 0600), 0);
    // There are two ways to fail. Where no stream opens the width stays 0; in the last case the
    // size of 320 is read before it turns out that no frame can be decoded.
    const struct {
        const char* path;
        const char* logLine;
        int width;
    } cases[] = {
        {"videos\\absent.avi", "10 Failed To Open The AVI Stream videos\\absent.avi", 0},
        {"videos\\garbage.avi", "10 Failed To Open The AVI Stream videos\\garbage.avi", 0},
        {"videos\\fifo.avi", "10 Failed To Open The AVI Stream videos\\fifo.avi", 0},
        {"..\\videos\\unknown.avi", "10 Failed To Open The AVI Stream ..\\videos\\unknown.avi", 0},
        {"videos\\unknown.avi", " 3 Failed To Open The AVI Frame videos\\unknown.avi", 320},
    };
    for (const auto& c : cases) {
        CAviPlayer player;
        EXPECT_FALSE(player.Open(c.path)) << c.path;
        EXPECT_TRUE(LogHas(c.logLine)) << c.path;
        EXPECT_EQ(player.width, c.width) << c.path;
        EXPECT_TRUE(player.isOpen) << "a failed open still counts as open";
        player.Update();
        EXPECT_EQ(player.current, 0) << c.path;
        // Red first, so that black pixels can only come from Draw.
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor4f(1, 1, 1, 1);
        player.Draw();
        const SPixel pixel = PixelAt(320, 240);
        EXPECT_EQ(pixel.r + pixel.g + pixel.b, 0) << c.path;
        // The log runs on through all the cases, so closings are counted from here.
        const int closedBefore = LogCount(" 4 AVI closed");
        player.Close();
        EXPECT_EQ(LogCount(" 4 AVI closed"), closedBefore + 1) << c.path;
        player.Close();
        EXPECT_EQ(LogCount(" 4 AVI closed"), closedBefore + 1) << "closing twice logs once";
    }
    // The clear colour is GL state that outlives the test; left red it would show in later ones
    // that clear the screen themselves.
    glClearColor(0, 0, 0, 0);
}

// An 8192 x 8192 menu video took 73 ms a frame to decode and scale, more
// than a game frame has: frames above 4096 on a side are refused before one
// is decoded, as a video that cannot be opened.
TEST_F(Video, AVideoOfHugeFramesIsRefusedBeforeAFrameIsDecoded) {
    CScratchFolder folder("hugevideo");
    mkdir("videos", 0755);
    const int most = CVideoDecoder::kMaxFrameSide;
    WriteFile("videos/wide.avi", MakeAvi(most + 8, 8, 2, Clip));
    WriteFile("videos/tall.avi", MakeAvi(8, most + 8, 2, Clip));
    WriteFile("videos/edge.avi", MakeAvi(most, 8, 2, Clip));
    for (const char* path : {"videos\\wide.avi", "videos\\tall.avi"}) {
        CAviPlayer player;
        EXPECT_FALSE(player.Open(path)) << path;
        EXPECT_TRUE(LogHas(std::string("10 Failed To Open The AVI Stream ") + path)) << path;
        player.Update();
        EXPECT_EQ(player.current, 0) << path;
        player.Close();
    }
    CAviPlayer edge;
    EXPECT_TRUE(edge.Open("videos\\edge.avi"));
    EXPECT_EQ(edge.width, most);
    edge.Update();
    EXPECT_EQ(edge.current, 1) << "the largest frame taken still plays";
    edge.Close();
}

// A playlist saved as the menu video used to have FFmpeg play the clip it
// named outside the data folder.
TEST_F(Video, APlaylistInTheVideosPlaceOpensNothingItNames) {
    CScratchFolder folder("playlist");
    // The clip the playlist names really exists beside it, so following the playlist would succeed
    // and be noticed.
    WriteClip("outside.avi");
    WriteFile("videos/menu.avi", "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10,\noutside.avi\n"
                                 "#EXT-X-ENDLIST\n");
    CVideoDecoder decoder;
    EXPECT_EQ(decoder.Open("videos/outside.avi"), EVideoOpen::Ok) << "a real clip still plays";
    EXPECT_EQ(decoder.Open("videos/menu.avi"), EVideoOpen::NoStream);
}
