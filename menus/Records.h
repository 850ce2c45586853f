// The best a player has done in each level, remembered across runs in
// "Records.txt" beside Progress.txt: the shortest win, the highest score and
// the fewest lives lost, each kept on its own, with the day of the latest.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SLevelRecord {
    std::string level;      // the file name as the levels menu lists it
    int32_t timeFrames = 0; // the shortest win
    int32_t score = 0;      // the highest score of a win
    int32_t livesLost = 0;  // the fewest lives lost in a win
    char date[11] = {};     // YYYY-MM-DD of the latest record
};

// The measures one win bettered; every one of them for a level's first win.
struct SRecordsFallen {
    bool time = false, score = false, lives = false;
    bool Any() const { return time || score || lives; }
};

class CRecords {
public:
    // Reads the file; a missing or damaged file holds no records, and a line
    // that is not whole or names no level of the menu is passed over.
    void Load();
    // The record of a level of the menu by its file name; nullptr while it
    // has never been won.
    const SLevelRecord* Find(const char* levelFile) const;
    // A level won, from its path ("Levels\level05.lvl"), on the local date
    // "YYYY-MM-DD": each measure it betters becomes the record, and the file
    // is saved when one did. Nothing falls for a level the menu does not list.
    SRecordsFallen Win(const char* levelPath, int32_t timeFrames, int32_t score, int32_t livesLost,
                       const char* date);
    // Rises with every change, so that a screen showing records knows when
    // its text is stale.
    int32_t Changes() const { return changes_; }

    // Off while the game plays its demo: nothing is recorded then.
    bool remember = true;

private:
    SLevelRecord* RecordOf(const char* levelFile);
    void Save() const;

    std::vector<SLevelRecord> records_;
    int32_t changes_ = 0;
};

extern CRecords g_records;

// The date as a record keeps it: ten characters, digits but for the dashes
// of YYYY-MM-DD.
bool IsRecordDate(const char* date);
