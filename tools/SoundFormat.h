// "Sounds\main.sel": the sound events, in their binary form and their readable form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SSoundSlotRec {
    std::string file; // inside the folder "sounds"
    uint8_t on = 0;
};

struct SSoundEventRec {
    std::string name;
    std::string note; // the second string: read and discarded by the game
    int32_t reserved = 0;
    uint32_t pitchBits = 0; // float bits, kept exactly
    uint32_t gainBits = 0;
    uint8_t on = 0;
    SSoundSlotRec slots[16];

    bool IsEmpty() const;
};

struct SSoundGroupRec {
    uint8_t on = 0;
    std::string name; // read and discarded by the game
    std::vector<SSoundEventRec> events = std::vector<SSoundEventRec>(256);

    bool IsEmpty() const;
};

// Always 64 groups of 256 events of 16 wave slots.
struct SSoundFile {
    std::vector<SSoundGroupRec> groups = std::vector<SSoundGroupRec>(64);
};

SSoundFile ReadSoundBinary(const std::vector<uint8_t>& bytes, const std::string& fileName);
std::vector<uint8_t> WriteSoundBinary(const SSoundFile& file);
class CTextSource;
SSoundFile ParseSoundText(CTextSource& source);
std::string PrintSoundText(const SSoundFile& file);
