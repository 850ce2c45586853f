// The data check: every name the game looks up, and every name the data files give each other, must
// exist.
#pragma once

#include "tools/AniFormat.h"
#include "tools/EnemyFormat.h"
#include "tools/LevelFormat.h"
#include "tools/MenuFormat.h"
#include "tools/SoundFormat.h"
#include "tools/ThingFormat.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// A built data folder, read back through the formats.
struct SDataSet {
    std::string dir;
    std::set<std::string> files; // relative paths, upper case, '/' separators
    SAniFile anims;
    SEnemyFile enemies;
    SThingFile things;
    SSoundFile sounds;
    SMenuFile menu;
    std::map<std::string, SLevelRec> levels; // by upper-case file name
};

// Throws CDataError when a data file cannot be read.
SDataSet LoadDataSet(const std::string& dir);
// One line per problem; empty when the data is complete.
std::vector<std::string> CheckDataSet(const SDataSet& data);
// The on-disk path of a data path as the game names it (backslashes, any case), or "" if absent.
std::string FindDataFile(const SDataSet& data, const std::string& gamePath);
