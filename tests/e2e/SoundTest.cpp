// The game heard from outside: what OpenAL's wave-file output records of a run.
#include "support/GameRun.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The largest sample of a 16-bit PCM WAV file, past its 44-byte header.
int PeakOf(const std::string& wav) {
    int peak = 0;
    // The condition i + 1 < size drops an odd last byte, and a file of 44 bytes or fewer gives a
    // peak of 0.
    for (size_t i = 44; i + 1 < wav.size(); i += 2) {
        // Samples are little-endian and signed: bytes FF FE make 0xFEFF, which the cast turns into
        // -257, a peak of 257.
        const int sample = static_cast<int16_t>(static_cast<uint8_t>(wav[i]) |
                                                (static_cast<uint8_t>(wav[i + 1]) << 8));
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

} // namespace

TEST(Sound, TheMenuMusicPlaysFromTheStart) {
    const std::string data = LinkedDataDir();
    const std::string conf = data + "/alsoft.conf";
    const std::string recorded = data + "/heard.wav";
    // OpenAL Soft's wave driver writes to a file what would be played. The int16 sample type is
    // what PeakOf expects.
    WriteFile(conf, "[general]\ndrivers=wave\nchannels=stereo\nsample-type=int16\nfrequency="
                    "22050\n[wave]\nfile=" +
                        recorded + "\n");
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    const SGameRun run = RunGame(data, {"--frames", "40"});
    // The variable is removed before the assertions, since a failed one returns at once and would
    // leave it set for later tests.
    unsetenv("ALSOFT_CONF");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(run.LogHas("16 OpenAL init done"));
    const std::string wav = ReadFile(recorded);
    ASSERT_GT(wav.size(), 44u);
    EXPECT_GT(PeakOf(wav), 500) << "the menu music is heard";
    EXPECT_EQ(run.stderrText.find("device not closed"), std::string::npos)
        << "the sound device is closed at exit";
}

TEST(Sound, WithoutADeviceTheGameRunsSilent) {
    const std::string data = LinkedDataDir();
    // With no driver of that name, OpenAL Soft finds no device to open.
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    const SGameRun run = RunGame(data, {"--frames", "40"});
    unsetenv("ALSOFT_DRIVERS");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(run.LogHas(" 3 CSoundDevice::Init no sound device, the game runs silent"));
}
