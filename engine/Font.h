// The bitmap font: 16 x 16 glyphs from "font.tga", one display list per code.
#pragma once

#include "core/Str.h"
#include "engine/Texture.h"

#include <cstdint>

class CFont {
public:
    // Needs a current OpenGL context.
    void Build();
    void Print(int x, int y, float r, float g, float b, float a, const CStr& text);
    void Printf(int x, int y, float r, float g, float b, float a, const char* format, ...)
        __attribute__((format(printf, 8, 9)));
    // Text with each glyph scale times as large (9 x 16 pixels at scale 1).
    void PrintScaled(int x, int y, int scale, float r, float g, float b, float a, const char* text);
    void Destroy();

private:
    void PrintBytes(int x, int y, float r, float g, float b, float a, const char* text);

    CTexture texture_;
    uint32_t listBase_ = 0;
};

extern CFont g_font;
