// Lettering for the art with FreeType.
#include "tools/ArtText.h"

#include "tools/Source.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>

namespace {

// Rasterises text with FreeType and paints it into a canvas. RenderMask turns a string into a
// coverage mask, from which DrawText derives a distance map and then layers glow, shadow, outline
// and letters. TextWidth measures through the same mask, and RenderGlyph bypasses it to fill a
// fixed cell with one character. Every path shares one library and its cached faces. Pixel size
// and the loaded glyph are state of a face, so this lock is held from choosing the size until the
// last bitmap is copied.
std::mutex g_fontLock;
FT_Library g_library = nullptr;
FT_Face g_faces[3] = {};

// Indexed by the EFontFace value, so the order must match that enum.
const char* kFaceFiles[3] = {"DejaVuSans-Bold.ttf", "DejaVuSans.ttf", "DejaVuSansMono-Bold.ttf"};

// Opens the library and each face on first use and keeps them for later calls. The caller must
// already hold g_fontLock.
FT_Face Face(EFontFace face) {
    if (!g_library && FT_Init_FreeType(&g_library) != 0) throw CDataError("FreeType cannot start");
    if (!g_faces[face]) {
        const std::string path = std::string(FontFolder()) + "/" + kFaceFiles[face];
        if (FT_New_Face(g_library, path.c_str(), 0, &g_faces[face]) != 0)
            throw CDataError(path + ": cannot be read (install fonts-dejavu-core)");
    }
    return g_faces[face];
}

// A coverage mask of the text, pixelsPerUnit pixels per game unit, with its baseline and width.
struct SMask {
    int w = 0, h = 0;
    float baseline = 0; // pixels from the bottom
    // Row by row from the bottom, each value from 0 to 1.
    std::vector<float> a;
    // Bilinear sample in which whole coordinates hit pixel centres and anything outside counts as
    // 0. At(2.25, 3) is 0.75 of pixel 2 plus 0.25 of pixel 3 in row 3.
    float At(float x, float y) const {
        const int i = static_cast<int>(std::floor(x)), j = static_cast<int>(std::floor(y));
        const float tx = x - i, ty = y - j;
        auto get = [&](int ii, int jj) {
            return (ii < 0 || jj < 0 || ii >= w || jj >= h) ? 0.0f
                                                            : a[static_cast<size_t>(jj) * w + ii];
        };
        return (get(i, j) * (1 - tx) + get(i + 1, j) * tx) * (1 - ty) +
               (get(i, j + 1) * (1 - tx) + get(i + 1, j + 1) * tx) * ty;
    }
};

// Runs over the text twice: once to add up advances and size the mask, once to draw. Both passes
// must apply the same kerning and advances, or the pen would drift from the measured width. Each
// byte is taken as one character code.
SMask RenderMask(const std::string& text, int capPixels, EFontFace faceId, int pad) {
    std::lock_guard<std::mutex> lock(g_fontLock);
    FT_Face face = Face(faceId);
    // Cap height is about 0.73 of the em for DejaVu.
    const int em = std::max(4, static_cast<int>(capPixels / 0.73f + 0.5f));
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(em));
    // FreeType metrics are in 1/64 pixel, hence the shifts; the descender is negative below the
    // baseline, so it is negated.
    const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    const int descent = static_cast<int>(-(face->size->metrics.descender >> 6));
    int width = 0;
    FT_UInt previous = 0;
    for (unsigned char ch : text) {
        const FT_UInt index = FT_Get_Char_Index(face, ch);
        if (previous && FT_HAS_KERNING(face)) {
            FT_Vector kern;
            FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &kern);
            width += static_cast<int>(kern.x >> 6);
        }
        FT_Load_Glyph(face, index, FT_LOAD_DEFAULT);
        width += static_cast<int>(face->glyph->advance.x >> 6);
        previous = index;
    }
    SMask m;
    m.w = width + 2 * pad;
    m.h = ascent + descent + 2 * pad;
    m.baseline = static_cast<float>(descent + pad);
    m.a.assign(static_cast<size_t>(m.w) * m.h, 0.0f);
    int penX = pad;
    previous = 0;
    for (unsigned char ch : text) {
        const FT_UInt index = FT_Get_Char_Index(face, ch);
        if (previous && FT_HAS_KERNING(face)) {
            FT_Vector kern;
            FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &kern);
            penX += static_cast<int>(kern.x >> 6);
        }
        FT_Load_Glyph(face, index, FT_LOAD_RENDER);
        const FT_GlyphSlot g = face->glyph;
        for (unsigned row = 0; row < g->bitmap.rows; ++row)
            for (unsigned col = 0; col < g->bitmap.width; ++col) {
                // bitmap_top counts from the baseline up to the glyph's top row: with baseline 20
                // and bitmap_top 10, row 0 lands on y 29 and row 9 on y 20.
                const int x = penX + g->bitmap_left + static_cast<int>(col);
                // Mask rows count upward from the bottom.
                const int y =
                    static_cast<int>(m.baseline) + g->bitmap_top - 1 - static_cast<int>(row);
                // A glyph may reach outside its advance, which without padding can put pixels
                // beyond the mask.
                if (x < 0 || y < 0 || x >= m.w || y >= m.h) continue;
                float& v = m.a[static_cast<size_t>(y) * m.w + x];
                // Taking the maximum keeps a neighbour's overlapping box from erasing ink already
                // drawn.
                v = std::max(v,
                             g->bitmap.buffer[row * static_cast<unsigned>(g->bitmap.pitch) + col] /
                                 255.0f);
            }
        penX += static_cast<int>(g->advance.x >> 6);
        previous = index;
    }
    return m;
}

} // namespace

