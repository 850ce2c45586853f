// The wave library.
#include "sound/WaveMgr.h"

#include "core/DataPath.h"
#include "core/Log.h"
#include "sound/SoundDevice.h"

#include <AL/al.h>
#include <AL/alut.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

CWaveMgr g_waveMgr;

namespace {

// ALUT opens the file itself and would wait for ever on a FIFO in the wave's
// place, and read a file of any size: only a regular file of at most
// kMaxWaveBytes goes to it. (Handing it the bytes instead is no better: its
// reader of files in memory reads past the end of a cut one.)
bool IsWaveFile(const std::string& path) {
    FILE* file = OpenRegularFile(path.c_str(), "rb");
    if (!file) return false;
    struct stat st;
    const bool ok = fstat(fileno(file), &st) == 0 && st.st_size <= CWaveMgr::kMaxWaveBytes;
    std::fclose(file);
    return ok;
}

} // namespace

CWaveMgr::CWaveMgr() {
    MakeSilentRecord();
}

void CWaveMgr::MakeSilentRecord() {
    records[0].loaded = 1;
    records[0].silent = 1;
    records[0].name = "";
}

void CWaveMgr::Clear() {
    for (SWave& record : records) {
        if (record.buffer != 0 && g_soundDevice.IsOpen()) alDeleteBuffers(1, &record.buffer);
        record = SWave();
    }
    MakeSilentRecord();
}

SWave& CWaveMgr::GetOrLoad(const CStr& name) {
    if (name.Length() == 0) return records[0];
    CStr upper(name);
    upper.MakeUpper();
    for (SWave& record : records)
        if (record.loaded && record.name == upper) return record;
    for (SWave& record : records) {
        if (record.loaded) continue;
        if (Load(record, name)) return record;
        return records[0];
    }
    g_log.Write(loglevel::TableFull, "CWaveMgr::Add out of range");
    return records[0];
}

bool CWaveMgr::Load(SWave& record, const CStr& name) {
    // ResolveDataPath refuses any name that climbs out of "sounds".
    const CStr path = "sounds\\" + name;
    std::string resolved;
    if (!ResolveDataPath(path.c_str(), resolved)) {
        g_log.Write(loglevel::NotLoaded, "Cannot load %s", name.c_str());
        return false;
    }
    record = SWave();
    if (!IsWaveFile(resolved)) {
        g_log.Write(loglevel::NotLoaded, "Cannot load %s", name.c_str());
        return false;
    }
    if (!g_soundDevice.IsOpen()) {
        // Without a device the wave is only checked for and kept as silence,
        // so the catalogues look the same as on a machine with sound.
        record.silent = 1;
    } else {
        // ALUT refuses to load while an OpenAL error is pending.
        alGetError();
        ALenum format = 0;
        ALsizei size = 0;
        ALfloat frequency = 0.0f;
        record.data = alutLoadMemoryFromFile(resolved.c_str(), &format, &size, &frequency);
        // A rate no recording has (none, or beyond what an int holds) is a
        // damaged header; the comparisons also fail for NaN.
        if (record.data && !(frequency >= 1.0f && frequency <= CWaveMgr::kMaxWaveRate)) {
            std::free(record.data);
            record.data = nullptr;
        }
        if (!record.data) {
            g_log.Write(loglevel::NotLoaded, "Cannot load %s", name.c_str());
            return false;
        }
        record.format = format;
        record.size = size;
        record.frequency = static_cast<int32_t>(frequency);
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        bool ok = alGetError() == AL_NO_ERROR;
        if (!ok) {
            g_log.Write(loglevel::NotLoaded, "error on: alGenBuffers %s", name.c_str());
        } else {
            alBufferData(buffer, format, record.data, size, record.frequency);
            ok = alGetError() == AL_NO_ERROR;
            if (!ok) {
                g_log.Write(loglevel::NotLoaded, "error on: alBufferData %s", name.c_str());
                alDeleteBuffers(1, &buffer);
            }
        }
        std::free(record.data);
        record.data = nullptr;
        if (!ok) {
            record = SWave();
            return false;
        }
        record.buffer = buffer;
        g_log.Write(loglevel::Loaded, "Sound(%d) '%s'", static_cast<int>(buffer), name.c_str());
    }
    record.name = name;
    record.name.MakeUpper();
    record.loaded = 1;
    return true;
}

SWave* LoadAnimSound(const CStr& name) {
    return &g_waveMgr.GetOrLoad(name);
}
