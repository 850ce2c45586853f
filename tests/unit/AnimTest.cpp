// The animation library: loading, look-ups, stepping and drawing.
#include "core/Anim.h"
#include "engine/AnimDraw.h"
#include "engine/Texture.h"

#include "core/AnimFile.h"

#include "support/DataFixtures.h"
#include "support/GlContext.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <sys/stat.h>

#include <new>

namespace {

// Paths are relative, so a test declares its CScratchFolder before calling this. The result of
// mkdir is ignored on purpose: a second call in the same test finds the folder there already and
// just writes the library file again.
void WriteLibrary(const std::vector<SAnimFixture>& anims) {
    mkdir("anims", 0755);
    WriteFile("anims/anims.ani", MakeAnimLibrary(anims));
}

std::vector<int> Shown(CAnim& anim, const std::vector<int>& frameArguments) {
    std::vector<int> shown;
    for (int argument : frameArguments) {
        int before = argument >= 0 ? argument : anim.current;
        if (before >= anim.frameCount) before = anim.loop ? 0 : anim.frameCount - 1;
        shown.push_back(before);
        DrawAnim(anim, 0, 0, false, false, argument);
    }
    return shown;
}

} // namespace

// Drawing and reading pixels back need a current GL context, so each test starts by making sure of
// one.
class Anim : public testing::Test {
protected:
    void SetUp() override { EnsureGlContext(); }
};

TEST_F(Anim, LoadsRecordsAndFindsThemInAnyCaseByTheirLastPart) {
    CScratchFolder folder("anims");
    WriteLibrary({{"Pimbo_walk", 8}, {"anims\\pimbo\\Pimbo_Fall", 4, false}, {"Heart", 1}});
    ASSERT_TRUE(g_anims.Load("anims\\anims.ani"));
    ASSERT_EQ(g_anims.Count(), 3);
    EXPECT_TRUE(LogHas("10 loaded anims\\anims.ani"));
    CAnim* fall = FindAnim("PIMBO_fall");
    ASSERT_NE(fall, nullptr);
    EXPECT_STREQ(fall->name.c_str(), "Pimbo_Fall");
    EXPECT_EQ(fall->frameCount, 4);
    EXPECT_FALSE(fall->loop);
    EXPECT_STREQ(fall->frames[0].image.c_str(), "images\\white.tga");
    EXPECT_EQ(FindAnim("pimbo_walk")->frameCount, 8);

    EXPECT_EQ(FindAnim("NoSuchAnim"), g_anims.At(0))
        << "an unknown name answers the first animation";
    EXPECT_TRUE(LogHas("25 FindAnim::not found: NoSuchAnim"));
}

TEST_F(Anim, MissingLibraryLeavesItAsItWas) {
    CScratchFolder folder("noanims");
    EXPECT_FALSE(g_anims.Load("anims\\anims.ani"));
    EXPECT_TRUE(LogHas("10 Cannon load anims\\anims.ani"));
    // Null is the answer only because the library holds nothing. With one animation loaded, the
    // same look-up would fall back on that one.
    EXPECT_EQ(FindAnim("Anything"), nullptr);
}

TEST_F(Anim, DamagedCountsNeverReadPastTheFile) {
    CScratchFolder folder("badanims");
    // The first four bytes are the record count, lowest byte first, so FF FF FF 7F reads as
    // 2147483647 while only one record follows.
    std::vector<uint8_t> bytes = MakeAnimLibrary({{"One", 2}});
    bytes[0] = 0xFF; // a count of about two thousand million
    bytes[1] = bytes[2] = 0xFF;
    bytes[3] = 0x7F;
    mkdir("anims", 0755);
    WriteFile("anims/anims.ani", bytes);
    // A count that is too high does not fail the load: what could be read is kept, so at most the
    // one real record may be counted.
    ASSERT_TRUE(g_anims.Load("anims\\anims.ani"));
    EXPECT_LE(g_anims.Count(), 1);
    bytes = MakeAnimLibrary({{"One", 2}});
    bytes[0] = bytes[1] = bytes[2] = bytes[3] = 0xFF; // -1
    WriteFile("anims/anims.ani", bytes);
    // A negative count is refused outright, and the library is left empty rather than holding what
    // the load before it read.
    EXPECT_FALSE(g_anims.Load("anims\\anims.ani"));
    EXPECT_EQ(g_anims.Count(), 0);
}

