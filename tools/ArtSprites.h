// Sprites of the level: enemies, things and icons, effects, HUD pieces, props and level furniture.
#pragma once

#include "tools/Canvas.h"

#include <string>

// An enemy's feet stand this far above the bottom of its frame: the game draws its shadow from
// y + 4 up, so that is where the ground under it is.
constexpr float kEnemyFeet = 4;

// "beetle_walk": an enemy type's slot picture.
bool PaintEnemy(const std::string& what, CCanvas& canvas, int index, int count);
// folder "thing": a thing lying or flying in the level; "icon": the HUD's inventory icon.
bool PaintThing(const std::string& folder, const std::string& what, CCanvas& canvas, int index,
                int count);
bool PaintEffect(const std::string& what, CCanvas& canvas, int index, int count);
bool PaintHud(const std::string& what, CCanvas& canvas, int index, int count);
// Props, the hole, the lift and the teleport.
bool PaintWorldSprite(const std::string& what, CCanvas& canvas, int index, int count);
