// The sound-event catalogue.
#include "sound/SoundEventMgr.h"

#include "core/BinaryIO.h"
#include "core/DataPath.h"
#include "core/Log.h"
#include "core/SoundFile.h"

#include <bit>

namespace {
// Made silent before any event can refer to it: both live in this file.
SWave MakeFillerWave() {
    SWave wave;
    wave.silent = 1;
    return wave;
}
} // namespace

SWave g_fillerWave = MakeFillerWave();
CSoundEventMgr g_soundEventMgr;

CSoundEvent::CSoundEvent() {
    // No slot is ever null, so waves[0] can be followed without looking at waveCount.
    for (SWave*& wave : waves) wave = &g_fillerWave;
}

void CSoundEvent::Reset() {
    for (SWave*& wave : waves) wave = &g_fillerWave;
    waveCount = 0;
    name = "";
    started = 0;
}

void CSoundEventMgr::Clear() {
    // Entries are reset in place, so pointers held elsewhere still point into the table, but after
    // another Load they may name different events.
    for (int i = 0; i < count; ++i) events[i].Reset();
    events[0].Reset();
    count = 0;
}

static_assert(CSoundEventMgr::kGroups == kSoundGroups &&
              CSoundEventMgr::kEventsPerGroup == kSoundEventsPerGroup &&
              CSoundEvent::kWaveSlots == kSoundWaveSlots);

bool CSoundEventMgr::Load(const char* path) {
    // Clearing comes before opening, so after a failed load the table is empty and Find answers
    // entry 0 for every name.
    Clear();
    FILE* file = OpenDataFile(path, "rb");
    if (!file) {
        g_log.Write(loglevel::NotLoaded, "Cannot load %s", path);
        return false;
    }
    // Entry 0 is taken by the default event, which leaves 1,023 of the 1,024 entries for the file.
    count = 1;
    events[0].waveCount = 1;
    events[0].waves[0] = &g_waveMgr.records[0];

    CBinaryReader in(file);
    CBinaryFields fields(in);
    bool full = false;
    SSoundGroupRec group;
    SSoundEventRec record;
    SSoundSlotRec slot;
    for (int g = 0; g < kGroups; ++g) {
        SoundGroupHead(fields, group);
        const bool groupOn = group.on != 0;
        for (int e = 0; e < kEventsPerGroup; ++e) {
            SoundEventFields(fields, record);
            // The record holds the float's raw bits; a numeric conversion would give a wholly
            // different value.
            const float pitch = std::bit_cast<float>(record.pitchBits);
            const float gain = std::bit_cast<float>(record.gainBits);
            const bool eventOn = record.on != 0;
            CSoundEvent* event = nullptr;
            if (groupOn && eventOn) {
                if (count < kSize) {
                    event = &events[count++];
                    event->name = record.name.c_str();
                } else if (!full) {
                    // The file can switch on 16,384 events; the rest are dropped.
                    g_log.Write(loglevel::TableFull, "CSoundEventMgr::Load out of range");
                    full = true;
                }
            }
            // All slots are read even for an event that is switched off or dropped, because the
            // next record starts right after them.
            for (int s = 0; s < CSoundEvent::kWaveSlots; ++s) {
                SoundSlotFields(fields, slot);
                if (!event || !slot.on) continue;
                SWave& wave = g_waveMgr.GetOrLoad(slot.file.c_str());
                // Waves are packed from index 0: slots 2 and 5 switched on become waves 0 and 1. A
                // file that fails to load still counts, as the silent record, so an event with one
                // such file in three is silent about every third play.
                event->waves[event->waveCount++] = &wave;
                // A file shared by several events keeps the settings of the last.
                wave.pitch = pitch;
                wave.gain = gain;
            }
        }
    }
    // The end-of-file flag is set only by a read past the end, so a file of the exact length is
    // not reported. What was read from a short one is kept.
    if (std::feof(file))
        g_log.Write(loglevel::Survivable, "CSoundEventMgr::Load %s is cut short", path);
    std::fclose(file);
    return true;
}

CSoundEvent& CSoundEventMgr::Find(const CStr& name) {
    CStr upper(name);
    upper.MakeUpper();
    // The first match wins, so a later event of the same name is never found. Stored names are
    // turned to upper case in place, which changes nothing on later searches.
    for (int i = 0; i < count; ++i) {
        events[i].name.MakeUpper();
        if (events[i].name == upper) return events[i];
    }
    g_log.WriteStr(loglevel::Survivable, "CSoundEventMgr::Find not found: " + name);
    return events[0];
}
