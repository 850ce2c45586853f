// The display values shared by the window, the textures and the drawing code.
#pragma once

#include <cstdint>

struct SDisplay {
    int width = 640;   // drawable size in pixels
    int height = 480;
    int bpp = 16;
    bool fullScreen = true;
    bool minimised = false;
    // Set for software rasterisers: drawing may skip costly work.
    bool softwareRenderer = false;
    uint32_t textureMinFilter = 0x2601; // GL_LINEAR
    uint32_t textureMagFilter = 0x2601;
    int maxTextureSize = 1024;           // largest texture side accepted
};

extern SDisplay g_display;
