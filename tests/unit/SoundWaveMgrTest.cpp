// The wave library: each file loaded once, failures answered with the silent record.
#include "sound/WaveMgr.h"

#include "unit/SoundFixtures.h"

#include <sys/stat.h>
#include <unistd.h>

using namespace soundtest;

// Adds no set-up of its own, so each test chooses between the recording device and a device name
// that cannot be opened.
class SoundWaveMgr : public SoundTest {};

TEST_F(SoundWaveMgr, LoadsEachFileOnceWhateverItsLetterCase) {
    OpenRecordingDevice();
    WriteSineWav("Sounds/Step.wav", 300);
    SWave& first = g_waveMgr.GetOrLoad("Step.wav");
    ASSERT_NE(&first, &g_waveMgr.records[0]);
    // Record 0 is kept for the silent answer, so the first file loaded goes to record 1.
    EXPECT_EQ(&first, &g_waveMgr.records[1]) << "the first free record";
    EXPECT_EQ(first.loaded, 1);
    EXPECT_EQ(first.silent, 0);
    EXPECT_STREQ(first.name.c_str(), "STEP.WAV");
    EXPECT_NE(first.buffer, 0u);
    // 300 samples of 16 bits in one channel make 600 bytes.
    EXPECT_EQ(first.size, 600);
    EXPECT_EQ(first.frequency, kRate);
    EXPECT_EQ(first.format, AL_FORMAT_MONO16);
    EXPECT_EQ(first.data, nullptr) << "the samples are released after the upload";
    EXPECT_EQ(&g_waveMgr.GetOrLoad("STEP.WAV"), &first);
    EXPECT_EQ(&g_waveMgr.GetOrLoad("step.wav"), &first);
    // The record keeps the name in capitals, while the log shows it as it was asked for. The count
    // of 1 after three requests proves that the other two did no loading.
    EXPECT_EQ(LogCount(" 8 Sound(" + std::to_string(first.buffer) + ") 'Step.wav'"), 1);
    EXPECT_EQ(LogLinesContaining("Sound("), 1);
}

TEST_F(SoundWaveMgr, EmptyNameIsTheSilentRecord) {
    OpenRecordingDevice();
    // An empty name is answered without an attempt to load, so it adds no "Cannot load" line.
    EXPECT_EQ(&g_waveMgr.GetOrLoad(""), &g_waveMgr.records[0]);
    EXPECT_EQ(LogLines().size(), 2u) << "start and device lines only";
}

