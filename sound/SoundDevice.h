// The sound device: the OpenAL device and context, the listener and the 16 voices.
#pragma once

#include "sound/WaveMgr.h"

#include <AL/alc.h>

#include <cstdint>
#include <future>

// One OpenAL source onto which waves are played.
struct SVoice {
    // Set when a wave was started; cleared only when the voice is found stopped.
    uint8_t busy = 0;
    uint32_t source = 0;
};

class CSoundDevice {
public:
    static constexpr int kVoices = 16;

    // Starts looking for the default device on a thread of its own: probing
    // a machine's sound can take long, and the window and the renderer start
    // meanwhile. Init takes the device found; Shutdown closes one never taken.
    void StartOpening();
    // Opens the named device, or the default one for nullptr. Without a
    // device the game runs silent, so this always answers true.
    bool Init(const char* deviceName = nullptr);
    // Closes the device and frees every wave. The game leaves its device
    // open to the end; tests close it to finish a recording.
    void Shutdown();
    bool IsOpen() const { return context_ != nullptr; }

    // The listener of a level: the centre of the play area.
    void SetPlayListener();
    // Plays a wave at pixel position x (y is not used) on a free voice.
    bool PlayWave(SWave& wave, float x, float y, float z, uint8_t loop);
    // Stops the voice the wave was last started on, whatever plays there now.
    void StopWave(const SWave& wave);
    // Holds every playing voice where it is, or lets the held ones play on.
    void PauseVoices(bool pause);
    // A voice among 1..15, else voice 0 cut off (or -1 for a negative class).
    int FindVoice(int32_t voiceClass);

    SVoice voices[kVoices];

private:
    bool IsPlaying(const SVoice& voice) const;

    ALCdevice* TakeOpened(const char* deviceName);

    std::future<ALCdevice*> opening_;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    bool alutReady_ = false;
};

extern CSoundDevice g_soundDevice;
