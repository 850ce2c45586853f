// The sound device: what a headless run records, the voices, the listener,
// and silence without a device.
#include "sound/SoundDevice.h"

#include "unit/SoundFixtures.h"

#include <algorithm>
#include <cstdlib>

using namespace soundtest;

namespace {

// Plays short generated tones through OpenAL Soft's wave-file output and checks them in two ways:
// by the samples recorded, which Measure sums into an SBalance, and by the sources and busy flags
// of the voices. PlayWave picks a voice from the shared pool and leaves its source in the wave,
// which is how a test learns which voice was taken. A test that reads the recording must shut the
// device down first, and each new opening starts the file afresh. The last test runs the same
// calls with no device at all.
struct SBalance {
    int peak = 0;
    double left = 0;
    double right = 0;
};

// Expects interleaved stereo. Absolute values are summed because the two halves of a sine would
// otherwise cancel out. The samples widen to int before std::abs, so -32768 gives 32768 without
// overflow. An empty recording gives zeros, and an odd last sample is left out.
SBalance Measure(const SRecording& recording) {
    SBalance balance;
    for (size_t i = 0; i + 1 < recording.samples.size(); i += 2) {
        const int l = std::abs(recording.samples[i]);
        const int r = std::abs(recording.samples[i + 1]);
        balance.peak = std::max({balance.peak, l, r});
        balance.left += l;
        balance.right += r;
    }
    return balance;
}

} // namespace

// Adds nothing to SoundTest; it gives these tests a suite name of their own.
class SoundDevice : public SoundTest {};

TEST_F(SoundDevice, InitMakesSixteenVoicesAndTheSilentRecord) {
    OpenRecordingDevice();
    EXPECT_EQ(LogCount("16 OpenAL init done"), 1);
    for (int v = 0; v < CSoundDevice::kVoices; ++v) {
        EXPECT_NE(g_soundDevice.voices[v].source, 0u) << v;
        EXPECT_EQ(g_soundDevice.voices[v].busy, 0) << v;
        // Comparing each voice with those before it covers every pair once, so no two voices share
        // a source.
        for (int w = 0; w < v; ++w)
            EXPECT_NE(g_soundDevice.voices[v].source, g_soundDevice.voices[w].source);
    }
    // Record 0 counts as loaded although it has no file name, and its silent flag keeps PlayWave
    // from taking a voice for it.
    EXPECT_EQ(g_waveMgr.records[0].loaded, 1);
    EXPECT_EQ(g_waveMgr.records[0].silent, 1);
    EXPECT_EQ(g_waveMgr.records[0].name.Length(), 0);
    EXPECT_EQ(LogLinesContaining("error on"), 0);
}

// The default device looked for while the window starts is the one Init
// takes; one looked for and never taken is closed (the sanitizer build
// would report it left open).
TEST_F(SoundDevice, ADeviceLookedForEarlyIsTakenByInitOrClosedAtShutdown) {
    g_soundDevice.StartOpening();
    g_soundDevice.StartOpening(); // twice is once
    OpenRecordingDevice();
    EXPECT_EQ(LogCount("16 OpenAL init done"), 1);
    g_soundDevice.Shutdown();
    g_soundDevice.StartOpening();
    g_soundDevice.Shutdown();
    EXPECT_FALSE(g_soundDevice.IsOpen());
    // A device asked for by name is looked for by name.
    g_soundDevice.StartOpening();
    // Init answers true even when the named device cannot be opened, so only IsOpen tells whether
    // there is sound. The default device must not be used in its place.
    EXPECT_TRUE(g_soundDevice.Init("no such sound device"));
    EXPECT_FALSE(g_soundDevice.IsOpen());
}