TEST_F(SoundWaveMgr, FailedLoadsAnswerTheSilentRecordAndLeaveTheRecordFree) {
    OpenRecordingDevice();
    WriteFile("Sounds/garbage.wav", std::string(100, 'x'));
    // The explicit length of 16 is needed because the text has zero bytes inside; without it the
    // string would end after five characters. The file stops right after "fmt ", before any format
    // data.
    WriteFile("Sounds/cut.wav", std::string("RIFF\x10\0\0\0WAVEfmt ", 16));
    // A good wave next to the "Sounds" folder. Because it could be loaded, the refusals below must
    // come from the path and not from the contents.
    WriteSineWav("outside.wav", 300);
    // The folder has to exist so that "sub/../../outside.wav" really leads to a file on disk.
    mkdir("Sounds/sub", 0755);
    // A FIFO used to stall ALUT's read for ever.
    ASSERT_EQ(mkfifo("Sounds/fifo.wav", 0600), 0);
    mkdir("Sounds/folder.wav", 0755);
    WriteFile("Sounds/empty.wav", std::string());
    WriteFile("Sounds/huge.wav", std::string("RIFF\x10\0\0\0WAVEfmt ", 16));
    // Stretches the file to one byte over the limit without writing that much data.
    ASSERT_EQ(truncate("Sounds/huge.wav", CWaveMgr::kMaxWaveBytes + 1), 0);
    // The log line repeats the name exactly as given, with its backslashes or slashes.
    const struct {
        const char* name;
        const char* logLine;
    } cases[] = {
        {"absent.wav", "10 Cannot load absent.wav"},
        {"garbage.wav", "10 Cannot load garbage.wav"},
        {"cut.wav", "10 Cannot load cut.wav"},
        {"empty.wav", "10 Cannot load empty.wav"},
        {"fifo.wav", "10 Cannot load fifo.wav"},
        {"folder.wav", "10 Cannot load folder.wav"},
        {"huge.wav", "10 Cannot load huge.wav"},
        // Names that leave "sounds" are refused, even for a file that exists.
        {"..\\outside.wav", "10 Cannot load ..\\outside.wav"},
        {"sub\\..\\..\\outside.wav", "10 Cannot load sub\\..\\..\\outside.wav"},
        {"..\\..\\..\\etc\\passwd", "10 Cannot load ..\\..\\..\\etc\\passwd"},
        {"sub/../../outside.wav", "10 Cannot load sub/../../outside.wav"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(&g_waveMgr.GetOrLoad(c.name), &g_waveMgr.records[0]) << c.name;
        EXPECT_EQ(LogCount(c.logLine), 1) << c.logLine;
        // Record 1 is checked after each failure, because a failed load that kept its record would
        // slowly use up the library.
        EXPECT_EQ(g_waveMgr.records[1].loaded, 0) << c.name;
    }
    EXPECT_EQ(LogLinesContaining("Sound("), 0);
    WriteSineWav("Sounds/fine.wav", 300);
    EXPECT_EQ(&g_waveMgr.GetOrLoad("fine.wav"), &g_waveMgr.records[1]) << "the record stayed free";
}

// A sample rate beyond what an int holds used to overflow on its way to
// OpenAL (the sanitizer build stopped there): a rate no recording has is a
// damaged wave.
TEST_F(SoundWaveMgr, AWaveWithAnImpossibleRateIsRefusedAsDamaged) {
    OpenRecordingDevice();
    const struct {
        std::string name;
        uint32_t rate;
        bool loads;
    } cases[] = {
        {"none.wav", 0, false},
        {"fast.wav", 2000000, false},
        {"huge.wav", 0xFFFFFFFFu, false},
        {"studio.wav", 384000, true},
    };
    for (const auto& c : cases) {
        WriteSineWav("Sounds/" + c.name, 300);
        std::string bytes = ReadFile("Sounds/" + c.name);
        for (int i = 0; i < 4; ++i) bytes[24 + i] = static_cast<char>(c.rate >> (8 * i));
        WriteFile("Sounds/" + c.name, bytes);
        const SWave& wave = g_waveMgr.GetOrLoad(c.name.c_str());
        EXPECT_EQ(&wave != &g_waveMgr.records[0], c.loads) << c.name;
        EXPECT_EQ(LogCount("10 Cannot load " + c.name), c.loads ? 0 : 1) << c.name;
        if (c.loads) {
            EXPECT_EQ(wave.frequency, static_cast<int32_t>(c.rate));
        }
    }
    EXPECT_EQ(LogLinesContaining("error on"), 0);
}

TEST_F(SoundWaveMgr, FullLibraryAnswersTheSilentRecordAndLogsEachRequest) {
    OpenRecordingDevice();
    // Fills every record except the silent one by hand. The names are in capitals because that is
    // how records keep them, and "taken7.wav" is then found in record 7.
    for (int i = 1; i < CWaveMgr::kSize; ++i) {
        g_waveMgr.records[i].loaded = 1;
        g_waveMgr.records[i].name = ("TAKEN" + std::to_string(i) + ".WAV").c_str();
    }
    WriteSineWav("Sounds/late.wav", 300);
    EXPECT_EQ(&g_waveMgr.GetOrLoad("taken7.wav"), &g_waveMgr.records[7])
        << "known names are still found";
    EXPECT_EQ(&g_waveMgr.GetOrLoad("late.wav"), &g_waveMgr.records[0]);
    // The refusal is not remembered: the same name is asked for twice and both requests log the
    // line.
    EXPECT_EQ(&g_waveMgr.GetOrLoad("late.wav"), &g_waveMgr.records[0]);
    EXPECT_EQ(LogCount("22 CWaveMgr::Add out of range"), 2);
}

TEST_F(SoundWaveMgr, WithoutADeviceWavesAreCheckedAndKeptSilent) {
    // Opening this device fails, so there is nowhere to upload samples to.
    g_soundDevice.Init("no such sound device");
    WriteSineWav("Sounds/Quiet.wav", 300);
    SWave& quiet = g_waveMgr.GetOrLoad("quiet.wav");
    EXPECT_EQ(&quiet, &g_waveMgr.records[1]);
    // The file is still read and takes a record, marked loaded and silent with buffer 0. That way
    // a later request finds it, and a missing or refused file is still reported as it would be
    // with a device.
    EXPECT_EQ(quiet.loaded, 1);
    EXPECT_EQ(quiet.silent, 1);
    EXPECT_EQ(quiet.buffer, 0u);
    EXPECT_EQ(&g_waveMgr.GetOrLoad("QUIET.WAV"), &quiet);
    EXPECT_EQ(&g_waveMgr.GetOrLoad("gone.wav"), &g_waveMgr.records[0]);
    EXPECT_EQ(&g_waveMgr.GetOrLoad("..\\Quiet.wav"), &g_waveMgr.records[0]);
    EXPECT_EQ(LogCount("10 Cannot load gone.wav"), 1);
    EXPECT_EQ(LogCount("10 Cannot load ..\\Quiet.wav"), 1);
}
