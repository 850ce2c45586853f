// Sound test fixtures: sine WAVs, "main.sel" catalogues, and a device that
// records what it plays into a WAV file.
#pragma once

#include "core/BinaryIO.h"
#include "core/Log.h"
#include "core/SoundFile.h"
#include "sound/GameSounds.h"
#include "sound/SoundDevice.h"
#include "sound/SoundEventMgr.h"
#include "sound/WaveMgr.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <AL/al.h>

#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace soundtest {

constexpr int kRate = 22050;

// A 16-bit mono PCM WAV of a sine.
inline void WriteSineWav(const std::string& path, int samples, double hertz = 440.0,
                         int amplitude = 12000) {
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    CBinaryWriter out(file);
    const int32_t dataBytes = samples * 2;
    out.Bytes("RIFF", 4);
    out.Int32(36 + dataBytes);
    out.Bytes("WAVEfmt ", 8);
    out.Int32(16);
    out.UInt16(1); // PCM
    out.UInt16(1); // mono: only mono sounds are placed in space
    out.Int32(kRate);
    out.Int32(kRate * 2);
    out.UInt16(2);
    out.UInt16(16);
    out.Bytes("data", 4);
    out.Int32(dataBytes);
    for (int i = 0; i < samples; ++i)
        out.UInt16(static_cast<uint16_t>(
            static_cast<int16_t>(amplitude * std::sin(2.0 * M_PI * hertz * i / kRate))));
    std::fclose(file);
}

struct SSelWave {
    std::string file;
    bool on = true;
};

struct SSelEvent {
    std::string name;
    std::vector<SSelWave> waves;
    float pitch = 1.0f;
    float gain = 1.0f;
    bool on = true;
};

struct SSelGroup {
    std::vector<SSelEvent> events;
    bool on = true;
};

// The full tree of 64 groups x 256 events x 16 wave slots; what the groups
// leave out is written empty and switched off.
inline void WriteSel(const std::string& path, const std::vector<SSelGroup>& groups) {
    CByteFields out;
    for (size_t g = 0; g < kSoundGroups; ++g) {
        const SSelGroup* group = g < groups.size() ? &groups[g] : nullptr;
        SSoundGroupRec head;
        head.on = group && group->on ? 1 : 0;
        head.name = "group";
        SoundGroupHead(out, std::as_const(head));
        for (size_t e = 0; e < kSoundEventsPerGroup; ++e) {
            const SSelEvent* event =
                group && e < group->events.size() ? &group->events[e] : nullptr;
            SSoundEventRec record;
            record.name = event ? event->name : "";
            record.note = "note";
            record.pitchBits = std::bit_cast<uint32_t>(event ? event->pitch : 0.0f);
            record.gainBits = std::bit_cast<uint32_t>(event ? event->gain : 0.0f);
            record.on = event && event->on ? 1 : 0;
            SoundEventFields(out, std::as_const(record));
            for (size_t s = 0; s < kSoundWaveSlots; ++s) {
                const SSelWave* wave =
                    event && s < event->waves.size() ? &event->waves[s] : nullptr;
                const SSoundSlotRec slot{wave ? wave->file : "",
                                         static_cast<uint8_t>(wave && wave->on ? 1 : 0)};
                SoundSlotFields(out, slot);
            }
        }
    }
    WriteFile(path, out.bytes);
}

// One group holding the events.
inline void WriteSel(const std::vector<SSelEvent>& events) {
    WriteSel("Sounds/main.sel", {SSelGroup{events}});
}

// OpenAL-soft reads its configuration once per process, so every sound test
// of a process records into the same file; each device opening starts it anew.
inline const std::string& RecordingPath() {
    static const std::string path = [] {
        char cwd[4096];
        const std::string dir = getcwd(cwd, sizeof cwd) ? cwd : ".";
        const std::string conf = dir + "/alsoft-wave.conf";
        const std::string wav = dir + "/recording.wav";
        WriteFile(conf,
                  "[general]\ndrivers=wave\nchannels=stereo\nsample-type=int16\nfrequency=22050\n"
                  "hrtf=false\ndither=false\n[wave]\nfile=" +
                      wav + "\n");
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        unsetenv("ALSOFT_DRIVERS");
        return wav;
    }();
    return path;
}

struct SRecording {
    int channels = 0;
    std::vector<int16_t> samples; // interleaved
};

// The samples the device wrote; the sizes in the header are only right once
// the device is closed, so the data runs to the end of the file.
inline SRecording ReadRecording() {
    SRecording recording;
    const std::string bytes = ReadFile(RecordingPath());
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        uint32_t size = 0;
        for (int i = 3; i >= 0; --i) size = size << 8 | static_cast<uint8_t>(bytes[at + 4 + i]);
        at += 8;
        if (id == "fmt " && at + 2 < bytes.size())
            recording.channels =
                static_cast<uint8_t>(bytes[at + 2]) | static_cast<uint8_t>(bytes[at + 3]) << 8;
        if (id == "data") {
            for (; at + 1 < bytes.size(); at += 2)
                recording.samples.push_back(static_cast<int16_t>(
                    static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8));
            break;
        }
        at += size;
    }
    return recording;
}

// Waits for a voice to finish, at most a few seconds.
inline void WaitUntilStopped(uint32_t source) {
    for (int i = 0; i < 500; ++i) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) return;
        usleep(10000);
    }
    ADD_FAILURE() << "the sound did not end";
}

inline bool IsPlaying(uint32_t source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

inline int BusyVoices() {
    int busy = 0;
    for (const SVoice& voice : g_soundDevice.voices) busy += voice.busy;
    return busy;
}

// How many lines of the log hold the text.
inline int LogLinesContaining(const std::string& text) {
    int n = 0;
    for (const std::string& line : LogLines()) n += line.find(text) != std::string::npos;
    return n;
}

// Each test starts with empty catalogues, a fresh log and, unless it says
// otherwise, a recording device.
class SoundTest : public testing::Test {
protected:
    void SetUp() override {
        RecordingPath();
        ResetLog();
        g_soundEventMgr.Clear();
        g_waveMgr.Clear();
        mkdir("Sounds", 0755);
    }
    void TearDown() override {
        g_soundDevice.Shutdown();
        g_soundEventMgr.Clear();
        g_gameSounds.ConnectSwitches(nullptr, nullptr);
    }
    void OpenRecordingDevice() {
        g_soundDevice.Init();
        ASSERT_TRUE(g_soundDevice.IsOpen()) << "the wave-file backend of OpenAL-soft did not open";
    }
};

} // namespace soundtest
