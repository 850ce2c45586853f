// Which code draws which image: the folder part of an image's name picks the painter.
#include "tools/ArtRegistry.h"

#include "tools/ArtItems.h"
#include "tools/ArtPimbo.h"
#include "tools/ArtScenery.h"
#include "tools/ArtSprites.h"

// Finds the painter and the texture size for an image from its name alone. SplitImageName
// separates the frame number from the stem, and the other functions work on that stem. PaintImage
// cuts it at the first backslash and hands the rest to the painter of that folder, whose result it
// returns. No state is kept.
SImageName SplitImageName(const std::string& image) {
    SImageName n;
    std::string base = image;
    const size_t dot = base.rfind('.');
    if (dot != std::string::npos) base = base.substr(0, dot);
    size_t digits = base.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(base[digits - 1]))) --digits;
    // Digits count as a frame number just after an underscore: "walk_03" gives "walk" and 3, while
    // "walk3" stays whole with number -1.
    if (digits < base.size() && digits > 0 && base[digits - 1] == '_') {
        n.number = std::stoi(base.substr(digits));
        n.stem = base.substr(0, digits - 1);
    } else {
        n.stem = base;
    }
    return n;
}

int TextureSideFor(const std::string& stem, int units) {
    // Pictures without detail need no texture their size: a flat flash, a soft glow.
    if (stem == "fx\\flash") return 16;
    if (stem == "fx\\glow") return std::min(128, TextureSide(units));
    if (stem == "fx\\blastbeam") return std::min(256, TextureSide(units));
    // A hundred levels each bring two menu pictures: small textures keep the data lean.
    if (stem.rfind("menu\\level_", 0) == 0) return std::min(128, TextureSide(units));
    return TextureSide(units);
}

int TextureSide(int units) {
    // Doubles until the units are covered or 512 is reached: 300 gives 512, and so does 900.
    int side = 1;
    while (side < units && side < 512) side *= 2;
    return side;
}

bool ImageIsOpaque(const std::string& stem) {
    return stem.rfind("screen\\", 0) == 0;
}

bool PaintImage(const std::string& stem, int index, int count, CCanvas& canvas,
                const SArtContext& context) {
    // A stem without a folder has no painter and is refused.
    const size_t slash = stem.find('\\');
    if (slash == std::string::npos) return false;
    const std::string folder = stem.substr(0, slash), what = stem.substr(slash + 1);
    if (folder == "pimbo") return PaintPimbo(what, canvas, index, count);
    if (folder == "enemy") return PaintEnemy(what, canvas, index, count);
    if (folder == "thing" || folder == "icon")
        return PaintThing(folder, what, canvas, index, count);
    if (folder == "fx") return PaintEffect(what, canvas, index, count);
    if (folder == "hud") return PaintHud(what, canvas, index, count);
    if (folder == "world") return PaintWorldSprite(what, canvas, index, count);
    if (folder == "menu" || folder == "screen")
        return PaintMenu(folder, what, canvas, index, count, context);
    return false;
}
