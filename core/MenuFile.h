// "Levels.mnu" as the file lays it out, written once: the game's levels
// menu, the data tools and the test fixtures all read and write it through
// MenuWorldHead and MenuLevelFields.
//
// The file: ten worlds, each a head (open flag, level count) and then that
// many levels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SMenuLevelRec {
    uint8_t open = 0;
    std::string activePicture, inactivePicture;
    std::string levelFile; // inside the folder "Levels"
};

struct SMenuWorldRec {
    uint8_t open = 0;
    std::vector<SMenuLevelRec> levels;
};

constexpr int kMenuWorlds = 10;
constexpr int32_t kMenuMaxLevels = 50; // the menu holds 50 levels per world
constexpr int32_t kMenuMaxText = 255;  // the longest picture or level name

struct SMenuFile {
    SMenuWorldRec worlds[kMenuWorlds];
};

// A world's head in file order: its open flag through Field, its level count
// through Count.
template <typename IO, typename World>
void MenuWorldHead(IO& io, World& world, int32_t& levelCount) {
    io.Field(world.open, "a world's open flag");
    io.Count(levelCount, "a level count", kMenuMaxLevels);
}

// A level's fields in file order; the names are 32-bit-length texts (Text32).
template <typename IO, typename Level> void MenuLevelFields(IO& io, Level& level) {
    io.Field(level.open, "a level's open flag");
    io.Text32(level.activePicture, "an active picture name", kMenuMaxText);
    io.Text32(level.inactivePicture, "an inactive picture name", kMenuMaxText);
    io.Text32(level.levelFile, "a level file name", kMenuMaxText);
}
