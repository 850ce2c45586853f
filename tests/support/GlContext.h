// A real OpenGL context for tests that look at pixels: Mesa, no display.
#pragma once

#include "core/Picture.h"
#include "engine/AnimDraw.h"

#include <cstdint>
#include <vector>

// Creates the headless 640 x 480 window once per test program and sets up
// the game's projection; later calls do nothing.
void EnsureGlContext();
// Clears the back buffer to black.
void ClearScreen();
// The RGB of pixel (x, y) in the game's 640 x 480 space, y up.
struct SPixel {
    uint8_t r, g, b;
};
SPixel PixelAt(int x, int y);
// Pixels of the back buffer, bottom row first, 640 x 480 x 3.
std::vector<uint8_t> ReadBackBuffer();

// Has `compose` fill an empty picture, as a step of the level does, and draws it.
template <class Compose> void ShowAndDraw(Compose compose) {
    static CPicture picture;
    picture.Clear();
    compose(picture);
    DrawPicture(picture, 0, picture.Count());
}
