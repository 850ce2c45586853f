// The sound device and its voices.
#include "sound/SoundDevice.h"

#include "core/Log.h"

#include <AL/al.h>
#include <AL/alut.h>

// Opens OpenAL, owns its 16 sources and plays loaded waves on them. StartOpening may probe the
// default device in the background; Init collects that result, makes the context current and
// creates the sources. PlayWave asks FindVoice for a source and notes it in the wave, which is how
// StopWave finds it later. A non-null context_ is the sign of an open device, and without it
// playing, stopping and pausing do nothing.
CSoundDevice g_soundDevice;

namespace {
// The screen is 640 pixels wide: sounds span 0 to 4 OpenAL units across it.
constexpr float kPixelsPerUnit = 160.0f;
} // namespace

void CSoundDevice::StartOpening() {
    // Replacing a running future would block here until its thread had finished.
    if (opening_.valid()) return;
    opening_ = std::async(std::launch::async, [] { return alcOpenDevice(nullptr); });
}

ALCdevice* CSoundDevice::TakeOpened(const char* deviceName) {
    if (!opening_.valid()) return alcOpenDevice(deviceName);
    // Waits for the thread if it is still probing. get() also leaves opening_ invalid, so the
    // device is handed over once and Shutdown will not close it a second time.
    ALCdevice* opened = opening_.get();
    if (!deviceName) return opened; // found or not, the default was looked for
    if (opened) alcCloseDevice(opened);
    return alcOpenDevice(deviceName);
}

bool CSoundDevice::Init(const char* deviceName) {
    if (device_) Shutdown();
    for (SVoice& voice : voices) voice = SVoice();
    g_waveMgr.MakeSilentRecord();

    device_ = TakeOpened(deviceName);
    if (device_) {
        context_ = alcCreateContext(device_, nullptr);
        // OpenAL calls act on the current context, so one that cannot be made current is given up
        // together with its device.
        if (context_ && !alcMakeContextCurrent(context_)) {
            alcDestroyContext(context_);
            context_ = nullptr;
        }
        if (!context_) {
            alcCloseDevice(device_);
            device_ = nullptr;
        }
    }
    if (!context_) {
        // A machine without a sound card, or a headless run.
        g_log.Write(loglevel::Survivable,
                    "CSoundDevice::Init no sound device, the game runs silent");
        return true;
    }
    // ALUT only reads the WAV files; the device and context are ours.
    alutReady_ = alutInitWithoutContext(nullptr, nullptr);
    if (!alutReady_)
        g_log.Write(loglevel::Survivable, "CSoundDevice::Init %s",
                    alutGetErrorString(alutGetError()));

    // Clears any earlier error, which would otherwise be blamed on the first source.
    alGetError();
    const ALfloat orientation[6] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    alListener3f(AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    alListenerfv(AL_ORIENTATION, orientation);
    for (int v = 0; v < kVoices; ++v) {
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR)
            g_log.Write(loglevel::Survivable, "error on: alGenSources %d", v);
        voices[v].source = source;
        voices[v].busy = 0;
    }
    g_log.Write(loglevel::Ready, "OpenAL init done");
    return true;
}

// The order matters. Sources let go of their buffers first, as OpenAL will not delete a buffer
// still attached to one. The waves are cleared while context_ is still set, because
// CWaveMgr::Clear deletes buffers only on an open device. The context goes before its device,
// which cannot be closed while it has one.
void CSoundDevice::Shutdown() {
    if (context_) {
        for (SVoice& voice : voices) {
            if (voice.source == 0) continue;
            alSourceStop(voice.source);
            alSourcei(voice.source, AL_BUFFER, 0);
            alDeleteSources(1, &voice.source);
        }
    }
    g_waveMgr.Clear();
    for (SVoice& voice : voices) voice = SVoice();
    if (alutReady_) alutExit();
    alutReady_ = false;
    if (context_) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        context_ = nullptr;
    }
    if (device_) alcCloseDevice(device_);
    device_ = nullptr;
    if (opening_.valid())
        if (ALCdevice* unused = opening_.get()) alcCloseDevice(unused);
}

void CSoundDevice::SetPlayListener() {
    // The middle of the screen is 320 / 160 = 2 units. Sources lie at y 0, so with z 0 a sound at
    // pixel 320 is 2 units away and one at pixel 0 about 2.8.
    if (IsOpen()) alListener3f(AL_POSITION, 2.0f, 2.0f, 0.0f);
}

bool CSoundDevice::IsPlaying(const SVoice& voice) const {
    if (!IsOpen()) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

int CSoundDevice::FindVoice(int32_t voiceClass) {
    // Voices not marked busy are taken first, without asking OpenAL. Only when all 15 are marked
    // are their real states queried.
    for (int v = 1; v < kVoices; ++v)
        if (!voices[v].busy) return v;
    for (int v = 1; v < kVoices; ++v) {
        if (!IsPlaying(voices[v])) {
            voices[v].busy = 0;
            return v;
        }
    }
    if (voiceClass < 0) return -1;
    // Voice 0 is kept back to be cut off when all the others play.
    if (IsOpen()) alSourceStop(voices[0].source);
    return 0;
}

bool CSoundDevice::PlayWave(SWave& wave, float x, float /*y*/, float z, uint8_t loop) {
    if (wave.silent || !wave.loaded || !IsOpen()) return true;
    const int v = FindVoice(wave.voiceClass);
    if (v < 0) return false;
    const ALuint source = voices[v].source;
    // Only the latest source is kept: if a wave overlaps itself, StopWave reaches just the last
    // one started.
    wave.source = source;
    voices[v].busy = 1;
    // Errors left by others are not this wave's.
    alGetError();
    // OpenAL refuses a new buffer on a playing source, so FindVoice must not hand back one that
    // still sounds.
    alSourcei(source, AL_BUFFER, static_cast<ALint>(wave.buffer));
    alSourcef(source, AL_PITCH, wave.pitch);
    alSourcef(source, AL_GAIN, wave.gain);
    // Pixel 480 becomes 3.0, one unit to the right of a level's listener.
    alSource3f(source, AL_POSITION, x / kPixelsPerUnit, 0.0f, z);
    alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
    if (alGetError() != AL_NO_ERROR) {
        g_log.WriteStr(loglevel::Survivable, "error on: alSourcePlay ~ " + wave.name);
        return false;
    }
    return true;
}

void CSoundDevice::PauseVoices(bool pause) {
    if (!IsOpen()) return;
    for (SVoice& voice : voices) {
        // 0 is neither playing nor paused, so a voice whose query fails is left alone.
        ALint state = 0;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        if (pause && state == AL_PLAYING)
            alSourcePause(voice.source);
        else if (!pause && state == AL_PAUSED)
            alSourcePlay(voice.source);
    }
}

void CSoundDevice::StopWave(const SWave& wave) {
    if (IsOpen() && wave.source != 0) alSourceStop(wave.source);
}
