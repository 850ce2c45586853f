// The binary data formats by name: compile a readable source, decompile a binary file.
#pragma once

#include "tools/AniFormat.h"
#include "tools/EnemyFormat.h"
#include "tools/LevelFormat.h"

#include <cstdint>
#include <string>
#include <vector>

// anims, enemies, things, sounds, level, menu.
bool IsFormatName(const std::string& kind);
const char* FormatNames();

// What a level needs to place its enemies by cell: the walking picture heights.
EnemyHeightFn MakeEnemyHeights(const SAniFile& anims, const SEnemyFile& enemies);

std::vector<uint8_t> CompileText(const std::string& kind, const std::string& text,
                                 const std::string& fileName,
                                 const EnemyHeightFn& heights = nullptr);
std::string DecompileBinary(const std::string& kind, const std::vector<uint8_t>& bytes,
                            const std::string& fileName, const EnemyHeightFn& heights = nullptr);

// Names compared the game's way: upper-cased, keeping what follows the last backslash where the
// game does.
std::string UpperName(const std::string& name);
std::string GameFileName(const std::string& name);
