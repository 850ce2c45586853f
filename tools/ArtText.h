// Lettering for the art: strings rendered with FreeType from the Debian DejaVu fonts.
#pragma once

#include "tools/Canvas.h"

#include <string>

enum EFontFace { FONT_SANS_BOLD, FONT_SANS, FONT_MONO_BOLD };

struct STextStyle {
    EFontFace face = FONT_SANS_BOLD;
    SColor top = Rgb(0xFFFFFF), bottom = Rgb(0xFFFFFF); // a vertical gradient over the letters
    SColor outline = Rgb(0x000000, 0.0f);
    float outlineWidth = 0; // in game units
    SColor shadow = Rgb(0x000000, 0.0f);
    SVec shadowOffset{1.5f, -1.5f};
    float glow = 0; // a soft halo of the outline colour, in units
};

// The folder of the DejaVu fonts (fonts-dejavu-core).
const char* FontFolder();

// Draws text with its baseline centred on anchor (align 0), starting there (align -1) or ending
// there (align 1); size is the height of a capital letter in game units. Answers the text's width
// in units.
float DrawText(CCanvas& canvas, const std::string& text, SVec anchor, float size,
               const STextStyle& style, int align = 0);
// The width in units that DrawText would use.
float TextWidth(const std::string& text, float size, EFontFace face);

// One glyph as a coverage mask: for the font sheet. Cells are w x h pixels; the glyph's
// baseline sits at baselineFromTop pixels below the top of the cell.
void RenderGlyph(unsigned char code, EFontFace face, int pixelSize, int cellW, int cellH,
                 int baselineFromTop, std::vector<float>& coverage);
