// TGA checks, upload and the shared texture registry.
#include "engine/Texture.h"

#include "engine/Pipelines.h"

#include "support/GlContext.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <sys/stat.h>

// Uploading needs a current GL context, so that comes first. The registry is global and is emptied
// before each test, or a picture from an earlier test would be found by name instead of being read
// from its file.
class Texture : public testing::Test {
protected:
    void SetUp() override {
        EnsureGlContext();
        ResetLog();
        g_textures.Clear();
        mkdir("images", 0755);
    }
};

TEST_F(Texture, HeaderChecksRefuseWithTheirTexts) {
    const struct {
        const char* file;
        int width, height, bpp;
        size_t pixelBytes;
        bool loads;
        const char* logLine;
    } cases[] = {
        {"images/big.tga", 1024, 1024, 32, 1024 * 1024 * 4, true, nullptr},
        {"images/grey.tga", 16, 8, 8, 128, true, nullptr},
        {"images/huge.tga", 2048, 2048, 32, 0, false,
         "13 Texture to big 'images/huge.tga' 2048x2048"},
        {"images/wide.tga", 2048, 1024, 32, 0, false,
         "13 Texture to big 'images/wide.tga' 2048x1024"},
        {"images/odd.tga", 640, 480, 24, 640 * 480 * 3, false,
         "13 Bad format of texture 'images/odd.tga' 640x480x24"},
        {"images/bits.tga", 64, 64, 12, 64 * 64 * 2, false,
         "13 Bad format of texture 'images/bits.tga' 64x64x12"},
        {"images/empty.tga", 64, 64, 0, 0, false,
         "13 File 'images/empty.tga' is propably destroyed."},
        {"images/cut.tga", 256, 256, 24, 0, false,
         "13 File 'images/cut.tga' is propably destroyed."},
        {"images/short.tga", 256, 256, 24, 1000, false,
         "13 File 'images/short.tga' is propably destroyed."},
        {"images/rgb16.tga", 32, 32, 16, 32 * 32 * 2, false,
         "10 Unknown file format of texture BPP=16"},
        // Read whole, a depth of 248 bits made one picture cost 31 MB.
        {"images/deep.tga", 1024, 1024, 248, 0, false,
         "13 Bad format of texture 'images/deep.tga' 1024x1024x248"},
    };
    for (const auto& c : cases) {
        WriteFile(c.file, MakeTga(c.width, c.height, c.bpp, c.pixelBytes));
        CTexture texture;
        texture.SetName(c.file);
        EXPECT_EQ(texture.GetGlName() != 0, c.loads) << c.file;
        if (c.logLine) {
            EXPECT_TRUE(LogHas(c.logLine)) << c.logLine;
        }
    }
    CTexture missing;
    missing.SetName("images/absent.tga");
    EXPECT_EQ(missing.GetGlName(), 0u);
    EXPECT_EQ(missing.GetGlName(), 0u);
    EXPECT_EQ(LogCount("10 Cannot load images/absent.tga"), 1)
        << "a failed load is not tried again";
}

TEST_F(Texture, UploadLogsAndSharesByNameInAnyCase) {
    WriteFile("images/Shared.tga", MakeTga(32, 16, 32, 32 * 16 * 4));
    CTexture first, second;
    // The two names differ in letter case only, and both use backslashes, while the file was
    // written with a forward slash.
    first.SetName("images\\Shared.tga");
    second.SetName("IMAGES\\shared.TGA");
    const uint32_t name = first.GetGlName();
    ASSERT_NE(name, 0u);
    // The log shows the name as the first texture was given it, not a folded or converted form.
    const std::string sent = "16 Texture(" + std::to_string(name) +
                             ") 'images\\Shared.tga' 32x16x32 id=" + std::to_string(name);
    EXPECT_TRUE(LogHas(sent)) << sent;
    WriteFile("images/Shared.tga", "gone"); // the second must not read the file again
    EXPECT_EQ(second.GetGlName(), name);
    // The second texture never read the file, so its size must come from the shared entry.
    EXPECT_EQ(second.Width(), 32);
    EXPECT_EQ(second.Height(), 16);
    EXPECT_TRUE(LogHas(" 8 ignoring IMAGES\\shared.TGA"));
}

// The data folder's pictures are compressed with gzip; a plain TGA reads the same.
class TexturePixels : public Texture, public testing::WithParamInterface<bool> {};