TEST_F(SoundDevice, PlayedEventIsHeardOnTheSideOfItsPosition) {
    // 22050 / 5 = 4410 samples, a fifth of a second.
    WriteSineWav("Sounds/tone.wav", kRate / 5);
    WriteSel({{"Tone", {{"tone.wav"}}}});
    const struct {
        int x;
        const char* side;
    } cases[] = {{0, "left"}, {640, "right"}, {320, "centre"}};
    // Each case opens and closes the device, so the recording holds that one tone alone.
    for (const auto& c : cases) {
        OpenRecordingDevice();
        ASSERT_TRUE(g_soundEventMgr.Load("Sounds\\main.sel"));
        CSoundEvent& tone = g_soundEventMgr.Find("Tone");
        ASSERT_EQ(tone.waveCount, 1);
        // Puts the listener at 320 pixels, the middle case. At the initial position of 0, the tone
        // at x 0 would be centred instead of left.
        g_soundDevice.SetPlayListener();
        EXPECT_TRUE(g_gameSounds.PlayAt(&tone, c.x, 200));
        // Shutting down straight after the start would cut the tone short and leave little to
        // measure.
        WaitUntilStopped(tone.waves[0]->source);
        g_soundDevice.Shutdown();

        const SRecording recording = ReadRecording();
        ASSERT_EQ(recording.channels, 2);
        const SBalance heard = Measure(recording);
        EXPECT_GT(heard.peak, 1000) << c.side << ": the sound was not heard";
        // The floor of 1.0 avoids a division by zero when the right side is silent.
        const double ratio = heard.left / std::max(heard.right, 1.0);
        if (c.x < 320)
            EXPECT_GT(ratio, 2.0) << c.side;
        else if (c.x > 320)
            EXPECT_LT(ratio, 0.5) << c.side;
        else
            EXPECT_NEAR(ratio, 1.0, 0.1) << c.side;
    }
}

TEST_F(SoundDevice, NothingPlayedRecordsSilence) {
    OpenRecordingDevice();
    // Gives the device a tenth of a second to write in. Without samples the peak would be 0 as
    // well and the test would prove nothing.
    usleep(100000);
    g_soundDevice.Shutdown();
    const SRecording recording = ReadRecording();
    ASSERT_FALSE(recording.samples.empty());
    EXPECT_EQ(Measure(recording).peak, 0);
}

TEST_F(SoundDevice, PositionIsPixelsOverOneHundredSixty) {
    OpenRecordingDevice();
    WriteSineWav("Sounds/place.wav", 400);
    SWave& wave = g_waveMgr.GetOrLoad("place.wav");
    // Pitch and gain normally come from the event that lists the wave; one fetched straight from
    // the manager needs them set by hand.
    wave.pitch = wave.gain = 1.0f;
    ALfloat x, y, z;
    alGetListener3f(AL_POSITION, &x, &y, &z);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    g_soundDevice.SetPlayListener();
    alGetListener3f(AL_POSITION, &x, &y, &z);
    EXPECT_EQ(x, 2.0f);
    EXPECT_EQ(y, 2.0f);
    EXPECT_EQ(z, 0.0f);
    // 0, 320 and 640 pixels become 0.0, 2.0 and 4.0. The wave's source names the voice of the
    // latest play, so it is read anew each time.
    for (const float pixels : {0.0f, 320.0f, 640.0f}) {
        ASSERT_TRUE(g_soundDevice.PlayWave(wave, pixels, 123.0f, 0.5f, 0));
        alGetSource3f(wave.source, AL_POSITION, &x, &y, &z);
        EXPECT_EQ(x, pixels / 160.0f);
        EXPECT_EQ(y, 0.0f) << "the y position is not used";
        EXPECT_EQ(z, 0.5f);
    }
}

