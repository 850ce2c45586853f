// Levels only a weapon wins: the scripted player (tools/ReplayBot.cpp) must
// trap the enemy that drops one, pick it up and fire it at the enemy no hole
// can take, and the game must win with the keys it pressed.
#include "support/GameRun.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

// Only a build with the data tools has the scripted player.
#if defined(B2_REPLAYBOT_PATH) && defined(B2_DATA_TOOL_PATH)

namespace {

const std::string kSource = std::string(__FILE__).substr(0, std::string(__FILE__).rfind("/tests/"));

// A data folder holding the fixture level as Levels/NAME.lvl, its enemies
// placed by cell with the heights of the content's own enemies.
std::string DataWithFixture(const std::string& name) {
    const std::string data = LinkedDataDir();
    const std::string sources = MakeScratchDir("fixture-sources");
    for (const char* file : {"anims.txt", "enemies.txt"})
        EXPECT_EQ(symlink((kSource + "/content/" + file).c_str(), (sources + "/" + file).c_str()),
                  0);
    const std::string levels = sources + "/levels";
    EXPECT_EQ(mkdir(levels.c_str(), 0755), 0);
    WriteFile(levels + "/" + name + ".txt",
              ReadFile(kSource + "/tests/fixtures/levels/" + name + ".txt"));
    const std::string compile = std::string("'") + B2_DATA_TOOL_PATH + "' compile level '" +
                                levels + "/" + name + ".txt' '" + data + "/Levels/" + name +
                                ".lvl'";
    EXPECT_EQ(std::system(compile.c_str()), 0) << compile;
    return data;
}

// The bot's search for a solution to show from a seed; true when it wins.
bool BotWins(const std::string& data, const std::string& level, int seed, const std::string& keys) {
    const std::string command = std::string("'") + B2_REPLAYBOT_PATH + "' '" + data +
                                "' 'Levels\\" + level + ".lvl' " + std::to_string(seed) + " '" +
                                keys + "' 9000 '' safe >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

bool PressesOneOf(const std::string& keys, const std::vector<std::string>& weapons) {
    for (const std::string& line : ReadLines(keys))
        for (const std::string& weapon : weapons)
            if (line.find(" down " + weapon) != std::string::npos) return true;
    return false;
}

} // namespace

// The level check lets an enemy walk where no hole can take it when another
// enemy drops a weapon; the scripted player never pressed a weapon key, so
// no such level could be proven winnable.
TEST(Weapon, AnEnemyNoHoleCanTakeWasBeyondTheScriptedPlayer) {
    const struct {
        const char* fixture;
        const char* what;
        std::vector<std::string> weapons; // the keys of the weapons the level's drops give
    } cases[] = {
        {"weapon-row", "a sapper's mine or blast for a beetle on rock", {"F2", "F3"}},
        {"weapon-blast", "an ember slime's blast for a beetle on rock", {"F3"}},
    };
    for (const auto& c : cases) {
        const std::string data = DataWithFixture(c.fixture);
        const std::string keys = data + "/solution.keys";
        // The weapon comes as a drop: not every seed's enemy drops one.
        int seed = 1;
        while (seed <= 4 && !BotWins(data, c.fixture, seed, keys)) ++seed;
        ASSERT_LE(seed, 4) << c.what << ": no seed won";
        EXPECT_TRUE(PressesOneOf(keys, c.weapons)) << c.what;
        const SGameRun run =
            RunGame(data, {"--keys", keys, "--level", std::string("Levels\\") + c.fixture + ".lvl",
                           "--frames", std::to_string(LastFrame(keys) + 40)});
        bool won = false;
        for (const std::string& line : run.log)
            won |= line.find("Level completed after") != std::string::npos;
        EXPECT_TRUE(won) << c.what << ": the game wins with the bot's keys, seed " << seed;
    }
}

#endif