TEST_F(Anim, AnEmptyLibraryIsNotLoadedAndOneBeyondItsLimitsIsCut) {
    CScratchFolder folder("limits");
    mkdir("anims", 0755);
    WriteFile("anims/anims.ani", std::vector<uint8_t>{});
    EXPECT_FALSE(g_anims.Load("anims\\anims.ani"))
        << "an empty library leaves every sprite invisible";
    EXPECT_TRUE(LogHas("10 Cannon load anims\\anims.ani"));

    // The middle record is one frame over the limit. The record after it is well formed but is
    // dropped too, which is why 1 of 3 is reported.
    WriteLibrary({{"One", 2}, {"Long", kMaxAnimFrames + 1}, {"After", 2}});
    ASSERT_TRUE(g_anims.Load("anims\\anims.ani"));
    EXPECT_EQ(g_anims.Count(), 1) << "reading stops at a frame count beyond the limit";
    EXPECT_TRUE(LogHas(" 3 CAnimMgr::Load anims\\anims.ani holds 1 of 3 animations"));

    // One record more than the whole library's frame limit can hold when each has the most frames
    // allowed, so exactly the last one must be cut.
    std::vector<SAnimFixture> many(kMaxLibraryFrames / kMaxAnimFrames + 1,
                                   {"Full", kMaxAnimFrames});
    WriteLibrary(many);
    ASSERT_TRUE(g_anims.Load("anims\\anims.ani"));
    EXPECT_EQ(g_anims.Count(), kMaxLibraryFrames / kMaxAnimFrames);
}

TEST_F(Anim, StepsWithLoopWithoutLoopBackwardAndOnRequest) {
    CScratchFolder folder("steps");
    WriteLibrary({{"A", 4}});
    ASSERT_TRUE(g_anims.Load("anims\\anims.ani"));
    CAnim& anim = *FindAnim("A");

    anim.current = 0;
    anim.loop = true;
    EXPECT_EQ(Shown(anim, {-1, -1, -1, -1, -1}), (std::vector<int>{0, 1, 2, 3, 0}));
    anim.current = 0;
    anim.loop = false;
    EXPECT_EQ(Shown(anim, {-1, -1, -1, -1, -1}), (std::vector<int>{0, 1, 2, 3, 3}));

    anim.loop = true;
    anim.reverse = true;
    anim.current = 0;
    anim.Step();
    EXPECT_EQ(anim.current, 3);
    anim.reverse = false;

    EXPECT_EQ(DrawAnim(anim, 0, 0, false, false, 2), 3)
        << "an explicit frame shows it and steps on";
    anim.current = 1;
    EXPECT_EQ(Shown(anim, {-2, -2}), (std::vector<int>{1, 1}));
    EXPECT_EQ(anim.current, 1);

    anim.current = 9; // set beyond the end by a user
    EXPECT_EQ(Shown(anim, {-2}), (std::vector<int>{0}));
    anim.loop = false;
    anim.current = 9;
    EXPECT_EQ(Shown(anim, {-2}), (std::vector<int>{3}));
}

