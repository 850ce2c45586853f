// Level 1 as a newcomer plays it: the scripted player seeing the enemies late
// and tapping Space slowly (tools/ReplayBot.cpp, "newcomer") must win it.
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

// Only a build with the data tools has the scripted player.
#ifdef B2_REPLAYBOT_PATH

namespace {

struct SNewcomerGame {
    bool won = false;
    int lives = -1;
};

// One game of level 1 from a seed; the bot says how it went on a RESULT line.
SNewcomerGame PlayAsNewcomer(int seed) {
    const std::string data = LinkedDataDir();
    const std::string command = std::string("'") + B2_REPLAYBOT_PATH + "' '" + data +
                                "' 'Levels\\level01.lvl' " + std::to_string(seed) + " '" + data +
                                "/newcomer.keys' 9000 '' newcomer 2>/dev/null";
    SNewcomerGame game;
    FILE* out = popen(command.c_str(), "r");
    if (!out) return game;
    char line[512];
    while (std::fgets(line, sizeof line, out)) {
        int won = 0, kills = 0, lives = 0;
        if (std::sscanf(line, "RESULT won=%d kills=%d lives=%d", &won, &kills, &lives) == 3) {
            game.won = won == 1;
            game.lives = lives;
        }
    }
    pclose(out);
    return game;
}

} // namespace

// A player new to the game lost level 1 to a beetle that reached him before
// his hole was full; he has five lives and must keep three.
TEST(Newcomer, LevelOneLostToABeetleFasterThanANewcomersHole) {
    for (int seed = 1; seed <= 4; ++seed) {
        const SNewcomerGame game = PlayAsNewcomer(seed);
        EXPECT_TRUE(game.won) << "seed " << seed;
        EXPECT_GE(game.lives, 3) << "seed " << seed;
    }
}

#endif
