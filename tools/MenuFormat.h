// "Levels.mnu": the worlds and levels of the levels menu, binary and readable.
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

// Always ten worlds.
struct SMenuFile {
    SMenuWorldRec worlds[10];
};

SMenuFile ReadMenuBinary(const std::vector<uint8_t>& bytes, const std::string& fileName);
std::vector<uint8_t> WriteMenuBinary(const SMenuFile& file);
class CTextSource;
SMenuFile ParseMenuText(CTextSource& source);
std::string PrintMenuText(const SMenuFile& file);
