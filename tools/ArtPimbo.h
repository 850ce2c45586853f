// Pimbo: every animation of the player character, drawn from a posed skeleton.
#pragma once

#include "tools/Canvas.h"

#include <string>

// Pimbo's soles stand this far above the bottom of his 64-unit frame: the game draws his shadow
// from y + 8 up and mirrors him in water about y + 8, so that is where the ground under him is.
constexpr float kPimboSoles = 8;

// Paints frame index of count of Pimbo's picture "what" (walk, idle, fall, ladder, ...); false if
// unknown.
bool PaintPimbo(const std::string& what, CCanvas& canvas, int index, int count);
