// Which code draws which image of the animation library, by the image's name.
#pragma once

#include "tools/Canvas.h"
#include "tools/LevelFormat.h"

#include <map>
#include <string>

// What the painters may need besides the frame: the levels, for level-menu pictures.
struct SArtContext {
    std::map<std::string, SLevelRec> levels; // by file name, "level01.lvl"
};

// An image name without its folder "images\", split into its stem and frame number:
// "pimbo\walk_03.tga" is stem "pimbo\walk", number 3; "hud\heart.tga" is "hud\heart", -1.
struct SImageName {
    std::string stem;
    int number = -1;
};
SImageName SplitImageName(const std::string& image);

// Paints one image; false when no painter knows the stem.
bool PaintImage(const std::string& stem, int index, int count, CCanvas& canvas,
                const SArtContext& context);
// Images without transparency are written as 24-bit TGA files.
bool ImageIsOpaque(const std::string& stem);
// The texture size for a picture drawn at units: powers of two, at most 512.
int TextureSide(int units);
// The same for one image: some need less than their drawn size.
int TextureSideFor(const std::string& stem, int units);
