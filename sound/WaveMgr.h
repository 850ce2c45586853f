// The wave library: every WAV file the game plays, loaded once into an OpenAL buffer.
#pragma once

#include "core/Str.h"

#include <cstdint>

// One loaded wave with the playback settings of the sound events that name it.
struct SWave {
    uint8_t loaded = 0;
    // Playing a silent wave does nothing.
    uint8_t silent = 0;
    // The file name as requested, in upper case.
    CStr name;
    int32_t size = 0;
    int32_t frequency = 0;
    int32_t format = 0;
    // The samples while loading; released after the upload.
    void* data = nullptr;
    uint32_t buffer = 0;
    float pitch = 0.0f;
    float gain = 0.0f;
    // 0 for effects, 1 for music.
    int32_t voiceClass = 0;
    // The voice the wave was last started on.
    uint32_t source = 0;
};

class CWaveMgr {
public:
    static constexpr int kSize = 2048;
    // The largest WAV file loaded (the longest music is under 1 MB).
    static constexpr long kMaxWaveBytes = 32 << 20;
    // The highest sample rate taken, in Hz: the game's waves are 22,050 Hz,
    // studio recordings at most 384,000.
    static constexpr float kMaxWaveRate = 1000000.0f;

    CWaveMgr();

    // The record of a file under "sounds\", loading it on the first request.
    // Never fails: a file that cannot be loaded answers the silent record 0.
    SWave& GetOrLoad(const CStr& name);
    // Record 0: the silent wave that failed look-ups answer.
    void MakeSilentRecord();
    // Frees every buffer and forgets every wave.
    void Clear();

    SWave records[kSize];

private:
    bool Load(SWave& record, const CStr& name);
};

extern CWaveMgr g_waveMgr;

// An animation's sound, fetched by name as the animation library is read.
SWave* LoadAnimSound(const CStr& name);
