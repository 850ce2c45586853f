// Level files ("Levels\*.lvl"): header, props, the 20 x 11 cells and the enemies, binary and
// readable.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

constexpr int kGridColumns = 20;
constexpr int kGridRows = 11;

struct SCellRec {
    uint32_t kind = 0;    // 0 no footing, 1 walkable, 2 ladder
    uint8_t surface = 0;  // 1 ice, 2 water, 3 soft ground
    uint8_t object = 0;   // 1 teleport, 2 launch pad
    uint8_t lift = 0;     // 1 shaft, 2 base
    uint8_t look = 0;     // the byte the game leaves unused: how the backdrop paints the cell
    uint8_t diggable = 0; // the cell below may be dug from here
    uint8_t drop = 0;     // Pimbo falls in this cell

    bool operator==(const SCellRec&) const = default;
};

// Looks of the unused cell byte, read only by the backdrop painter.
enum ECellLook { LOOK_NONE = 0, LOOK_SOIL = 1, LOOK_ROCK = 2, LOOK_START = 3 };

struct SPropRec {
    int32_t x = 0, y = 0; // y downward from the top of the play field
    uint32_t reserved1 = 0, reserved2 = 0, reserved3 = 0;
    uint8_t reserved4 = 0, reserved5 = 0;
    int32_t depth = 0;
    uint32_t reserved6 = 0, reserved7 = 0;
    uint8_t flipX = 0, flipY = 0;
    std::string anim;
};

struct SLevelEnemyRec {
    int32_t x = 0, y = 0; // y downward from the top of the play field
    std::string type;
};

struct SLevelRec {
    uint8_t finalLevel = 0;
    uint32_t reserved1 = 0;
    uint8_t reserved2 = 0, reserved3 = 0;
    uint32_t reserved4 = 0;
    uint32_t skyKind = 0;
    std::string strings[8]; // 0 title, 1..6 notes, 7 next level
    std::string backgrounds[6];
    std::vector<SPropRec> props;
    SCellRec cells[kGridColumns][kGridRows];
    std::vector<SLevelEnemyRec> enemies;
    std::string trailerString;
    uint32_t trailerInts[3] = {};
    int32_t world = 0;
    std::string holeAnim;
};

// Answers the height of an enemy type's walking picture, or -1 when unknown;
// with it enemies are written by cell, without it by pixel position.
using EnemyHeightFn = std::function<int(const std::string& type)>;

SLevelRec ReadLevelBinary(const std::vector<uint8_t>& bytes, const std::string& fileName);
std::vector<uint8_t> WriteLevelBinary(const SLevelRec& level);
class CTextSource;
SLevelRec ParseLevelText(CTextSource& source, const EnemyHeightFn& heights);
std::string PrintLevelText(const SLevelRec& level, const EnemyHeightFn& heights);

// The words of a cell in the legend ("walk dig"), and the standard character for it, or 0.
std::string CellWords(const SCellRec& cell);
char StandardCellChar(const SCellRec& cell);
