// Every content level survives 2,000 frames of random keys: no frame hangs,
// nothing trips the sanitizers, the enemy list stays sound. World 0's levels
// get five seeds; the later worlds, which bring terrain and crowds but no new
// code, one each (and the sanitizer build takes their third levels).
#include "app/Application.h"
#include "app/Game.h"
#include "core/Anim.h"
#include "core/Random.h"
#include "enemies/EnemyMgr.h"
#include "enemies/EnemyType.h"
#include "engine/Controls.h"
#include "menus/Options.h"
#include "world/World.h"

#include "support/GameRun.h"
#include "support/GlContext.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kFrames = 2000;

int LevelNumber(const std::string& level) {
    int number = 0;
    return std::sscanf(level.c_str(), "level%d", &number) == 1 ? number : 0;
}

int SeedsFor(const std::string& level) {
    return LevelNumber(level) <= 10 ? 5 : 1;
}

std::vector<std::string> SoakedLevels() {
    std::vector<std::string> levels = ContentLevels();
#ifdef B2_SANITIZE
    std::erase_if(levels, [](const std::string& level) {
        const int number = LevelNumber(level);
        return number > 10 && number % 10 != 3;
    });
#endif
    return levels;
}

// The built data as working directory for the life of the object.
class CInDataFolder {
public:
    CInDataFolder() {
        char here[4096];
        previous_ = getcwd(here, sizeof here) ? here : ".";
        ok_ = chdir(LinkedDataDir().c_str()) == 0;
    }
    ~CInDataFolder() {
        if (chdir(previous_.c_str()) != 0) std::perror("chdir");
    }
    bool Ok() const { return ok_; }

private:
    std::string previous_;
    bool ok_ = false;
};

// The player's keys pressed and let go at random, a few changes a second.
class CRandomKeys {
public:
    explicit CRandomKeys(uint32_t seed) : state_(seed * 2654435761u + 1) {}
    void Step() {
        for (uint8_t key : g_options.keys)
            if (Next() % 100 < 4) g_controls.keyDown[key] = g_controls.keyDown[key] ? 0 : 1;
    }

private:
    uint32_t Next() {
        state_ = state_ * 1103515245u + 12345u;
        return state_ >> 16;
    }
    uint32_t state_;
};

class EnemySoak : public testing::TestWithParam<std::string> {};

} // namespace

TEST_P(EnemySoak, TwoThousandFramesOfRandomKeysFromEachSeed) {
    const std::string name = "Levels\\" + GetParam();
    EnsureGlContext();
    CInDataFolder data;
    ASSERT_TRUE(data.Ok());
    g_anims.Load("anims\\anims.ani");
    g_enemyTypes.Load("Levels\\enemy.en");
    g_options.SetDefaults();
    g_world.pimbo.InitAnims();
    g_world.InitEffects();
    // Every drawing call runs, on a few pixels only: the frames cost the game's logic.
    g_app.Resize(64, 48);
    for (int seed = 1; seed <= SeedsFor(GetParam()); ++seed) {
        SeedRandom(static_cast<uint32_t>(seed));
        CRandomKeys keys(static_cast<uint32_t>(seed));
        g_controls.Clear();
        int restarts = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            if (frame == 0 || g_game.CurrentState() != GS_PLAY) {
                // Won or lost: the level starts over, the frames go on.
                ASSERT_TRUE(g_world.LoadLevel(name.c_str()));
                g_world.Reset(true);
                g_game.InstallStates({GS_PLAY, GS_EXIT_EFFECT});
                ++restarts;
            }
            keys.Step();
            g_game.Frame();
            const CEnemyList& list = g_world.enemies;
            ASSERT_EQ(list.count, list.fileCount + CEnemyList::kSpareSlots);
            for (int i = 0; i < list.count; ++i) {
                const SEnemy& enemy = list.enemies[i];
                if (!enemy.active) continue;
                ASSERT_NE(enemy.type, nullptr) << "seed " << seed << " frame " << frame;
                ASSERT_TRUE(enemy.x >= -128 && enemy.x <= 640 && enemy.y >= -128 && enemy.y <= 480)
                    << "seed " << seed << " frame " << frame << " slot " << i;
            }
        }
        RecordProperty("restarts_seed_" + std::to_string(seed), restarts);
    }
    g_app.Resize(640, 480);
    g_controls.Clear();
    g_game.InstallStates({GS_MENU});
    g_enemyTypes.Clear();
    g_anims.Clear();
}

INSTANTIATE_TEST_SUITE_P(ContentLevels, EnemySoak, testing::ValuesIn(SoakedLevels()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param.substr(0, info.param.find('.'));
                         });
