// The music composer: a loop made of sections in the order its form gives.
#include "tools/Source.h"
#include "tools/Synth.h"
#include "unit/SoundFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

std::vector<SMusicRecipe> Recipes(const std::string& text) {
    CTextSource source("music.txt", text);
    return ParseMusicRecipes(source);
}

} // namespace

// Theme, contrast, theme: the theme comes back note for note, the contrast
// sounds like neither of its neighbours, and the loop is as long as its bars.
TEST(Music, ALoopPlaysItsSectionsInTheOrderOfItsForm) {
    const std::vector<SMusicRecipe> recipes =
        Recipes("music \"m.wav\"\n  tempo 120\n  rate 11025\n  bars 2\n  chords 1 5\n"
                "  section 2 4 6\n  form 1 2 1\n  drums 0\n");
    ASSERT_EQ(recipes.size(), 1u);
    EXPECT_EQ(MusicBars(recipes[0]), 6);
    const std::vector<float> loop = ComposeMusic(recipes[0]);
    const size_t bar = 11025 * 2; // two seconds a bar at 120 beats a minute
    ASSERT_EQ(loop.size(), 6 * bar);
    auto difference = [&](size_t a, size_t b) {
        double sum = 0;
        for (size_t n = bar / 2; n < bar; ++n)
            sum += std::abs(loop[a * bar + n] - loop[b * bar + n]);
        return sum / (bar / 2);
    };
    EXPECT_LT(difference(1, 5), 1e-4) << "the theme's second bar, first and last time";
    EXPECT_GT(difference(1, 3), 0.01) << "the contrast's second bar against the theme's";
}

TEST(Music, AFormNamingASectionThatIsNotThereIsRefused) {
    try {
        Recipes("music \"m.wav\"\n  bars 2\n  section 2 4 6\n  form 1 3\n");
        FAIL() << "accepted";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("music.txt:4"), std::string::npos) << e.what();
    }
}

namespace {

class MusicFile : public soundtest::SoundTest {};

// G.711's expansion of a mu-law byte, as the sound library does it.
int MuLawSample(uint8_t byte) {
    const int u = ~byte & 0xFF;
    const int magnitude = (((u & 0x0F) << 3) + 0x84) << ((u >> 4) & 7);
    return u & 0x80 ? 0x84 - magnitude : magnitude - 0x84;
}

} // namespace

// The loops are stored in mu-law: every sample comes back within the coding's
// step, and the game loads the file as the 16-bit samples it plays.
TEST_F(MusicFile, AMuLawLoopComesBackAsTheSamplesItWasMadeOf) {
    std::vector<float> samples;
    for (int n = 0; n < 2205; ++n)
        samples.push_back(0.9f * std::sin(n * 0.05f) * std::exp(-n / 800.0f));
    const std::vector<uint8_t> file = MakeWavFile(samples, 11025, EWaveCoding::MU_LAW);
    ASSERT_EQ(file.size(), 44 + samples.size());
    for (size_t n = 0; n < samples.size(); ++n) {
        const double want = samples[n] * 32767;
        EXPECT_NEAR(MuLawSample(file[44 + n]), want, 8 + std::abs(want) / 16) << "sample " << n;
    }
    EXPECT_EQ(MuLawByte(0), 0xFF);
    EXPECT_EQ(MuLawByte(32767), 0x80);
    EXPECT_EQ(MuLawByte(-32768), 0x00);

    OpenRecordingDevice();
    FILE* out = std::fopen("Sounds/loop.wav", "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(file.data(), 1, file.size(), out);
    std::fclose(out);
    const SWave& loop = g_waveMgr.GetOrLoad("loop.wav");
    EXPECT_EQ(loop.silent, 0);
    EXPECT_EQ(loop.format, AL_FORMAT_MONO16);
    EXPECT_EQ(loop.size, static_cast<int>(2 * samples.size()));
    EXPECT_EQ(loop.frequency, 11025);
}
