// "Levels\enemy.en": the enemy types, in their binary form and their readable form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SEnemyPointRec {
    int32_t radius = 0, x = 0, y = 0; // the file stores the radius first
};

struct SEnemyDropRec {
    std::string thing;
    int32_t chance = 0;
};

struct SEnemyTypeRec {
    std::string name;
    int32_t reserved = 0;
    int32_t weightRandom = 0, weightReverse = 0, weightChase = 0, weightFlee = 0;
    int32_t decisionPercent = 0, lives = 0, trapTime = 0, speedX = 0, speedY = 0, canGenerate = 0;
    uint8_t isKey = 0, spare = 0;
    std::vector<SEnemyPointRec> points;
    std::string anims[9];
    uint8_t flags[10] = {};
    int32_t dropCount = 0;
    std::vector<SEnemyDropRec> drops;
};

struct SEnemyFile {
    std::vector<SEnemyTypeRec> types;
};

// The names of the nine animation slots in the readable form.
extern const char* const kEnemySlotNames[9];

SEnemyFile ReadEnemyBinary(const std::vector<uint8_t>& bytes, const std::string& fileName);
std::vector<uint8_t> WriteEnemyBinary(const SEnemyFile& file);
class CTextSource;
SEnemyFile ParseEnemyText(CTextSource& source);
std::string PrintEnemyText(const SEnemyFile& file);
