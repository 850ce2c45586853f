// The game object's state lists, overlays, waits and results tally.
#include "app/Game.h"

#include "app/Application.h"
#include "engine/Display.h"

#include "engine/Controls.h"
#include "platform/KeyCodes.h"
#include "view/Backdrop.h"
#include "world/World.h"

#include "support/GlContext.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

// These tests mostly drive the shared g_game, and SetUp does not reset it. A test therefore
// installs its own state list before running frames, while tests of initial values build a local
// CGame instead.
class Game : public testing::Test {
protected:
    void SetUp() override {
        EnsureGlContext();
        ResetLog();
        g_controls.Clear();
    }

    // Runs frames until the state changes; answers how many it took.
    static int FramesInState(int limit = 5000) {
        const int32_t state = g_game.CurrentState();
        // The index is compared as well as the state, so a step between two equal neighbouring
        // entries still counts as a change.
        const int32_t index = g_game.stateIndex;
        for (int n = 1; n <= limit; ++n) {
            g_game.Frame();
            if (g_game.CurrentState() != state || g_game.stateIndex != index) return n;
        }
        // A state that never ends gives -1 after the limit instead of hanging the test.
        return -1;
    }

    // The key is down for exactly one frame. The release is set after that frame, so the game can
    // notice it only in the next one, and callers that wait for its effect run one more Frame.
    static void TapKey(uint8_t key) {
        g_controls.keyDown[key] = 1;
        g_game.Frame();
        g_controls.keyDown[key] = 0;
    }
};

TEST_F(Game, StartsWithTheMenuListAndTheFirstLevel) {
    CGame game;
    EXPECT_EQ(game.stateList[0], GS_MENU_FADE_IN);
    EXPECT_EQ(game.stateList[1], GS_MENU);
    EXPECT_EQ(game.stateList[2], GS_MENU_FADE_OUT);
    EXPECT_EQ(game.stateList[3], GS_START_GAME);
    EXPECT_EQ(game.stateList[4], 0);
    EXPECT_STREQ(game.levelFile, "Levels\\level01.lvl");
}

TEST_F(Game, NextStateWrapsToTheStartOfTheList) {
    // With three entries, two steps reach index 2 and the third must return to index 0.
    CGame game;
    game.InstallStates({GS_MENU, GS_MENU_FADE_OUT, GS_START_GAME});
    game.NextState();
    game.NextState();
    EXPECT_EQ(game.CurrentState(), GS_START_GAME);
    // The counters are made nonzero first, so the checks below prove that NextState clears both
    // the state's own counters and those of the tally.
    game.stateFrame = 7;
    game.stateFrames = 20;
    game.tally.frame = 3;
    game.tally.frames = 20;
    game.NextState();
    EXPECT_EQ(game.stateIndex, 0);
    EXPECT_EQ(game.stateFrame, 0);
    EXPECT_EQ(game.stateFrames, 0);
    EXPECT_EQ(game.tally.frame, 0);
    EXPECT_EQ(game.tally.frames, 0);

    // An empty list has nowhere to go: the index must stay at 0.
    game.InstallStates({});
    game.NextState();
    EXPECT_EQ(game.stateIndex, 0);
}

TEST_F(Game, TallyCountsUpByHalves) {
    CResultsTally tally;
    tally.score = 1000;
    tally.meters = 10.9f;
    // Each step adds half of what is left, rounded down: from 875 the remaining 125 adds 62 and
    // gives 937. The last two points come in one step, 998 to 1000, and the repeated 1000 shows
    // that the count then stands still. The meters lose their fraction and end at 10.
    const int expectedScore[] = {500, 750, 875, 937, 968, 984, 992, 996, 998, 1000, 1000};
    const int expectedMeters[] = {5, 7, 8, 10, 10};
    for (int i = 0; i < 11; ++i) {
        tally.CountUp();
        EXPECT_EQ(tally.shown[1], expectedScore[i]) << "frame " << i;
        if (i < 5) {
            EXPECT_EQ(tally.shown[3], expectedMeters[i]) << "frame " << i;
        }
    }
}

