// The heads-up display: counts, score digits, the time bar and toolbox marks.
#include "world/World.h"

#include "core/Anim.h"

#include "support/DataFixtures.h"
#include "support/GlContext.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <sys/stat.h>

#include <memory>

namespace {

// Every picture is one flat colour: red tells the digits apart, green the rest.
class Hud : public testing::Test {
protected:
    void SetUp() override {
        EnsureGlContext();
        folder_ = std::make_unique<CScratchFolder>("hud");
        mkdir("anims", 0755);
        mkdir("images", 0755);
        std::vector<SAnimFixture> anims;
        auto add = [&anims](const std::string& name, uint8_t red, uint8_t green, int w, int h) {
            WriteFile("images/" + name + ".tga", Flat(red, green));
            SAnimFixture anim{name, 1, true, w, h};
            anim.image = name + ".tga";
            anims.push_back(anim);
        };
        for (int i = 0; i < 10; ++i) {
            add("Num" + std::to_string(i), static_cast<uint8_t>(100 + 10 * i), 0, 16, 16);
            add("PointNum" + std::to_string(i), static_cast<uint8_t>(200 + 5 * i), 0, 24, 24);
        }
        add("IconBomb", 0, 60, 32, 32);
        add("IconPickaxe", 0, 70, 32, 32);
        add("IconHammerSmall", 0, 80, 32, 32);
        add("IconBackGr", 0, 0, 32, 32);
        add("IconSmallToolBox", 0, 250, 16, 16);
        add("key_f4", 0, 120, 20, 10);
        for (int i = 0; i < 5; ++i)
            add(std::string("IconLetter") + "EXTRA"[i], 0, static_cast<uint8_t>(140 + i), 32, 32);
        add("TimeTotal", 0, 30, 160, 16);
        add("TimeProgress", 0, 200, 160, 16);
        WriteFile("anims/anims.ani", MakeAnimLibrary(anims));
        g_anims.Load("anims\\anims.ani");
        g_world.InitEffects();
        g_world.pimbo = CPimbo{};
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_BLEND);
        ClearScreen();
    }
    void TearDown() override { folder_.reset(); }

    static std::vector<uint8_t> Flat(uint8_t red, uint8_t green) {
        std::vector<uint8_t> tga = MakeTga(2, 2, 32, 0);
        // The bytes are blue, green, red and alpha. Full alpha keeps the colours exact even though
        // blending is on.
        for (int p = 0; p < 4; ++p) tga.insert(tga.end(), {0, green, red, 255});
        return tga;
    }

    std::unique_ptr<CScratchFolder> folder_;
};

} // namespace

TEST_F(Hud, TwelveBombsShowTheDigitZeroAndKeptItemsCarryTheToolbox) {
    CPimbo& p = g_world.pimbo;
    p.hasHammerSmall = 0; // the mattock alone, then the bombs
    p.bombs = 12;
    p.keepFlags[KEEP_DIG_TOOL] = 1;
    ShowAndDraw([](CPicture& shown) {
        g_world.hud.ShowInventory(shown, g_world.pimbo, g_world.digitFont);
    });
    EXPECT_EQ(PixelAt(8 + 4, 440 + 4).g, 70) << "the pickaxe first, at (8, 440)";
    EXPECT_EQ(PixelAt(8 + 16 + 8, 440 + 16 + 8).g, 250) << "kept: the toolbox at its top right";
    EXPECT_EQ(PixelAt(40 + 4, 440 + 8).g, 60) << "the bomb next";
    EXPECT_EQ(PixelAt(72 - 16 + 8, 440 + 8).r, 100) << "12 shows as the digit 0";
    EXPECT_EQ(PixelAt(72 - 32 + 10, 456 + 5).g, 120) << "its key label";
    EXPECT_NE(PixelAt(40 + 16 + 8, 440 + 16 + 8).g, 250) << "bombs are not kept";

    ClearScreen();
    p.bombs = 1;
    ShowAndDraw([](CPicture& shown) {
        g_world.hud.ShowInventory(shown, g_world.pimbo, g_world.digitFont);
    });
    EXPECT_EQ(PixelAt(72 - 16 + 8, 440 + 8).g, 60) << "a single bomb shows no count";
}

// Under the play field the word EXTRA waits to be completed: the T Pimbo
// holds is lit, the four letters he lacks are dim.
TEST_F(Hud, TheLettersPimboLacksShowDimUnderTheField) {
    g_world.pimbo.letters[2] = 1;
    ShowAndDraw([](CPicture& shown) { g_world.hud.ShowLetterGoal(shown, g_world.pimbo, nullptr); });
    for (int i = 0; i < 5; ++i) {
        const int green = PixelAt(8 + 34 * i + 8, 18 + 8).g;
        if (i == 2)
            EXPECT_EQ(green, 142) << "the T, held";
        else
            EXPECT_LT(green, 60) << "letter "
                                 << "EXTRA"[i] << ", missing";
        EXPECT_GT(green, 0) << "letter "
                            << "EXTRA"[i] << " is shown";
    }
}

TEST_F(Hud, TheScoreShowsItsDigitsAndNothingForZero) {
    ShowAndDraw([](CPicture& shown) { g_world.scoreDisplay.Show(shown, 0); });
    EXPECT_EQ(PixelAt(352, 460).r, 0);
    ShowAndDraw([](CPicture& shown) { g_world.scoreDisplay.Show(shown, 105); });
    const int y = 480 - 24 - 8 + 12;
    EXPECT_EQ(PixelAt(340 + 4, y).r, 205);
    EXPECT_EQ(PixelAt(358 + 14, y).r, 200) << "each digit three quarters of its width on";
    EXPECT_EQ(PixelAt(376 + 20, y).r, 225);
}

TEST_F(Hud, TheTimeBarShrinksAndStopsAtZero) {
    CTimeBar& bar = g_world.timeBar;
    bar.timeLeft = bar.timeTotal / 2;
    ShowAndDraw([&](CPicture& shown) { bar.ShowAndCount(shown); });
    EXPECT_EQ(PixelAt(450 + 70, 464).g, 200);
    EXPECT_EQ(PixelAt(450 + 90, 464).g, 30) << "past half the bar: only the frame";
    EXPECT_EQ(bar.timeLeft, bar.timeTotal / 2 - 1);
    bar.timeLeft = 0;
    ClearScreen();
    ShowAndDraw([&](CPicture& shown) { bar.ShowAndCount(shown); });
    EXPECT_EQ(PixelAt(451, 464).g, 30);
    EXPECT_EQ(bar.timeLeft, 0);
}