// Runs twice, with a plain and with a compressed file of the same bytes, and both have to draw the
// same picture.
TEST_P(TexturePixels, UploadedPixelsShowOnAQuad) {
    // A 2 x 2 blue-green-red-alpha picture, bottom row first.
    std::vector<uint8_t> tga = MakeTga(2, 2, 32, 0);
    // Each pixel is blue, green, red, alpha, so the four are red, green, blue and white. Red and
    // green form the bottom row. Mixed-up channels would swap red and blue, and a flipped picture
    // would swap the rows.
    const uint8_t pixels[] = {0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255, 255, 255, 255, 255};
    tga.insert(tga.end(), pixels, pixels + sizeof pixels);
    if (GetParam())
        WriteGzipFile("images/quad.tga", tga);
    else
        WriteFile("images/quad.tga", tga);
    CTexture texture;
    texture.SetName("images/quad.tga");
    ClearScreen();
    glBindTexture(GL_TEXTURE_2D, texture.GetGlName());
    glEnable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    // Texture corner (0, 0) goes to the lower left of a 64 by 64 square, so each pixel of the
    // picture covers a quarter of 32 by 32.
    glTexCoord2f(0, 0);
    glVertex2i(0, 0);
    glTexCoord2f(1, 0);
    glVertex2i(64, 0);
    glTexCoord2f(1, 1);
    glVertex2i(64, 64);
    glTexCoord2f(0, 1);
    glVertex2i(0, 64);
    glEnd();
    // The sample points lie 8 pixels in from the corners, inside the four quarters and away from
    // the lines where they meet.
    const SPixel lowerLeft = PixelAt(8, 8), lowerRight = PixelAt(56, 8), upperLeft = PixelAt(8, 56),
                 upperRight = PixelAt(56, 56);
    EXPECT_EQ(lowerLeft.r, 255);
    EXPECT_EQ(lowerLeft.g, 0);
    EXPECT_EQ(lowerRight.g, 255);
    EXPECT_EQ(lowerRight.r, 0);
    EXPECT_EQ(upperLeft.b, 255);
    EXPECT_EQ(upperLeft.r, 0);
    EXPECT_EQ(upperRight.r, 255);
    EXPECT_EQ(upperRight.b, 255);
}

// Bool supplies false for the plain file and true for the gzip one.
INSTANTIATE_TEST_SUITE_P(PlainAndGzip, TexturePixels, testing::Bool());

TEST_F(Texture, ACutCompressedPictureIsDestroyed) {
    std::vector<uint8_t> tga = MakeTga(64, 64, 32, 0);
    uint32_t noise = 12345; // pixels that do not pack to nothing
    for (int i = 0; i < 64 * 64 * 4; ++i)
        tga.push_back(static_cast<uint8_t>((noise *= 1103515245u) >> 24));
    // The whole file is compressed first and its packed bytes are then cut in half, so the
    // compressed stream itself breaks off in the middle.
    WriteGzipFile("images/whole.tga", tga);
    std::string packed = ReadFile("images/whole.tga");
    WriteFile("images/cut.tga", packed.substr(0, packed.size() / 2));
    CTexture whole, cut;
    whole.SetName("images/whole.tga");
    cut.SetName("images/cut.tga");
    // The uncut picture must load, which shows that the other one fails because of the cut and not
    // because of its contents.
    EXPECT_NE(whole.GetGlName(), 0u);
    EXPECT_EQ(cut.GetGlName(), 0u);
    EXPECT_TRUE(LogHas("13 File 'images/cut.tga' is propably destroyed."));
}

// 2,208 pictures of 4 KB that each unpacked to 1024 x 1024 x 32 took a
// gigabyte in the menu: past its bound the texture memory takes no picture,
// which is then drawn as a plain quad.
TEST_F(Texture, APictureBeyondTheTextureMemoryIsRefusedAndDrawnPlain) {
    const size_t full = 1024 * 1024 * 4;
    WriteGzipFile("images/full.tga", MakeTga(1024, 1024, 32, full, 0));
    WriteFile("images/small.tga", MakeTga(4, 4, 32, 4 * 4 * 4, 0));
    const size_t held = g_textures.SentBytes();
    // Pictures of other loads hold all but 4 MB less one byte.
    const size_t others = CTextureManagement::kMaxSentBytes - held - full + 1;
    g_textures.CountSent(others);
    CTexture refused, small;
    refused.SetName("images/full.tga");
    small.SetName("images/small.tga");
    EXPECT_EQ(refused.GetGlName(), 0u);
    EXPECT_EQ(LogCount("14 Texture memory full 'images/full.tga' 1024x1024x32"), 1);
    EXPECT_NE(small.GetGlName(), 0u) << "a smaller picture still fits";
    EXPECT_EQ(g_textures.SentBytes(), held + others + 4 * 4 * 4);

    ClearScreen();
    glBindTexture(GL_TEXTURE_2D, refused.GetGlName());
    glEnable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    glRecti(0, 0, 64, 64);
    const SPixel plain = PixelAt(32, 32);
    EXPECT_EQ(plain.r + plain.g + plain.b, 3 * 255) << "white, not the picture's black";

    small.Unload();
    g_textures.CountFreed(others);
    CTexture later;
    later.SetName("images/full.tga");
    EXPECT_NE(later.GetGlName(), 0u) << "memory given back is room again";
    EXPECT_EQ(g_textures.SentBytes(), held + full);
    later.Release();
    EXPECT_EQ(g_textures.SentBytes(), held);
}