const char* FontFolder() {
    return "/usr/share/fonts/truetype/dejavu";
}

// Measures at a fixed cap height of 64 pixels and scales: a mask 320 wide at size 10 gives 50
// units. Padding is 0, so only advances and kerning count.
float TextWidth(const std::string& text, float size, EFontFace face) {
    const int cap = 64;
    const SMask m = RenderMask(text, cap, face, 0);
    return m.w * size / cap;
}

// The anchor lies on the baseline and size is the cap height, both in canvas units. Negative align
// starts the text at the anchor, 0 centres it, positive ends it there. Returns the text width
// without padding.
float DrawText(CCanvas& canvas, const std::string& text, SVec anchor, float size,
               const STextStyle& style, int align) {
    // Mask pixels per unit: at least twice the canvas density, for smooth edges.
    const float density = 2.0f / canvas.PixelSize();
    // With a PixelSize of 0.5 and size 10, density is 4, cap is 40 and a mask pixel covers 0.25
    // units.
    const int cap = std::max(6, static_cast<int>(size * density + 0.5f));
    const float unitsPerPixel = size / cap;
    const int pad =
        static_cast<int>((style.outlineWidth + style.glow + 2 + std::fabs(style.shadowOffset.x) +
                          std::fabs(style.shadowOffset.y)) /
                         unitsPerPixel) +
        2;
    const SMask m = RenderMask(text, cap, style.face, pad);
    const float textW = (m.w - 2 * pad) * unitsPerPixel;
    float left = anchor.x - textW / 2;
    if (align < 0) left = anchor.x;
    if (align > 0) left = anchor.x - textW;
    // The mask's lower left corner, placed so that its padding falls outside the text and its
    // baseline on anchor.y.
    const SVec origin{left - pad * unitsPerPixel, anchor.y - m.baseline * unitsPerPixel};
    const SBox box{origin.x, origin.y, origin.x + m.w * unitsPerPixel,
                   origin.y + m.h * unitsPerPixel};
    // Distances (in mask pixels) to the letters, by a two-pass chamfer transform, so that
    // outlines, shadows and glows cost one look-up per pixel.
    SMask dist = m;
    const float big = 1e6f;
    // Pixels at least half covered are the zero-distance seeds. Text without ink has none, so
    // every distance stays huge and no halo appears.
    for (float& v : dist.a) v = v >= 0.5f ? 0.0f : big;
    auto relax = [&](int i, int j, int di, int dj, float cost) {
        const int ii = i + di, jj = j + dj;
        if (ii < 0 || jj < 0 || ii >= m.w || jj >= m.h) return;
        float& v = dist.a[static_cast<size_t>(j) * m.w + i];
        v = std::min(v, dist.a[static_cast<size_t>(jj) * m.w + ii] + cost);
    };
    // Each pass reads only neighbours it has already visited, so the loop directions matter: this
    // one carries distances right and up, the next left and down. A pixel 3 across and 1 up from a
    // letter gets 2 + 1.4142.
    for (int j = 0; j < m.h; ++j)
        for (int i = 0; i < m.w; ++i) {
            relax(i, j, -1, 0, 1);
            relax(i, j, 0, -1, 1);
            relax(i, j, -1, -1, 1.4142f);
            relax(i, j, 1, -1, 1.4142f);
        }
    for (int j = m.h - 1; j >= 0; --j)
        for (int i = m.w - 1; i >= 0; --i) {
            relax(i, j, 1, 0, 1);
            relax(i, j, 0, 1, 1);
            relax(i, j, 1, 1, 1.4142f);
            relax(i, j, -1, 1, 1.4142f);
        }
    // Canvas units to mask indices; the half pixel puts index 0 at the centre of the first pixel.
    auto local = [&](SVec p) {
        return SVec{(p.x - origin.x) / unitsPerPixel - 0.5f,
                    (p.y - origin.y) / unitsPerPixel - 0.5f};
    };
    auto cover = [&](SVec p) {
        const SVec q = local(p);
        return m.At(q.x, q.y);
    };
    // Coverage of the letters grown by r units.
    auto dilated = [&](SVec p, float r) {
        const SVec q = local(p);
        if (q.x < 0 || q.y < 0 || q.x > m.w - 1 || q.y > m.h - 1)
            return 0.0f; // the mask's margin holds every halo
        // Partial coverage shifts the whole-pixel distance to smooth the edge. For r worth 4 mask
        // pixels, a point 3.5 away with no coverage gets d = 4 and so 0.5.
        const float d = dist.At(q.x, q.y) - (m.At(q.x, q.y) - 0.5f);
        return Clamp01(r / unitsPerPixel - d + 0.5f);
    };
    const float capTop = anchor.y + size;
    // Vertical gradient from baseline to cap height; descenders are clamped to its lower end.
    auto paint = [&](SVec p) {
        return Mix(style.bottom, style.top,
                   Clamp01((p.y - anchor.y) / std::max(0.001f, capTop - anchor.y)));
    };
    auto run = [&](auto coverage, auto colour) {
        for (int j = 0; j < canvas.H(); ++j)
            for (int i = 0; i < canvas.W(); ++i) {
                const SVec p{(i + 0.5f) * canvas.UnitsW() / canvas.W(),
                             (j + 0.5f) * canvas.UnitsH() / canvas.H()};
                if (p.x < box.x0 || p.x > box.x1 || p.y < box.y0 || p.y > box.y1) continue;
                const float c = coverage(p);
                if (c > 0.002f) canvas.Blend(i, j, colour(p), c);
            }
    };
    // Layers go from back to front, so this order must stay.
    if (style.glow > 0)
        run([&](SVec p) { return 0.6f * dilated(p, style.glow); },
            [&](SVec) { return style.outline; });
    // Sampling at p minus the offset moves the shadow by plus the offset; growing it by the
    // outline width matches the outlined shape.
    if (style.shadow.a > 0)
        run([&](SVec p) { return dilated(p - style.shadowOffset, style.outlineWidth); },
            [&](SVec) { return style.shadow; });
    if (style.outlineWidth > 0)
        run([&](SVec p) { return dilated(p, style.outlineWidth); },
            [&](SVec) { return style.outline; });
    run(cover, paint);
    return textW;
}