TEST_F(SoundDevice, SixteenthSoundCutsVoiceZero) {
    OpenRecordingDevice();
    // 400 samples last only about 18 milliseconds; the voices stay occupied because a last
    // argument of 1 makes the sound loop.
    WriteSineWav("Sounds/loop.wav", 400);
    WriteSineWav("Sounds/sixteenth.wav", 400, 880);
    WriteSineWav("Sounds/seventeenth.wav", 400, 660);
    SWave& loop = g_waveMgr.GetOrLoad("loop.wav");
    SWave& sixteenth = g_waveMgr.GetOrLoad("sixteenth.wav");
    SWave& seventeenth = g_waveMgr.GetOrLoad("seventeenth.wav");
    for (SWave* wave : {&loop, &sixteenth, &seventeenth}) wave->pitch = wave->gain = 1.0f;

    for (int i = 1; i <= 15; ++i) {
        ASSERT_TRUE(g_soundDevice.PlayWave(loop, 0, 0, 0, 1));
        EXPECT_EQ(loop.source, g_soundDevice.voices[i].source) << "voice 0 is kept back";
    }
    EXPECT_EQ(BusyVoices(), 15);
    EXPECT_EQ(g_soundDevice.FindVoice(-1), -1) << "a negative class takes no voice";

    const ALuint voice0 = g_soundDevice.voices[0].source;
    ASSERT_TRUE(g_soundDevice.PlayWave(sixteenth, 0, 0, 0, 1));
    EXPECT_EQ(sixteenth.source, voice0);
    EXPECT_TRUE(IsPlaying(voice0));
    // Voice 0 is still looping the sixteenth sound, yet it is taken again, so a full pool costs
    // the latest sound and spares the fifteen older ones.
    ASSERT_TRUE(g_soundDevice.PlayWave(seventeenth, 0, 0, 0, 1));
    EXPECT_EQ(seventeenth.source, voice0);
    ALint buffer = 0;
    // Both sounds used the same source, so only the buffer attached to it tells which one is there
    // now.
    alGetSourcei(voice0, AL_BUFFER, &buffer);
    EXPECT_EQ(static_cast<ALuint>(buffer), seventeenth.buffer) << "the sixteenth sound was cut off";
    EXPECT_TRUE(IsPlaying(voice0));
    for (int v = 1; v < CSoundDevice::kVoices; ++v)
        EXPECT_TRUE(IsPlaying(g_soundDevice.voices[v].source)) << v;
}

TEST_F(SoundDevice, EndedVoiceIsReusedOnlyWhenNoVoiceIsFreeByItsFlag) {
    OpenRecordingDevice();
    WriteSineWav("Sounds/short.wav", 200);
    WriteSineWav("Sounds/long.wav", 400);
    SWave& shortWave = g_waveMgr.GetOrLoad("short.wav");
    SWave& longWave = g_waveMgr.GetOrLoad("long.wav");
    shortWave.pitch = shortWave.gain = longWave.pitch = longWave.gain = 1.0f;

    ASSERT_TRUE(g_soundDevice.PlayWave(shortWave, 0, 0, 0, 0));
    EXPECT_EQ(shortWave.source, g_soundDevice.voices[1].source);
    WaitUntilStopped(shortWave.source);
    EXPECT_EQ(g_soundDevice.voices[1].busy, 1) << "the flag is only cleared by the search";
    // Fourteen looping sounds fill voices 2 to 15. Voice 1 is passed over although it has ended,
    // because the first scan goes by the flag alone.
    for (int v = 2; v < CSoundDevice::kVoices; ++v) {
        ASSERT_TRUE(g_soundDevice.PlayWave(longWave, 0, 0, 0, 1));
        EXPECT_EQ(longWave.source, g_soundDevice.voices[v].source);
    }
    EXPECT_EQ(g_soundDevice.FindVoice(0), 1) << "the second scan takes the lowest ended voice";
    // FindVoice clears the flag of the voice it returns; setting it again is left to PlayWave.
    EXPECT_EQ(g_soundDevice.voices[1].busy, 0);
}

