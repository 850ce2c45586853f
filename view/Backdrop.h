// The level's backdrop: six pictures behind the play field, three across,
// two high, loaded as each level names them.
#pragma once

#include "engine/Texture.h"

class CBackdrop {
public:
    // Has the world's level loading hand it the pictures it names.
    CBackdrop();
    // The old picture's texture goes: every level load sends its own.
    void Load(int index, const char* name);
    // Draws the six pictures at `opacity` (1: over nothing, blending off).
    void Draw(float opacity);

    CTexture pictures[6];
};

extern CBackdrop g_backdrop;
