// The bitmap font, measured on real pixels.
#include "engine/Font.h"

#include "support/GlContext.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

namespace {

// The lit columns and rows of the back buffer.
struct SExtent {
    // The box starts inside out, so the first lit pixel replaces all four bounds through min and
    // max. When nothing is lit, right stays at -1, and the empty-text test relies on that.
    int left = 640, right = -1, bottom = 480, top = -1;
};

SExtent LitExtent() {
    const std::vector<uint8_t> rgb = ReadBackBuffer();
    SExtent e;
    // Three bytes make a pixel and only the red one is tested, so text must be printed with red to
    // be seen here.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (rgb[(static_cast<size_t>(y) * 640 + x) * 3] > 128) {
                e.left = std::min(e.left, x);
                e.right = std::max(e.right, x);
                e.bottom = std::min(e.bottom, y);
                e.top = std::max(e.top, y);
            }
    return e;
}

// Counting the lit pixels of one row reveals gaps that the outer bounds alone would hide.
int LitColumnsInRow(int y) {
    const std::vector<uint8_t> rgb = ReadBackBuffer();
    int lit = 0;
    for (int x = 0; x < 640; ++x) lit += rgb[(static_cast<size_t>(y) * 640 + x) * 3] > 128;
    return lit;
}

} // namespace

class Font : public testing::Test {
protected:
    void SetUp() override {
        EnsureGlContext();
        // A glyph sheet that is white everywhere: every glyph draws a full 16 x 16 quad.
        WriteFile("font.tga", MakeTga(256, 256, 32, 256 * 256 * 4, 0xFF));
        g_font.Build();
        ClearScreen();
    }
};

TEST_F(Font, GlyphsAre16UnitsWideAndAdvanceBy9) {
    g_font.Print(100, 50, 1, 1, 1, 1, CStr("AB"));
    const SExtent e = LitExtent();
    EXPECT_EQ(e.left, 100);
    // The pen moves 9 from 100 to 109, and 16 columns from there end at pixel 124.
    EXPECT_EQ(e.right, 124); // the second quad covers 109 .. 125
    EXPECT_EQ(e.bottom, 50);
    EXPECT_EQ(e.top, 65);
    EXPECT_EQ(LitColumnsInRow(55), 25);
}

TEST_F(Font, HighCodesDrawNothingAndDoNotMoveThePen) {
    // The literal is split because B is a hex digit and would otherwise become part of the \xC8
    // escape.
    g_font.Print(100, 50, 1, 1, 1, 1,
                 CStr("A\xC8"
                      "B"));
    const SExtent e = LitExtent();
    EXPECT_EQ(e.left, 100);
    EXPECT_EQ(e.right, 124);
}

TEST_F(Font, EmptyTextDrawsNothingAndKeepsTheMatrices) {
    GLdouble before[16], after[16];
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // A translation other than identity makes a matrix that Print resets or leaves changed show up
    // in the comparison.
    glTranslated(3, 4, 0);
    glGetDoublev(GL_MODELVIEW_MATRIX, before);
    g_font.Print(10, 10, 1, 1, 1, 1, CStr(""));
    glGetDoublev(GL_MODELVIEW_MATRIX, after);
    EXPECT_EQ(LitExtent().right, -1);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(before[i], after[i]);
    glLoadIdentity();
}

TEST_F(Font, PrintfFormatsTheText) {
    g_font.Printf(0, 0, 1, 1, 1, 1, "%d%s", 42, "x");
    EXPECT_EQ(LitExtent().right, 2 * 9 + 15); // three glyphs
}