TEST_F(Texture, RegistryHolds4095Entries) {
    CTexture texture;
    // Names t0 to t4094 fill the registry; the next Add is refused with a log line and leaves no
    // entry behind.
    for (int i = 0; i < 4095; ++i)
        ASSERT_TRUE(g_textures.Add(CStr(("t" + std::to_string(i)).c_str()), texture, 1));
    EXPECT_FALSE(g_textures.Add(CStr("one-too-many"), texture, 1));
    EXPECT_TRUE(LogHas("22 CTextureManagement::Add 'out of range'"));
    // The last entry is found under a capital T, so lookups ignore letter case here too.
    EXPECT_NE(g_textures.Find(CStr("T4094")), nullptr);
    EXPECT_EQ(g_textures.Find(CStr("one-too-many")), nullptr);
    // Empties the registry again, so that the made-up entries do not outlive the test.
    g_textures.Clear();
}

TEST_F(Texture, PipelineWarmUpLeavesBlendingAndTexturingAsItFoundThem) {
    // All four combinations are tried, because a warm-up that simply switched both states on or
    // off at the end would pass in one of them.
    for (const bool blending : {false, true}) {
        for (const bool texturing : {false, true}) {
            blending ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
            texturing ? glEnable(GL_TEXTURE_2D) : glDisable(GL_TEXTURE_2D);
            WarmUpPipelines();
            EXPECT_EQ(glIsEnabled(GL_BLEND), blending ? GL_TRUE : GL_FALSE);
            EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D), texturing ? GL_TRUE : GL_FALSE);
            GLfloat colour[4] = {};
            glGetFloatv(GL_CURRENT_COLOR, colour);
            // White with full alpha is four times 1, so the sum is 4.
            EXPECT_EQ(colour[0] + colour[1] + colour[2] + colour[3], 4.0f) << "white";
            // Starts at -1 so that a query that wrote nothing could not pass for 0. GL itself sets
            // the binding back to 0 when the bound texture is deleted.
            GLint bound = -1;
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
            EXPECT_EQ(bound, 0) << "its texture is gone";
        }
    }
    glEnable(GL_TEXTURE_2D);
}

TEST_F(Texture, APictureReadAheadIsTakenOnceAndAFaultyOneIsToldOnlyWhenRead) {
    WriteFile("images/ahead.tga", MakeTga(4, 4, 32, 4 * 4 * 4));
    // Too wide by its header alone, so no pixels are needed.
    WriteFile("images/huge.tga", MakeTga(4096, 4, 32, 0));
    WriteFile("images/dropped.tga", MakeTga(4, 4, 32, 4 * 4 * 4));
    // The number of lines is kept to show that the four calls below stay silent, including those
    // for the oversized and the absent picture.
    const size_t logged = LogLines().size();
    ReadTgaAhead("images/ahead.tga");
    ReadTgaAhead("images/huge.tga");
    ReadTgaAhead("images/absent.tga");
    ReadTgaAhead("images/dropped.tga");
    EXPECT_EQ(LogLines().size(), logged) << "reading ahead tells nothing";

    // With the file spoilt, the first read can succeed only from the data held in memory.
    WriteFile("images/ahead.tga", "gone"); // taken from what was read ahead
    CTexture ahead;
    EXPECT_TRUE(ahead.ReadTga("images/ahead.tga"));
    EXPECT_EQ(ahead.Width(), 4);
    // The first read used up the stored picture, so this one goes to the spoilt file. Its four
    // bytes are too short for a TGA header, and the size is reported as 0x0x0.
    EXPECT_FALSE(ahead.ReadTga("images/ahead.tga")) << "taken once; the file is read again";
    EXPECT_EQ(LogCount("13 Bad format of texture 'images/ahead.tga' 0x0x0"), 1);

    CTexture huge, absent;
    // The fault met while reading ahead is reported now, with the same text as for a direct read.
    EXPECT_FALSE(huge.ReadTga("images/huge.tga"));
    EXPECT_EQ(LogCount("13 Texture to big 'images/huge.tga' 4096x4"), 1);
    EXPECT_FALSE(absent.ReadTga("images/absent.tga"));
    EXPECT_EQ(LogCount("10 Cannot load images/absent.tga"), 1);

    // After the drop, the good copy of this picture is gone from memory. The read therefore meets
    // the spoilt file and fails.
    DropTgasReadAhead();
    WriteFile("images/dropped.tga", "gone");
    CTexture dropped;
    EXPECT_FALSE(dropped.ReadTga("images/dropped.tga")) << "what was dropped is read anew";
}
