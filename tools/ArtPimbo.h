// Pimbo: every animation of the player character, drawn from a posed skeleton.
#pragma once

#include "tools/Canvas.h"

#include <string>

// Paints frame index of count of Pimbo's picture "what" (walk, idle, fall, ladder, ...); false if
// unknown.
bool PaintPimbo(const std::string& what, CCanvas& canvas, int index, int count);
