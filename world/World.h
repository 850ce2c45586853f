// The level being played.
#pragma once

#include "engine/Str.h"
#include "engine/Texture.h"

class CWorld {
public:
    // The six pictures of the level backdrop: upper row 0..2, lower row 3..5.
    CTexture backgrounds[6];
    // The level that follows this one, a file name under "levels\".
    CStr nextLevelName;
};

extern CWorld g_world;
