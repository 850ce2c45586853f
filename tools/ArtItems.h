// The game's objects drawn once for everywhere they appear: in Pimbo's hands, as things, as HUD
// icons.
#pragma once

#include "tools/Pen.h"

enum ETool {
    TOOL_NONE,
    TOOL_MATTOCK,
    TOOL_SHOVEL,
    TOOL_DRILL,
    TOOL_HAMMER_SMALL,
    TOOL_HAMMER,
    TOOL_HAMMER_BIG
};

enum EItem {
    ITEM_MATTOCK,
    ITEM_SHOVEL,
    ITEM_DRILL,
    ITEM_HAMMER_SMALL,
    ITEM_HAMMER,
    ITEM_HAMMER_BIG,
    ITEM_BOMB,
    ITEM_MINE,
    ITEM_MINE_OFF,
    ITEM_BLAST,
    ITEM_BASEBALL,
    ITEM_MAGIC_RING,
    ITEM_MAGIC_WAND,
    ITEM_ALARM_CLOCK,
    ITEM_POTION_RAINBOW,
    ITEM_POTION_FREEZE,
    ITEM_POTION_CRYSTAL,
    ITEM_POTION_THUNDER,
    ITEM_POTION_RAIN,
    ITEM_TOOLBOX,
    ITEM_COIN,
    ITEM_GEM,
    ITEM_CROWN,
    ITEM_LETTER_E,
    ITEM_LETTER_X,
    ITEM_LETTER_T,
    ITEM_LETTER_R,
    ITEM_LETTER_A,
};

extern const SColor kInk; // the outline colour of everything

// A tool with its grip at the local origin, pointing along +x; spin turns a drill's bit (0..1).
void DrawTool(const CPen& pen, ETool tool, float spin = 0);
// An item centred on the local origin, fitting a circle of radius 12; t (0..1) animates sparkles
// and fuses.
void DrawItem(const CPen& pen, EItem item, float t = 0);
// A four-pointed twinkle.
void DrawSparkle(const CPen& pen, SVec c, float size, const SColor& colour);
