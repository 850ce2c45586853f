// The music composer: a loop made of sections in the order its form gives.
#include "tools/Source.h"
#include "tools/Synth.h"

#include <gtest/gtest.h>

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
