// The level checker: what a level needs to be played to its end, fault by fault.
#pragma once

#include "tools/EnemyFormat.h"
#include "tools/LevelFormat.h"

#include <string>
#include <vector>

struct SLevelFault {
    int col = -1, row = -1; // the cell it concerns; -1 when the whole level
    std::string text;
};

// Every fault of one level: cells the game does not know, the start, the way
// back to the exit from everywhere Pimbo can go, enemies placed in the air or
// of unknown types, and enemies no trap can finish. With the things, an enemy
// no trap can finish passes when an enemy Pimbo can trap may drop a weapon
// that reaches it: a blast when it walks a row Pimbo can stand in, a mine or
// a ball when it walks next to where he can stand. Empty for a good level.
struct SThingFile;
std::vector<SLevelFault> CheckLevel(const SLevelRec& level, const SEnemyFile& enemies,
                                    const EnemyHeightFn& heights,
                                    const SThingFile* things = nullptr);
// "NAME column C, row R: text", or "NAME: text" for the whole level.
std::string FaultLine(const std::string& levelName, const SLevelFault& fault);