TEST_F(Game, OverlaysLast20FramesAndWaitsCountSeconds) {
    const struct {
        int32_t state;
        int frames;
    } cases[] = {
        {GS_MENU_FADE_IN, 20}, {GS_MENU_FADE_OUT, 20}, {GS_BLACK, 20},
        {GS_PLAY_FADE_IN, 20}, {GS_PLAY_FADE_OUT, 20}, {GS_EXIT_EFFECT, 20},
        {GS_LOSE_FADE_IN, 20}, {GS_LOSE_SCREEN, 100},
    };
    for (const auto& c : cases) {
        // GS_MENU follows as the state to arrive in. The frame on which the change happens is part
        // of the count.
        g_game.InstallStates({c.state, GS_MENU});
        EXPECT_EQ(FramesInState(), c.frames) << "state " << c.state;
        EXPECT_EQ(g_game.CurrentState(), GS_MENU);
    }
}

TEST_F(Game, AReleasedKeyEndsAWait) {
    g_game.InstallStates({GS_END_SCREEN, GS_QUIT});
    // Thirty frames without a key show that the wait is still running, so it is the tap that ends
    // it.
    for (int i = 0; i < 30; ++i) g_game.Frame();
    EXPECT_EQ(g_game.CurrentState(), GS_END_SCREEN);
    TapKey('Q');
    g_game.Frame();
    EXPECT_EQ(g_game.CurrentState(), GS_QUIT);
}

TEST_F(Game, ResultsIgnoreKeysDuringTheFirst20Frames) {
    g_game.InstallStates({GS_RESULTS, GS_RESULTS_FADE_OUT, GS_NEXT_LEVEL});
    g_game.tally.score = 64;
    // Ten taps take ten frames, and the release of the last is seen in the eleventh, still within
    // the first 20.
    for (int i = 0; i < 10; ++i) TapKey(vk::Space);
    EXPECT_EQ(g_game.CurrentState(), GS_RESULTS);
    // This completes 20 frames. The tally needs far fewer: 64 is reached through 32, 48, 56, 60
    // and 62.
    for (int i = 0; i < 10; ++i) g_game.Frame();
    EXPECT_EQ(g_game.tally.shown[1], 64);
    TapKey(vk::Space);
    g_game.Frame();
    EXPECT_EQ(g_game.CurrentState(), GS_RESULTS_FADE_OUT);
}

TEST_F(Game, EscapeInstallsTheMenuListFromAnyState) {
    g_game.InstallStates({GS_BLACK, GS_PLAY_FADE_IN, GS_PLAY});
    // GS_BLACK takes 20 of these frames, which leaves five for the fade-in. Its frame counter is
    // then above zero, so the later check for 0 proves a reset.
    for (int i = 0; i < 25; ++i) g_game.Frame();
    ASSERT_EQ(g_game.CurrentState(), GS_PLAY_FADE_IN);
    ASSERT_GT(g_game.stateFrame, 0);
    TapKey(vk::Escape);
    g_game.Frame(); // the control step sees the release and installs the menu list
    EXPECT_EQ(g_game.stateList[0], GS_MENU);
    EXPECT_EQ(g_game.stateList[1], GS_MENU_FADE_OUT);
    EXPECT_EQ(g_game.stateList[2], GS_START_GAME);
    EXPECT_EQ(g_game.stateList[3], 0);
    EXPECT_EQ(g_game.stateIndex, 0);
    EXPECT_EQ(g_game.stateFrame, 0);
}

