// The levels menu: a row of ten worlds and a row of their levels, read from "Levels.mnu".
#pragma once

#include "core/Str.h"
#include "menus/MenuRequest.h"

#include <cstdint>
#include <string>

class CAnim;
class CBinaryReader;

struct SMenuLevel {
    CStr inactivePictureName;
    CStr activePictureName;
    CStr levelFile; // a file name inside the folder "Levels"
    CAnim* inactivePicture = nullptr;
    CAnim* activePicture = nullptr;
    uint8_t open = 0;
};

struct SMenuWorld {
    static constexpr int kMaxLevels = 50;

    SMenuLevel levels[kMaxLevels];
    int32_t levelCount = 0;
    uint8_t open = 0;
    CAnim* activePicture = nullptr;
    CAnim* inactivePicture = nullptr;
};

class MenuLevels {
public:
    static constexpr int kWorlds = 10;
    static constexpr int kShown = 3; // items shown in a row at a time

    // Looks the cursor and arrows up; focus on the worlds, nothing scrolled.
    void SetUp();
    // Reads "Levels.mnu". A missing or damaged file leaves every world locked with no levels.
    bool Load();
    void Update();
    void Draw();
    // The level of the menu with this file name ("level05.lvl", in any
    // case), and its world; nullptr when the menu does not list it.
    SMenuLevel* FindLevel(const char* levelFile, SMenuWorld** world);
    // Makes the text under the rows again when the selection or the records
    // changed since it was made: the levels won of the selected world, or
    // the records of the selected level.
    void RefreshInfo();

    SMenuWorld worlds[kWorlds];
    CAnim* cursor = nullptr;
    CAnim* leftArrowActive = nullptr;
    CAnim* leftArrowInactive = nullptr;
    CAnim* rightArrowActive = nullptr;
    CAnim* rightArrowInactive = nullptr;
    uint8_t focusOnWorlds = 1;
    int32_t worldScroll = 0;
    int32_t levelScroll = 0;
    int32_t selectedWorld = 0;
    int32_t selectedLevel = 0;
    int32_t worldCursorFrame = 0;
    int32_t levelCursorFrame = 0;
    // A level chosen: its path, and the request the game takes with it.
    char chosenLevel[kLevelPathSize] = {};
    EMenuRequest request = MENU_REQUEST_NONE;
    // The text under the rows, large and small; empty when there is none.
    char infoTitle[64] = {};
    char infoLine[64] = {};

private:
    bool ReadWorld(CBinaryReader& in, int w);
    // Locks the worlds from `first` on and empties their level rows.
    void LockFrom(int first);
    void MoveRight();
    void MoveLeft();
    void Choose();
    void DrawInfo();

    // What the text under the rows was made for: world, level, focus and
    // the records' changes.
    int32_t infoMadeFor_[4] = {-1, -1, -1, -1};
    // Each open world's "won of levels", on its picture.
    char wonLabels_[kWorlds][16] = {};
};

extern MenuLevels g_menuLevels;

// True for a level file name that stays inside the folder "Levels" and fits
// the game's level path: no "..", no absolute path, no drive letter.
bool IsLevelFileName(const CStr& name);
// A level's path as the game loads it ("Levels\\level05.lvl") as the menu
// names it: "level05.lvl".
std::string MenuLevelName(const char* levelPath);
