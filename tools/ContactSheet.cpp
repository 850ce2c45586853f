// The contact sheet: animations from the built data, drawn on a checkerboard with their names.
#include "tools/ContactSheet.h"

#include "core/Png.h"
#include "tools/AniFormat.h"
#include "tools/ArtText.h"
#include "tools/Source.h"

#include <map>
#include <memory>

namespace {

// Reads the built animation file and draws the frames of each animation under its name and facts,
// packed into numbered PNG pages. WriteContactSheet measures a block, finds room for it on the
// current shelf, a new shelf or a new page, then draws it. Layout counts y down from the page top
// while the canvas counts up, so positions are flipped when drawing. Images come through LoadImage
// and are cached by name across pages. A page reaches the disk only through flush, which must also
// run after the last animation.
constexpr int kPageW = 1600, kPageH = 1200, kRowGap = 6, kMargin = 12;

// Four bytes per pixel, bottom row first, as ReadTgaFile gives them. Test ok before using the
// rest: it is false both for an absent file and for one that cannot be read as a TGA.
struct SImage {
    int w = 0, h = 0;
    std::vector<uint8_t> bgra;
    bool ok = false;
};

SImage LoadImage(const std::string& dataDir, const std::string& name) {
    std::string path = "images/" + name;
    for (char& c : path)
        if (c == '\\') c = '/';
    SImage image;
    const std::string full = JoinPath(dataDir, path);
    if (!FileExists(full)) return image;
    int bpp = 0;
    image.ok = ReadTgaFile(ReadWholeFile(full), image.w, image.h, bpp, image.bgra);
    return image;
}

} // namespace

