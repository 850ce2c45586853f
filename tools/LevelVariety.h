// How alike the campaign's levels are, and what each one is built from: the
// check that every level plays its own map.
#pragma once

#include "core/LevelFile.h"

#include <map>
#include <string>
#include <vector>

// What one level is built from.
struct SLevelTraits {
    std::string name;
    std::vector<int> floorRows; // the rows that hold some floor, top first
    double fieldShare = 0;      // the share of the 220 cells that are not bare air
    std::vector<std::string> mechanics;
};

// Two levels side by side: the share of their non-air cells that agree.
struct SLevelLikeness {
    std::string a, b;
    double cells = 0;    // the same cell records in the same places
    double mirrored = 0; // the same, one level mirrored left to right
    double coarse = 0;   // the same kinds of place (floor, ladder, ground, teleport,
                         // pad, lift, drop), straight or mirrored
    double Most() const;
};

struct SVarietyReport {
    std::vector<SLevelTraits> levels;
    std::vector<SLevelLikeness> alike; // pairs more alike than the limit, most alike first
    std::map<std::string, std::vector<std::string>> crowdedRows; // floor rows → the levels
};

// Every pair of levels (named by file) more alike than `limit`, and every
// floor-row pattern more than `patternLimit` levels share.
SVarietyReport CheckVariety(const std::map<std::string, SLevelRec>& levels, double limit = 0.7,
                            size_t patternLimit = 15);
SLevelTraits TraitsOf(const std::string& name, const SLevelRec& level);
SLevelLikeness LikenessOf(const std::string& nameA, const SLevelRec& a, const std::string& nameB,
                          const SLevelRec& b);
// "rows 1,4,7,10".
std::string RowsKey(const std::vector<int>& rows);
// One line per fault, each starting with its key: "LEVELA ~ LEVELB: ..." or
// "rows R,R,...: ...".
std::vector<std::string> VarietyFaults(const SVarietyReport& report, double limit = 0.7,
                                       size_t patternLimit = 15);
// The key of a fault line: what comes before its ": ".
std::string FaultKey(const std::string& line);
// The levels of a data set by their short names (level07), the campaign's
// levels only (final.lvl and other files are left out).
std::map<std::string, SLevelRec> CampaignLevels(const std::map<std::string, SLevelRec>& files);
