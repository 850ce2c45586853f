// Level files ("Levels\*.lvl") as the file lays them out, written once: the
// game's level loader, the data tools and the test fixtures all read and
// write a level through these field lists.
//
// The file, in order: the head, six backdrop names, a 32-bit prop count and
// the props, the 20 x 11 cells column by column, a 32-bit enemy count and
// the enemies, and the trailer.
#pragma once

#include <cstdint>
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

// The fewest bytes a prop and an enemy record take.
constexpr long kMinPropBytes = 36 + 1;
constexpr long kMinLevelEnemyBytes = 8 + 1;
// The most props and enemies a level holds (the grid has 220 cells; a real
// level has a dozen of each): the game reads past the rest, and the data
// tools refuse a file that declares more.
constexpr int32_t kMaxLevelProps = 1024;
constexpr int32_t kMaxLevelEnemies = 256;

// Each list below reads (records) or writes (const records) every field
// through io.Field(value, what).

template <typename IO, typename Level> void LevelHeadFields(IO& io, Level& level) {
    io.Field(level.finalLevel, "the final flag");
    io.Field(level.reserved1, "a reserved header value");
    io.Field(level.reserved2, "a reserved header byte");
    io.Field(level.reserved3, "a reserved header byte");
    io.Field(level.reserved4, "a reserved header value");
    io.Field(level.skyKind, "the sky kind");
    for (auto& text : level.strings) io.Field(text, "a header string");
}

template <typename IO, typename Level> void LevelBackdropFields(IO& io, Level& level) {
    for (auto& name : level.backgrounds) io.Field(name, "a background name");
}

template <typename IO, typename Prop> void PropFields(IO& io, Prop& prop) {
    io.Field(prop.x, "a prop x");
    io.Field(prop.y, "a prop y");
    io.Field(prop.reserved1, "a reserved prop value");
    io.Field(prop.reserved2, "a reserved prop value");
    io.Field(prop.reserved3, "a reserved prop value");
    io.Field(prop.reserved4, "a reserved prop byte");
    io.Field(prop.reserved5, "a reserved prop byte");
    io.Field(prop.depth, "a prop depth");
    io.Field(prop.reserved6, "a reserved prop value");
    io.Field(prop.reserved7, "a reserved prop value");
    io.Field(prop.flipX, "a prop flipX");
    io.Field(prop.flipY, "a prop flipY");
    io.Field(prop.anim, "a prop animation name");
}

template <typename IO, typename Cell> void CellFields(IO& io, Cell& cell) {
    io.Field(cell.kind, "a cell kind");
    io.Field(cell.surface, "a cell surface");
    io.Field(cell.object, "a cell object");
    io.Field(cell.lift, "a cell lift");
    io.Field(cell.look, "a cell's reserved byte");
    io.Field(cell.diggable, "a cell diggable flag");
    io.Field(cell.drop, "a cell drop flag");
}

template <typename IO, typename Enemy> void LevelEnemyFields(IO& io, Enemy& enemy) {
    io.Field(enemy.x, "an enemy x");
    io.Field(enemy.y, "an enemy y");
    io.Field(enemy.type, "an enemy type name");
}

template <typename IO, typename Level> void LevelTrailerFields(IO& io, Level& level) {
    io.Field(level.trailerString, "the reserved string");
    for (auto& value : level.trailerInts) io.Field(value, "a reserved value");
    io.Field(level.world, "the world number");
    io.Field(level.holeAnim, "the hole animation name");
}

// The whole file in order. propCount and enemyCount are the counts as the
// file holds them: read into, or written from (a writer may give others).
template <typename IO, typename Level>
void LevelFields(IO& io, Level& level, int32_t& propCount, int32_t& enemyCount) {
    LevelHeadFields(io, level);
    LevelBackdropFields(io, level);
    io.Count(propCount, "the prop count", kMaxLevelProps);
    io.Records(level.props, propCount, kMinPropBytes);
    for (auto& prop : level.props) PropFields(io, prop);
    for (auto& column : level.cells)
        for (auto& cell : column) CellFields(io, cell);
    io.Count(enemyCount, "the enemy count", kMaxLevelEnemies);
    io.Records(level.enemies, enemyCount, kMinLevelEnemyBytes);
    for (auto& enemy : level.enemies) LevelEnemyFields(io, enemy);
    LevelTrailerFields(io, level);
}
