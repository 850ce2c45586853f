// The bitmap font.
#include "engine/Font.h"

#include "core/DataFiles.h"

#include <GL/gl.h>

#include <cstdarg>
#include <cstdio>

// Draws text through one display list per character code, each a textured quad followed by a move
// to the right, so calling the lists in turn lays out a line. Build must run before any printing,
// Destroy frees the lists, and all the print methods end in PrintScaled.
CFont g_font;

namespace {
// Only the upper part of each 1/16-high cell is drawn: the rest is the gap between rows.
constexpr float kGlyphHeight = 0.0588237f;
constexpr float kCell = 0.0625f;
} // namespace

void CFont::Build() {
    texture_.SetName(datafiles::kFont);
    listBase_ = glGenLists(256);
    glBindTexture(GL_TEXTURE_2D, texture_.GetGlName());
    glEnable(GL_TEXTURE_2D);
    for (int c = 0; c < 256; ++c) {
        const float cx = static_cast<float>(c % 16) / 16.0f;
        // Row 0 lies at the high end of t, hence the 1 - cy below: code 65 is column 1, row 4, so
        // cx is 0.0625, cy is 0.25 and the glyph's top edge is at t = 0.75.
        const float cy = static_cast<float>(c / 16) / 16.0f;
        glNewList(listBase_ + c, GL_COMPILE);
        glBegin(GL_QUADS);
        glTexCoord2f(cx, 1 - cy - kGlyphHeight);
        glVertex2i(0, 0);
        glTexCoord2f(cx + kCell, 1 - cy - kGlyphHeight);
        glVertex2i(16, 0);
        glTexCoord2f(cx + kCell, 1 - cy);
        glVertex2i(16, 16);
        glTexCoord2f(cx, 1 - cy);
        glVertex2i(0, 16);
        glEnd();
        // The move outlasts the list in the modelview matrix, so the next glyph starts 9 units
        // further on, or 27 at scale 3.
        glTranslated(9, 0, 0);
        glEndList();
    }
}

void CFont::PrintBytes(int x, int y, float r, float g, float b, float a, const char* text) {
    PrintScaled(x, y, 1, r, g, b, a, text);
}

void CFont::PrintScaled(int x, int y, int scale, float r, float g, float b, float a,
                        const char* text) {
    glBindTexture(GL_TEXTURE_2D, texture_.GetGlName());
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(r, g, b, a);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, 640, 0, 480, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslated(x, y, 0);
    // Scaling after the translation enlarges the glyphs and their spacing but leaves x and y
    // alone.
    if (scale != 1) glScaled(scale, scale, 1);
    // Bytes are taken as signed: codes 128..255 fall below the list base and draw nothing.
    for (const char* p = text; *p; ++p) {
        const int code = static_cast<signed char>(*p);
        if (code >= 0) glCallList(listBase_ + static_cast<uint32_t>(code));
    }
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glDisable(GL_TEXTURE_2D);
}

void CFont::Print(int x, int y, float r, float g, float b, float a, const CStr& text) {
    PrintBytes(x, y, r, g, b, a, text.c_str());
}

void CFont::Printf(int x, int y, float r, float g, float b, float a, const char* format, ...) {
    char buffer[4096];
    va_list args;
    va_start(args, format);
    // Longer text is cut to 4095 bytes and the terminator.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    PrintBytes(x, y, r, g, b, a, buffer);
}

void CFont::Destroy() {
    if (listBase_) glDeleteLists(listBase_, 256);
    // Zeroed so that a second call deletes nothing.
    listBase_ = 0;
}