TEST_F(Game, BackdropFillsThreeColumnsAndTwoRows) {
    mkdir("backgrounds", 0755);
    const uint8_t colours[6][3] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},
                                   {255, 255, 0}, {0, 255, 255}, {255, 0, 255}};
    for (int i = 0; i < 6; ++i) {
        std::vector<uint8_t> tga = MakeTga(4, 4, 24, 0);
        for (int p = 0; p < 16; ++p)
            tga.insert(tga.end(), {colours[i][2], colours[i][1], colours[i][0]});
        const std::string name = "backgrounds/b" + std::to_string(i) + ".tga";
        WriteFile(name, tga);
        ASSERT_TRUE(g_backdrop.pictures[i].LoadFile(name.c_str()));
    }
    g_game.InstallStates({GS_PLAY});
    ClearScreen();
    g_game.Frame();
    const struct {
        int x, y, texture;
    } probes[] = {{1, 415, 0},   {212, 240, 0}, {213, 300, 1}, {425, 300, 1},
                  {426, 300, 2}, {639, 415, 2}, {1, 64, 3},    {212, 239, 3},
                  {300, 100, 4}, {500, 64, 5},  {639, 239, 5}};
    for (const auto& p : probes) {
        const SPixel pixel = PixelAt(p.x, p.y);
        EXPECT_EQ(pixel.r, colours[p.texture][0]) << p.x << "," << p.y;
        EXPECT_EQ(pixel.g, colours[p.texture][1]) << p.x << "," << p.y;
        EXPECT_EQ(pixel.b, colours[p.texture][2]) << p.x << "," << p.y;
    }
    for (const auto& outside : {std::pair{5, 63}, std::pair{5, 416}, std::pair{320, 470}}) {
        const SPixel pixel = PixelAt(outside.first, outside.second);
        EXPECT_EQ(pixel.r + pixel.g + pixel.b, 0) << outside.first << "," << outside.second;
    }

    // Fading to black: half way through, the backdrop shows at half strength.
    g_game.InstallStates({GS_PLAY_FADE_OUT, GS_PLAY});
    for (int i = 0; i < 10; ++i) g_game.Frame();
    ClearScreen();
    g_game.Frame(); // drawn with stateFrame 10 of 20
    EXPECT_NEAR(PixelAt(1, 415).r, 128, 2);
    EXPECT_EQ(PixelAt(1, 415).g, 0);
    for (CTexture& picture : g_backdrop.pictures) picture.Release();
}

TEST(PictureArea, TheLargest4By3RectangleInTheMiddle) {
    // At 1280 x 720 the height decides: 720 * 4 / 3 is 960 wide, and half of the remaining 320
    // gives x 160. At 640 x 1000 the width decides: 480 high, with 260 below. A 1 x 1 window must
    // still give a height of 1, although three quarters of a pixel rounds down to 0.
    const struct {
        int windowW, windowH, x, y, w, h;
    } cases[] = {
        {640, 480, 0, 0, 640, 480},    {800, 600, 0, 0, 800, 600},
        {1280, 720, 160, 0, 960, 720}, {1920, 1080, 240, 0, 1440, 1080},
        {640, 1000, 0, 260, 640, 480}, {1, 1, 0, 0, 1, 1},
    };
    // The display size is shared state and is put back after the loop.
    const int keptW = g_display.width, keptH = g_display.height;
    for (const auto& c : cases) {
        g_display.width = c.windowW;
        g_display.height = c.windowH;
        // None of the expected values is negative, so an output that PictureArea fails to set is
        // noticed.
        int x = -1, y = -1, w = -1, h = -1;
        PictureArea(x, y, w, h);
        EXPECT_EQ(x, c.x) << c.windowW << " x " << c.windowH;
        EXPECT_EQ(y, c.y) << c.windowW << " x " << c.windowH;
        EXPECT_EQ(w, c.w) << c.windowW << " x " << c.windowH;
        EXPECT_EQ(h, c.h) << c.windowW << " x " << c.windowH;
    }
    g_display.width = keptW;
    g_display.height = keptH;
}
