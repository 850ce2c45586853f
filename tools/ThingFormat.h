// "Levels\things.thx": the things Pimbo can pick up, in their binary form and their readable form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The one-byte switches of a thing, in file order after the two tool levels.
enum EThingSwitch {
    TS_BASEBALL,
    TS_BOMB,
    TS_BLAST,
    TS_MINE,
    TS_MAGIC_RING,
    TS_MAGIC_WAND,
    TS_ALARM_CLOCK,
    TS_INVULNERABLE,
    TS_FREEZE,
    TS_CRYSTAL,
    TS_STORM,
    TS_WEATHER,
    TS_COUNT
};
extern const char* const kThingSwitchNames[TS_COUNT];

struct SThingRec {
    std::string name;
    int8_t digLevel = 0, hammerLevel = 0;
    uint8_t switches[TS_COUNT] = {};
    int8_t letter = 0; // 1..5 = E, X, T, R, A
    uint8_t toolbox = 0;
    int32_t points = 0;
    std::string anim;
};

struct SThingFile {
    std::vector<SThingRec> things;
};

SThingFile ReadThingBinary(const std::vector<uint8_t>& bytes, const std::string& fileName);
std::vector<uint8_t> WriteThingBinary(const SThingFile& file);
class CTextSource;
SThingFile ParseThingText(CTextSource& source);
std::string PrintThingText(const SThingFile& file);