TEST_F(SoundDevice, SilentWaveTakesNoVoice) {
    OpenRecordingDevice();
    WriteSineWav("Sounds/quiet.wav", 200);
    SWave& quiet = g_waveMgr.GetOrLoad("quiet.wav");
    quiet.silent = 1;
    for (SWave* wave : {&g_waveMgr.records[0], &quiet}) {
        // True means that nothing went wrong, not that something is heard; the source of 0 shows
        // that no voice was handed out.
        EXPECT_TRUE(g_soundDevice.PlayWave(*wave, 0, 0, 0, 0));
        EXPECT_TRUE(g_soundDevice.PlayWave(*wave, 0, 0, 0, 1));
        EXPECT_EQ(wave->source, 0u);
    }
    EXPECT_EQ(BusyVoices(), 0);
}

TEST_F(SoundDevice, StopWaveStopsItsLastVoice) {
    OpenRecordingDevice();
    WriteSineWav("Sounds/hum.wav", 400);
    SWave& hum = g_waveMgr.GetOrLoad("hum.wav");
    hum.pitch = hum.gain = 1.0f;
    // The source is still 0 here, which names no OpenAL source. The search for error lines at the
    // end covers this call too.
    g_soundDevice.StopWave(hum); // never started: nothing to stop
    ASSERT_TRUE(g_soundDevice.PlayWave(hum, 0, 0, 0, 1));
    EXPECT_TRUE(IsPlaying(hum.source));
    g_soundDevice.StopWave(hum);
    EXPECT_FALSE(IsPlaying(hum.source));
    EXPECT_EQ(LogLinesContaining("error on"), 0);
}

TEST_F(SoundDevice, PlayErrorIsLoggedAndAnsweredFalse) {
    OpenRecordingDevice();
    WriteSineWav("Sounds/Negative.wav", 200);
    // A gain below zero, as a catalogue may hold, is refused by OpenAL.
    SWave& negative = g_waveMgr.GetOrLoad("Negative.wav");
    negative.pitch = 1.0f;
    negative.gain = -1.0f;
    // OpenAL keeps an error until it is read, so the refused gain comes to light at the check
    // after alSourcePlay, the call named in the log.
    EXPECT_FALSE(g_soundDevice.PlayWave(negative, 0, 0, 0, 0));
    EXPECT_EQ(LogCount(" 3 error on: alSourcePlay ~ NEGATIVE.WAV"), 1);
    EXPECT_EQ(g_soundDevice.voices[1].busy, 1) << "the voice stays busy until found stopped";
}

TEST_F(SoundDevice, WithoutADeviceTheGameRunsSilentWithOneLogLine) {
    WriteSineWav("Sounds/beep.wav", 200);
    WriteSel({{"Beep", {{"beep.wav"}}}, {"MenuMusic", {{"beep.wav"}}}});
    ResetLog();
    EXPECT_TRUE(g_soundDevice.Init("no such sound device"));
    EXPECT_FALSE(g_soundDevice.IsOpen());
    ASSERT_TRUE(g_soundEventMgr.Load("Sounds\\main.sel"));
    g_gameSounds.Init();
    g_soundDevice.SetPlayListener();
    CSoundEvent& beep = g_soundEventMgr.Find("Beep");
    EXPECT_EQ(beep.waveCount, 1);
    EXPECT_TRUE(g_gameSounds.PlayAt(&beep, 100, 100));
    g_gameSounds.StartMenuMusic();
    g_gameSounds.StopAllMusic();
    // The search still works on the flags alone and answers 1, while the plays above have left no
    // voice busy.
    EXPECT_EQ(g_soundDevice.FindVoice(0), 1);
    EXPECT_EQ(BusyVoices(), 0);

    const std::vector<std::string> lines = LogLines();
    // The count is exact, so one further line, such as an OpenAL error from playing or stopping
    // without a device, fails the test.
    ASSERT_EQ(lines.size(), 2u + 111u)
        << "start, the device, then only the events missing from the catalogue";
    EXPECT_EQ(lines[1], " 3 CSoundDevice::Init no sound device, the game runs silent");
    EXPECT_EQ(LogLinesContaining("CSoundEventMgr::Find not found"), 111);
}
