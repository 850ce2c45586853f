// The big pictures: menus, buttons, result screens, level backdrops and the menu video's scenery.
#pragma once

#include "tools/ArtRegistry.h"
#include "tools/Canvas.h"
#include "tools/LevelFormat.h"

#include <string>

// folder "menu": buttons, labels, the logo, the levels menu; "screen": full-screen pictures.
bool PaintMenu(const std::string& folder, const std::string& what, CCanvas& canvas, int index,
               int count, const SArtContext& context);
// The six background pictures of a level: 3 columns x 2 rows over the play field (tile 0 top left).
void PaintLevelBackdrop(const SLevelRec& level, int tile, CCanvas& canvas);
// The whole 640 x 352 play field as the backdrop tiles show it, for thumbnails and the video.
void PaintLevelScene(const SLevelRec& level, CCanvas& canvas);
// A world's colours.
struct SWorldPalette {
    SColor skyTop, skyBottom, hillFar, hillNear, grass, grassDark, soil, soilDark, rock, rockDark,
        water;
    const char* name;
};
const SWorldPalette& WorldPalette(int world);
