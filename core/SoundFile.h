// "Sounds\main.sel" as the file lays it out, written once: the game's sound
// events, the data tools and the test fixtures all read and write it
// through SoundGroupHead, SoundEventFields and SoundSlotFields.
//
// The file: always 64 groups, each a head and 256 events, each event its
// fields and 16 wave slots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int kSoundGroups = 64;
constexpr int kSoundEventsPerGroup = 256;
constexpr int kSoundWaveSlots = 16;

struct SSoundSlotRec {
    std::string file; // inside the folder "sounds"
    uint8_t on = 0;

    bool IsEmpty() const { return file.empty() && !on; }
};

struct SSoundEventRec {
    std::string name;
    std::string note; // the second string: read and discarded by the game
    int32_t reserved = 0;
    uint32_t pitchBits = 0; // float bits, kept exactly
    uint32_t gainBits = 0;
    uint8_t on = 0;
    SSoundSlotRec slots[kSoundWaveSlots];

    bool IsEmpty() const {
        if (!name.empty() || !note.empty() || reserved || pitchBits || gainBits || on) return false;
        for (const SSoundSlotRec& slot : slots)
            if (!slot.IsEmpty()) return false;
        return true;
    }
};

struct SSoundGroupRec {
    uint8_t on = 0;
    std::string name; // read and discarded by the game
    std::vector<SSoundEventRec> events = std::vector<SSoundEventRec>(kSoundEventsPerGroup);

    bool IsEmpty() const {
        if (on || !name.empty()) return false;
        for (const SSoundEventRec& event : events)
            if (!event.IsEmpty()) return false;
        return true;
    }
};

struct SSoundFile {
    std::vector<SSoundGroupRec> groups = std::vector<SSoundGroupRec>(kSoundGroups);
};

// A group's head in file order.
template <typename IO, typename Group> void SoundGroupHead(IO& io, Group& group) {
    io.Field(group.on, "a group switch");
    io.Field(group.name, "a group name");
}

// An event's own fields in file order; its 16 slots follow (SoundSlotFields).
template <typename IO, typename Event> void SoundEventFields(IO& io, Event& event) {
    io.Field(event.name, "an event name");
    io.Field(event.note, "an event's second string");
    io.Field(event.reserved, "an event's reserved value");
    io.Field(event.pitchBits, "a pitch");
    io.Field(event.gainBits, "a gain");
    io.Field(event.on, "an event switch");
}

template <typename IO, typename Slot> void SoundSlotFields(IO& io, Slot& slot) {
    io.Field(slot.file, "a wave file name");
    io.Field(slot.on, "a wave switch");
}
