// The results screen's digits, and the end, lose and all-levels pictures in their game states.
#include "menus/ScoreScreen.h"

#include "app/Game.h"
#include "core/Anim.h"
#include "engine/Controls.h"
#include "menus/PictureScreen.h"

#include "support/GlContext.h"
#include "unit/MenuFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

using SRuns = std::vector<std::pair<int, char>>;

// The digits and colons along row y, by the x where each begins.
SRuns Runs(int y) {
    // Every glyph picture has a colour of its own, so the colour of one pixel tells which digit it
    // belongs to.
    std::vector<std::pair<SColour, char>> glyphs = {{MenuColour("btn_dvojbodka"), ':'}};
    for (int d = 0; d < 10; ++d)
        glyphs.push_back({MenuColour("btn_" + std::to_string(d)), static_cast<char>('0' + d)});
    SRuns runs;
    char previous = 0;
    for (int x = 0; x < 640; ++x) {
        char glyph = 0;
        for (const auto& [colour, name] : glyphs)
            if (ScreenColour(x, y) == colour) glyph = name;
        // A run begins where the glyph changes. A gap resets previous to 0, so two equal digits
        // with a gap between them count as two, while touching ones would merge.
        if (glyph && glyph != previous) runs.push_back({x, glyph});
        previous = glyph;
    }
    return runs;
}

} // namespace

class ScoreScreen : public testing::Test {
protected:
    void SetUp() override {
        EnsureGlContext();
        folder_ = std::make_unique<CScratchFolder>("score");
        WriteMenuPictures(".");
        g_anims.Load("anims\\anims.ani");
        // Comes after the library is loaded, so that the screen is set up with its pictures
        // available.
        g_scoreScreen.Init();
        g_controls.Clear();
    }
    void TearDown() override { folder_.reset(); }

    std::unique_ptr<CScratchFolder> folder_;
};

TEST_F(ScoreScreen, TimeShowsMinutesAndSecondsWithTwoDigitsEachInFivePlaces) {
    const struct {
        int32_t frames;
        SRuns runs;
    } cases[] = {
        {1500, {{339, '0'}, {351, '1'}, {363, ':'}, {375, '1'}, {387, '5'}}},
        {0, {{339, '0'}, {351, '0'}, {363, ':'}, {375, '0'}, {387, '0'}}},
        {12345, {{339, '1'}, {351, '0'}, {363, ':'}, {375, '1'}, {387, '7'}}}, // 10:17
    };
    for (const auto& c : cases) {
        ClearScreen();
        g_scoreScreen.DrawTime(c.frames, 339, 100);
        EXPECT_EQ(Runs(105), c.runs) << c.frames << " frames";
    }
}

TEST_F(ScoreScreen, NumbersStandOnTheirUnitsDigit) {
    const struct {
        int32_t value;
        int minDigits, x;
        SRuns runs;
        int after;
    } cases[] = {
        {1234, 1, 404, {{368, '1'}, {380, '2'}, {392, '3'}, {404, '4'}}, 452},
        {0, 1, 404, {{404, '0'}}, 416},
        {7, 2, 100, {{100, '0'}, {112, '7'}}, 124},   // a leading zero is one more digit
        {-56, 1, 200, {{188, '5'}, {200, '6'}}, 224}, // no minus sign
    };
    for (const auto& c : cases) {
        ClearScreen();
        EXPECT_EQ(g_scoreScreen.DrawNumber(c.value, c.x, 50, c.minDigits), c.after) << c.value;
        EXPECT_EQ(Runs(55), c.runs) << c.value;
    }
}

TEST_F(ScoreScreen, TheResultsValuesDidNotLineUpInAColumn) {
    ClearScreen();
    g_scoreScreen.Draw(1500, 1234, 56, 789);
    // Digits are 16 high: each value stands 16 below its top line, its last digit at x 404.
    EXPECT_EQ(Runs(367 + 5), (SRuns{{356, '0'}, {368, '1'}, {380, ':'}, {392, '1'}, {404, '5'}}));
    EXPECT_EQ(Runs(294 + 5), (SRuns{{368, '1'}, {380, '2'}, {392, '3'}, {404, '4'}}));
    EXPECT_EQ(Runs(226 + 5), (SRuns{{392, '5'}, {404, '6'}}));
    EXPECT_EQ(Runs(158 + 5), (SRuns{{380, '7'}, {392, '8'}, {404, '9'}}));
    EXPECT_EQ(ScreenColour(180, 423), MenuColour("btn_time_score"));
    EXPECT_EQ(ScreenColour(459, 452), MenuColour("btn_time_score"));
    EXPECT_EQ(ScreenColour(180, 422), (SColour{0, 0, 0}));
    EXPECT_EQ(ScreenColour(187, 293), MenuColour("btn_holes_meters"));
    EXPECT_EQ(ScreenColour(187, 332), MenuColour("btn_holes_meters"));
    EXPECT_EQ(ScreenColour(187, 333), (SColour{0, 0, 0}));
}

TEST_F(ScoreScreen, TheResultsStateShowsTheValuesCountingUp) {
    g_game.InstallStates({GS_RESULTS, GS_RESULTS_FADE_OUT, GS_NEXT_LEVEL});
    g_game.tally.score = 1000;
    ClearScreen();
    g_game.Frame();
    // The first frame shows 0 and the second 500 of the 1000, so the count moves on with each
    // frame drawn.
    EXPECT_EQ(Runs(294 + 5), (SRuns{{404, '0'}}));
    // The two frames are read separately; without clearing, digits of the first could remain
    // beside those of the second.
    ClearScreen();
    g_game.Frame();
    EXPECT_EQ(Runs(294 + 5), (SRuns{{380, '5'}, {392, '0'}, {404, '0'}}));
}

TEST_F(ScoreScreen, PictureScreensFillTheirStatesFromTheLowerLeftCorner) {
    CPictureScreen screen;
    screen.Init("kav2logo"); // 300 x 120
    ClearScreen();
    screen.Draw();
    EXPECT_EQ(ScreenColour(0, 0), MenuColour("kav2logo"));
    // The last pixel inside: 300 x 120 from (0, 0) ends at (299, 119), and the two probes after it
    // lie just outside.
    EXPECT_EQ(ScreenColour(299, 119), MenuColour("kav2logo"));
    EXPECT_EQ(ScreenColour(300, 0), (SColour{0, 0, 0}));
    EXPECT_EQ(ScreenColour(0, 120), (SColour{0, 0, 0}));

    // The game states draw these global screens, so their pictures are set before any of the
    // frames below.
    g_endScreen.Init("EndScreen");
    g_loseScreen.Init("LooseScreen");
    g_allLevelsScreen.Init("AllLevels");
    const struct {
        int32_t state;
        const char* picture;
    } cases[] = {
        {GS_END_SCREEN, "EndScreen"},
        {GS_LOSE_SCREEN, "LooseScreen"},
        {GS_LOSE_FADE_IN, "LooseScreen"}, // on top of the fade, which starts fully black
        {GS_ALL_LEVELS, "AllLevels"},
    };
    for (const auto& c : cases) {
        g_game.InstallStates({c.state, GS_MENU});
        ClearScreen();
        // One frame is enough for the state at the head of the list to draw its picture.
        g_game.Frame();
        EXPECT_EQ(ScreenColour(320, 240), MenuColour(c.picture)) << c.state;
        // The far corner of the 640 x 480 screen: with the middle, it shows that the picture
        // reaches all the way across.
        EXPECT_EQ(ScreenColour(639, 479), MenuColour(c.picture)) << c.state;
    }
}
