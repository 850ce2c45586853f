// "Levels\enemy.en": the enemy types, in their binary form and their readable form.
#pragma once

#include "core/EnemyFile.h"

#include <cstdint>
#include <string>
#include <vector>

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