// Here pixelSize is the em size, not the cap height, and rows run from the top, unlike SMask.
void RenderGlyph(unsigned char code, EFontFace faceId, int pixelSize, int cellW, int cellH,
                 int baselineFromTop, std::vector<float>& coverage) {
    std::lock_guard<std::mutex> lock(g_fontLock);
    FT_Face face = Face(faceId);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    // Cleared before loading, so a failed load still leaves a blank cell of the right size.
    coverage.assign(static_cast<size_t>(cellW) * cellH, 0.0f);
    if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return;
    const FT_GlyphSlot g = face->glyph;
    // Centre the glyph's advance in the first 9 pixels: the game moves the pen 9 units per
    // character.
    const int left = (9 - static_cast<int>(g->advance.x >> 6)) / 2 + g->bitmap_left;
    for (unsigned row = 0; row < g->bitmap.rows; ++row)
        for (unsigned col = 0; col < g->bitmap.width; ++col) {
            // An advance of 7 leaves 2 spare pixels, so the glyph shifts right by 1 plus its own
            // bearing.
            const int x = left + static_cast<int>(col);
            const int yFromTop = baselineFromTop - g->bitmap_top + static_cast<int>(row);
            // Parts that overhang the cell are cut off.
            if (x < 0 || x >= cellW || yFromTop < 0 || yFromTop >= cellH) continue;
            coverage[static_cast<size_t>(yFromTop) * cellW + x] =
                g->bitmap.buffer[row * static_cast<unsigned>(g->bitmap.pitch) + col] / 255.0f;
        }
}