int WriteContactSheet(const std::string& dataDir, const std::string& outDir) {
    const std::string aniPath = JoinPath(dataDir, "anims/anims.ani");
    const SAniFile file = ReadAniBinary(ReadWholeFile(aniPath), aniPath);
    MakeDirectories(outDir);
    int pages = 0;
    std::unique_ptr<CCanvas> page;
    int y = 0; // from the top of the page
    STextStyle label;
    label.face = FONT_SANS_BOLD;
    label.top = label.bottom = Rgb(0xF2F2F2);
    STextStyle small = label;
    small.face = FONT_SANS;
    small.top = small.bottom = Rgb(0xA9B4C2);
    // Does nothing without a page, so the final call is harmless when there were no animations.
    // Dropping the page at the end makes the loop start a fresh one.
    auto flush = [&]() {
        if (!page) return;
        std::vector<uint8_t> rgb(static_cast<size_t>(kPageW) * kPageH * 3);
        const std::vector<float>& px = page->Pixels();
        for (int j = 0; j < kPageH; ++j)
            for (int i = 0; i < kPageW; ++i) {
                const size_t src =
                    (static_cast<size_t>(kPageH - 1 - j) * kPageW + i) * 4; // PNG rows top first
                const size_t dst = (static_cast<size_t>(j) * kPageW + i) * 3;
                for (int c = 0; c < 3; ++c)
                    rgb[dst + c] = static_cast<uint8_t>(std::lround(Clamp01(px[src + c]) * 255));
            }
        char name[32];
        std::snprintf(name, sizeof name, "contact-%02d.png", ++pages);
        if (!WritePng(JoinPath(outDir, name).c_str(), kPageW, kPageH, rgb))
            throw CDataError(JoinPath(outDir, name) + ": cannot be written");
        page.reset();
    };
    std::map<std::string, SImage> cache;
    // Blocks (a label over the frames) are laid out left to right in shelves.
    int x = kMargin, shelfH = 0;
    // A 64 x 48 animation gets min(96 / 48, 300 / 64) = 2, so its cells are 128 x 96. Eleven fit
    // in a row, and 14 frames take two rows.
    for (const SAniAnim& a : file.anims) {
        // Frames at a scale that shows small sprites large and big pictures whole.
        const float scale = std::clamp(
            std::min(96.0f / std::max(1, a.height), 300.0f / std::max(1, a.width)), 0.15f, 2.5f);
        const int cellW = std::max(8, static_cast<int>(a.width * scale)),
                  cellH = std::max(8, static_cast<int>(a.height * scale));
        const int maxPerRow = std::max(1, (kPageW - 2 * kMargin) / (cellW + 4));
        // At least 1 even without frames, because the next line divides by it.
        const int perRow = std::min(maxPerRow, std::max(1, static_cast<int>(a.frames.size())));
        const int rows = (static_cast<int>(a.frames.size()) + perRow - 1) / perRow;
        char info[160];
        std::snprintf(info, sizeof info, "%d x %d, %zu frame%s%s%s", a.width, a.height,
                      a.frames.size(), a.frames.size() == 1 ? "" : "s", a.loop ? "" : ", once",
                      (a.blendSrc != 0x302 || a.blendDst != 0x303) ? ", blended" : "");
        const int labelW = static_cast<int>(std::max(TextWidth(a.name, 11, FONT_SANS_BOLD),
                                                     TextWidth(info, 8, FONT_SANS))) +
                           8;
        const int blockW = std::max(labelW, perRow * (cellW + 4)) + 14;
        // The 34 leaves room for the two text lines, whose baselines lie 13 and 27 below the
        // block's top.
        const int blockH = 34 + std::max(1, rows) * (cellH + 4) + kRowGap;
        // The shelf is broken before the page test, since moving down may be what pushes the block
        // off the page.
        if (x + blockW > kPageW - kMargin) {
            x = kMargin;
            y += shelfH;
            shelfH = 0;
        }
        if (page && y + blockH > kPageH - kMargin) flush();
        if (!page) {
            // One unit per pixel, so layout numbers serve as both.
            page = std::make_unique<CCanvas>(kPageW, kPageH, static_cast<float>(kPageW),
                                             static_cast<float>(kPageH));
            page->Clear(Rgb(0x1C2129));
            y = kMargin;
            x = kMargin;
            shelfH = 0;
        }
        shelfH = std::max(shelfH, blockH);
        DrawText(*page, a.name, {static_cast<float>(x), static_cast<float>(kPageH - y - 13)}, 11,
                 label, -1);
        DrawText(*page, info, {static_cast<float>(x), static_cast<float>(kPageH - y - 27)}, 8,
                 small, -1);
        const int top0 = y + 34;
        for (size_t f = 0; f < a.frames.size(); ++f) {
            const int col = static_cast<int>(f) % perRow, row = static_cast<int>(f) / perRow;
            const int x0 = x + col * (cellW + 4);
            const int top = top0 + row * (cellH + 4);
            // Failed loads are kept too, so a missing image is looked up once however many frames
            // name it.
            auto found = cache.find(a.frames[f].image);
            if (found == cache.end())
                found =
                    cache.emplace(a.frames[f].image, LoadImage(dataDir, a.frames[f].image)).first;
            const SImage& image = found->second;
            for (int j = 0; j < cellH; ++j)
                for (int i = 0; i < cellW; ++i) {
                    // With top 12, the first cell row lands on canvas row 1187.
                    const int pi = x0 + i, pj = kPageH - 1 - (top + j);
                    if (pi >= kPageW || pj < 0) continue;
                    const bool dark = ((i / 8) + (j / 8)) % 2;
                    SColor back = dark ? Rgb(0x3A4150) : Rgb(0x4A5263);
                    SColor out = back;
                    if (!image.ok) {
                        out = ((i + j) / 4) % 2 ? Rgb(0xFF00FF)
                                                : Rgb(0x000000); // a missing image shows loudly
                    } else {
                        // Takes the nearest pixel, stretching the whole image over the cell
                        // whatever its own size.
                        const int si = std::min(image.w - 1, i * image.w / cellW);
                        // Image rows also start at the bottom: for a cell 96 high and an image 48
                        // high, j = 0 reads row 47.
                        const int sj = std::min(image.h - 1, (cellH - 1 - j) * image.h / cellH);
                        const uint8_t* p =
                            &image.bgra[(static_cast<size_t>(sj) * image.w + si) * 4];
                        // The file holds straight alpha, which Mix expects; a 24-bit image has
                        // alpha 255 and hides the checkerboard.
                        out = Mix(back, Rgb((p[2] << 16) | (p[1] << 8) | p[0]), p[3] / 255.0f);
                    }
                    // The colour is opaque by now and replaces the pixel, so the page stays opaque
                    // and flush can leave alpha out.
                    page->Blend(pi, pj, out, 1.0f);
                }
        }
        x += blockW;
    }
    flush();
    return pages;
}
