// The sound-event catalogue: named events of up to 16 waves, read from "Sounds\main.sel".
#pragma once

#include "core/Str.h"
#include "sound/WaveMgr.h"

#include <cstdint>

// A named sound; each play picks one of its waves at random.
class CSoundEvent {
public:
    static constexpr int kWaveSlots = 16;

    CSoundEvent();
    void Reset();

    // Slots from waveCount on hold the silent filler wave.
    SWave* waves[kWaveSlots];
    int32_t waveCount = 0;
    CStr name;
    // Set when played, cleared when stopped.
    uint8_t started = 0;
};

class CSoundEventMgr {
public:
    static constexpr int kSize = 1024;
    static constexpr int kGroups = 64;
    static constexpr int kEventsPerGroup = 256;

    // Reads the catalogue and loads the waves it names. Entry 0 is the
    // default event, with the silent wave.
    bool Load(const char* path);
    // The event of that name in any letter case, else the default event.
    CSoundEvent& Find(const CStr& name);
    void Clear();

    CSoundEvent events[kSize];
    int32_t count = 0;
};

// The wave in every unused slot of every event.
extern SWave g_fillerWave;
extern CSoundEventMgr g_soundEventMgr;
