// The game's own levels: each loads and plays headless, and damaged copies do no harm.
#include "app/Game.h"
#include "core/Anim.h"
#include "core/Png.h"
#include "enemies/EnemyMgr.h"
#include "world/World.h"

#include "support/GameRun.h"
#include "support/GlContext.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

// A catalogue look-up that failed, or a file that did not load.
bool IsFault(const std::string& line) {
    // The first letter is left out so that both "Not found: " and "not found: " match.
    return line.find("ot found: ") != std::string::npos ||
           line.find("Cannon load") != std::string::npos ||
           line.find("Cannot load") != std::string::npos;
}

// Distinct colours in the play field between the HUD bands.
size_t PlayFieldColours(const std::vector<uint8_t>& rgb) {
    std::set<uint32_t> colours;
    // Rows 64 to 414 and every second column: 176 * 320 = 56320 samples, enough to count colours
    // without reading each pixel.
    for (int y = 480 - 416; y < 480 - 64; y += 2)
        for (int x = 0; x < 640; x += 2) {
            const uint8_t* p = &rgb[(static_cast<size_t>(y) * 640 + x) * 3];
            // Packs the three bytes into one number, so that equal colours fall together in the
            // set.
            colours.insert(static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]));
        }
    return colours.size();
}

// The level files of one world (levelNN.lvl belongs to world (NN - 1) / 10).
// The sanitizer build takes a sample: the third and the tenth level of each world.
std::vector<std::string> LevelsOfWorld(int world) {
    std::vector<std::string> levels;
    for (const std::string& level : ContentLevels()) {
        int number = 0;
        // Levels count from 1, so level10 gives (10 - 1) / 10 = 0 and level11 gives 1. Names
        // without a number are passed over.
        if (std::sscanf(level.c_str(), "level%d", &number) != 1 || (number - 1) / 10 != world)
            continue;
#ifdef B2_SANITIZE
        if (number % 10 != 3 && number % 10 != 0) continue;
#endif
        levels.push_back(level);
    }
    return levels;
}

class ContentWorld : public testing::TestWithParam<int> {};

} // namespace

TEST(Content, WorldZeroHasItsLevels) {
    EXPECT_GE(ContentLevels().size(), 6u);
}

TEST_P(ContentWorld, EveryLevelLoadsAndPlays200FramesCleanly) {
    const std::vector<std::string> levels = LevelsOfWorld(GetParam());
    // The suite always runs ten worlds; one without levels is skipped and not failed.
    if (levels.empty()) GTEST_SKIP() << "no levels in world " << GetParam();
    const std::string data = LinkedDataDir();
    for (const std::string& level : levels) {
        const std::string picture = data + "/" + level + ".png";
        const SGameRun run = RunGame(data, {"--seed", "7", "--level", "Levels\\" + level,
                                            "--frames", "200", "--screenshot", "200:" + picture});
        ASSERT_EQ(run.exitCode, 0) << level << "\n" << run.stderrText;
        const std::vector<std::string>& log = run.log;
        // Compares the whole log line, so a level with a similar name can't stand in for this one.
        EXPECT_NE(std::find(log.begin(), log.end(), " 8 Loaded level 'Levels\\" + level + "'"),
                  log.end())
            << level;
        for (const std::string& line : log) EXPECT_FALSE(IsFault(line)) << level << ": " << line;
        int width = 0, height = 0;
        std::vector<uint8_t> rgb;
        ASSERT_TRUE(ReadPng(picture.c_str(), width, height, rgb)) << level;
        // A blank or nearly plain screen would also end with exit code 0; the count of colours
        // tells it apart.
        EXPECT_GT(PlayFieldColours(rgb), 200u) << level << ": the backdrop, props and cells show";
    }
}

TEST_P(ContentWorld, TruncatedCopiesOfEveryLevelLoadWithoutHarm) {
    const std::vector<std::string> levels = LevelsOfWorld(GetParam());
    if (levels.empty()) GTEST_SKIP() << "no levels in world " << GetParam();
    EnsureGlContext();
    // The relative paths below lie in this folder, so the cut copies never touch the built data.
    CScratchFolder folder("truncated");
    mkdir("anims", 0755);
    mkdir("Levels", 0755);
    WriteFile("anims/anims.ani", ReadFile(BuiltDataDir() + "/anims/anims.ani"));
    WriteFile("Levels/enemy.en", ReadFile(BuiltDataDir() + "/Levels/enemy.en"));
    // Animations and enemy types are loaded once, whole, before the first level, so that the level
    // file is the only damaged input. They are cleared in reverse order at the end.
    g_anims.Load("anims\\anims.ani");
    g_enemyTypes.Load("Levels\\enemy.en");
    g_world.pimbo.InitAnims();
    g_world.InitEffects();
    for (const std::string& level : levels) {
        const std::string whole = ReadFile(BuiltDataDir() + "/Levels/" + level);
        // Cuts fall at 0, 7, 14 and so on. As 7 is odd, they land on every offset within a
        // four-byte field in turn: 0, 3, 2, 1. The first copy is empty and the complete file is
        // never written.
        for (size_t size = 0; size < whole.size(); size += 7) {
            WriteFile("Levels/cut.lvl", whole.substr(0, size));
            // The result is not looked at: whether or not the level is accepted, the reset and one
            // frame of play must get through with whatever was loaded.
            g_world.LoadLevel("Levels\\cut.lvl");
            g_world.Reset(true);
            g_game.InstallStates({GS_PLAY});
            g_game.Frame();
        }
    }
    // Play is left before the enemy types and animations are cleared, so the game isn't in a level
    // without them. The next world's test loads them again.
    g_game.InstallStates({GS_MENU});
    g_enemyTypes.Clear();
    g_anims.Clear();
}

// The end of the range is not included: worlds 0 to 9, which is level 1 to level 100.
INSTANTIATE_TEST_SUITE_P(Worlds, ContentWorld, testing::Range(0, 10));
