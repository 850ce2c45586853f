// Rectangles of plain colour: panels and bands behind text.
#pragma once

// A rectangle of plain colour, in the game's 640 x 480 coordinates (y up).
void DrawPlainRect(int x0, int y0, int x1, int y1, float r, float g, float b, float a);
// The texture of one white texel the rectangles are drawn with.
unsigned WhiteTexel();