TEST_F(Anim, CentreInUsesIntegerHalves) {
    CAnim anim;
    const struct {
        // The offset is (area - width) / 2 in integers: (32 - 20) / 2 = 6 and (32 - 64) / 2 = -16.
        // For 33 it is -1 / 2, which C++ rounds toward zero, so a picture one pixel too wide is
        // not moved.
        int width, area, offset;
    } cases[] = {{20, 32, 6}, {33, 32, 0}, {32, 32, 0}, {64, 32, -16}};
    for (const auto& c : cases) {
        anim.width = c.width;
        anim.CentreIn(c.area);
        EXPECT_EQ(anim.xOffset, c.offset) << c.width;
    }
    anim.height = 10;
    // The second argument centres the height in the same way: (32 - 10) / 2 = 11.
    anim.CentreIn(32, 32);
    EXPECT_EQ(anim.yOffset, 11);
}

TEST_F(Anim, DrawsTheQuadAtItsPlaceAndMirrorsIt) {
    CScratchFolder folder("draw");
    mkdir("images", 0755);
    // Left half red, right half blue; bottom-to-top rows of a 2 x 1 picture.
    std::vector<uint8_t> tga = MakeTga(2, 1, 32, 0);
    tga.insert(tga.end(), {0, 0, 255, 255, 255, 0, 0, 255});
    WriteFile("images/halves.tga", tga);
    SAnimFixture fixture{"Halves", 1};
    fixture.width = 64;
    fixture.height = 32;
    fixture.image = "halves.tga";
    WriteLibrary({fixture});
    ASSERT_TRUE(g_anims.Load("anims\\anims.ani"));
    CAnim& anim = *FindAnim("Halves");
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_BLEND);

    ClearScreen();
    DrawAnim(anim, 100, 200, false, false, 0);
    EXPECT_EQ(PixelAt(104, 210).r, 255);
    EXPECT_EQ(PixelAt(160, 210).b, 255);
    EXPECT_EQ(PixelAt(99, 210).r + PixelAt(164, 210).b + PixelAt(120, 232).r, 0)
        << "nothing outside the quad";

    ClearScreen();
    DrawAnim(anim, 100, 200, true, false, 0);
    EXPECT_EQ(PixelAt(104, 210).b, 255) << "mirrored: blue on the left";
    EXPECT_EQ(PixelAt(160, 210).r, 255);

    ClearScreen();
    anim.xOffset = 10;
    DrawAnim(anim, 100, 200, false, false, 0);
    EXPECT_EQ(PixelAt(105, 210).r, 0);
    EXPECT_EQ(PixelAt(112, 210).r, 255);
}

// The tests make the library's manager anew between them; its pictures
// were told apart by a count each manager began again, so a new library
// could be drawn with the textures of an old one.
TEST_F(Anim, ALibraryMadeAnewWasDrawnWithTheOldLibrarysPictures) {
    mkdir("images", 0755);
    const struct {
        const char* file;
        uint8_t blue, green, red;
    } pictures[] = {{"images/red.tga", 0, 0, 255}, {"images/green.tga", 0, 255, 0}};
    for (const auto& picture : pictures) {
        std::vector<uint8_t> tga = MakeTga(1, 1, 32, 0);
        tga.insert(tga.end(), {picture.blue, picture.green, picture.red, 255});
        WriteFile(picture.file, tga);
        SAnimFixture fixture{"Sign", 1};
        fixture.image = picture.file + std::string("images/").size();
        g_anims.~CAnimMgr();
        new (&g_anims) CAnimMgr();
        WriteLibrary({fixture});
        ASSERT_TRUE(g_anims.Load("anims\\anims.ani"));
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        ClearScreen();
        DrawAnim(*FindAnim("Sign"), 100, 100, false, false, 0);
        EXPECT_EQ(PixelAt(110, 110).g, picture.green) << picture.file;
        EXPECT_EQ(PixelAt(110, 110).r, picture.red) << picture.file;
    }
}

