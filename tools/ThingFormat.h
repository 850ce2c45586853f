// "Levels\things.thx": the things Pimbo can pick up, in their binary form and their readable form.
#pragma once

#include "core/ThingFile.h"

#include <cstdint>
#include <string>
#include <vector>

extern const char* const kThingSwitchNames[TS_COUNT];

struct SThingFile {
    std::vector<SThingRec> things;
};

SThingFile ReadThingBinary(const std::vector<uint8_t>& bytes, const std::string& fileName);
std::vector<uint8_t> WriteThingBinary(const SThingFile& file);
class CTextSource;
SThingFile ParseThingText(CTextSource& source);
std::string PrintThingText(const SThingFile& file);
