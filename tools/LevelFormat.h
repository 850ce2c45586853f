// Level files ("Levels\*.lvl"): header, props, the 20 x 11 cells and the enemies, binary and
// readable.
#pragma once

#include "core/LevelFile.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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