TEST_F(Anim, UnloadedFolderLoadsAgainWhenDrawnAndItsSharersNeverKeepADeletedName) {
    CScratchFolder folder("unload");
    mkdir("images", 0755);
    mkdir("images/menu", 0755);
    mkdir("images/world", 0755);
    std::vector<uint8_t> red = MakeTga(1, 1, 32, 0);
    red.insert(red.end(), {0, 0, 255, 255});
    WriteFile("images/menu/logo.tga", red);
    WriteFile("images/world/bush.tga", red);
    SAnimFixture logo{"Logo", 1}, sharer{"LogoAgain", 1}, bush{"Bush", 1};
    logo.image = sharer.image = "MENU\\logo.tga";
    bush.image = "world\\bush.tga";
    WriteLibrary({logo, sharer, bush});
    ASSERT_TRUE(g_anims.Load("anims\\anims.ani"));
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    for (const char* name : {"Logo", "LogoAgain", "Bush"})
        DrawAnim(*FindAnim(name), 0, 0, false, false, 0);
    const uint32_t bushName = AnimTexture(*FindAnim("Bush"), 0).GlName();

    EXPECT_EQ(UnloadAnimTextures("images\\menu\\"), 2);
    EXPECT_EQ(AnimTexture(*FindAnim("LogoAgain"), 0).GlName(), 0u);
    EXPECT_EQ(g_textures.Find("images\\menu\\logo.tga"), nullptr);
    EXPECT_EQ(AnimTexture(*FindAnim("Bush"), 0).GlName(), bushName) << "other folders stay";

    for (const char* name : {"LogoAgain", "Logo"}) {
        ClearScreen();
        DrawAnim(*FindAnim(name), 100, 100, false, false, 0);
        EXPECT_EQ(PixelAt(110, 110).r, 255) << name << " shows its picture again";
    }
    EXPECT_EQ(AnimTexture(*FindAnim("Logo"), 0).GlName(),
              AnimTexture(*FindAnim("LogoAgain"), 0).GlName())
        << "loaded again once and shared again";
}

// A picture mostly clear is drawn under a scissor around its visible texels:
// every pixel it shows must still come out, mirrored, moved or scaled.
TEST_F(Anim, APictureMostlyClearStillShowsAllItsVisibleTexels) {
    CScratchFolder folder("scissor");
    mkdir("images", 0755);
    // 128 x 128, clear but for a red block of texels 40..47 across, 90..97 up.
    std::vector<uint8_t> tga = MakeTga(128, 128, 32, 0);
    for (int row = 0; row < 128; ++row)
        for (int column = 0; column < 128; ++column) {
            const bool red = column >= 40 && column < 48 && row >= 90 && row < 98;
            tga.insert(tga.end(), {0, 0, static_cast<uint8_t>(red ? 255 : 0),
                                   static_cast<uint8_t>(red ? 255 : 0)});
        }
    WriteFile("images/block.tga", tga);
    SAnimFixture fixture{"Block", 1};
    fixture.image = "block.tga";
    const struct {
        int size;
        bool flipX;
        float shiftX;
    } cases[] = {
        {128, false, 0}, {128, true, 0}, {128, false, 50.5f}, {256, false, 0}, {256, true, 30}};
    for (const auto& c : cases) {
        fixture.width = fixture.height = c.size;
        WriteLibrary({fixture});
        ASSERT_TRUE(g_anims.Load("anims\\anims.ani"));
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(c.shiftX, 0, 0);
        glEnable(GL_BLEND);
        ClearScreen();
        DrawAnim(*FindAnim("Block"), 100, 50, c.flipX, false, 0);
        glLoadIdentity();
        EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
        // Next to the block's corners, a texel in: filtering leaves them red.
        const double scale = c.size / 128.0;
        for (const int column : {41, 46})
            for (const int row : {91, 96}) {
                const int shown = c.flipX ? 127 - column : column;
                const int x = static_cast<int>(100 + c.shiftX + (shown + 0.5) * scale);
                const int y = static_cast<int>(50 + (row + 0.5) * scale);
                EXPECT_EQ(PixelAt(x, y).r, 255) << c.size << (c.flipX ? " mirrored" : "") << " +"
                                                << c.shiftX << " texel " << column << "," << row;
            }
    }
}
