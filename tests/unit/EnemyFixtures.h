// A data folder with enemy animations and types, and small levels to put them in.
#pragma once

#include "app/Game.h"
#include "core/Anim.h"
#include "core/Random.h"
#include "enemies/EnemyBehaviour.h"
#include "enemies/EnemyMgr.h"
#include "enemies/EnemyPopulation.h"
#include "enemies/EnemyType.h"
#include "runtime/ThingMgr.h"
#include "world/World.h"

#include "support/DataFixtures.h"
#include "support/GlContext.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>

class EnemyWorld : public testing::Test {
public:
    void SetUp() override {
        EnsureGlContext();
        folder_ = std::make_unique<CScratchFolder>("enemies");
        mkdir("anims", 0755);
        mkdir("Levels", 0755);
        WriteFile("anims/anims.ani", MakeAnimLibrary(Anims()));
        g_anims.Load("anims\\anims.ani");
        g_world.InitEffects();
        g_game.InstallStates({GS_PLAY});
        g_world.playState = true;
        g_world.debugOverlay = false;
    }
    void TearDown() override { folder_.reset(); }

    static std::vector<SAnimFixture> Anims() {
        return {{"EnemyWalk", 1},    {"EnemyDie", 4, false},
                {"EnemyClimb", 4},   {"EnemySpecial", 16, false},
                {"EnemyTrapped", 2}, {"Crystal", 3},
                {"Hole", 5}};
    }

    // A type with its own animation for each operation that shows one.
    static SEnemyTypeFixture Type(const std::string& name) {
        SEnemyTypeFixture type;
        type.name = name;
        type.anims[ENEMY_ANIM_DIE] = "EnemyDie";
        type.anims[ENEMY_ANIM_CLIMB] = "EnemyClimb";
        type.anims[ENEMY_ANIM_SPECIAL] = "EnemySpecial";
        type.anims[ENEMY_ANIM_TRAPPED] = "EnemyTrapped";
        return type;
    }

    // Writes and loads the catalogue and the level; Pimbo stands at the
    // teleport, out of the way, and no timer runs.
    static void Load(const SLevelFixture& level, const std::vector<SEnemyTypeFixture>& types) {
        WriteFile("Levels/enemy.en", MakeEnemyCatalogue(types));
        g_enemyTypes.Load("Levels\\enemy.en");
        WriteFile("Levels/test.lvl", level.Bytes());
        ASSERT_TRUE(g_world.LoadLevel("Levels\\test.lvl"));
        g_world.pimbo.x = 32;
        g_world.pimbo.y = 64;
        g_world.pimbo.col = 1;
        g_world.pimbo.row = 10;
        g_world.freezeTimer = 0;
        g_world.crystalTimer = 0;
        g_world.score = 0;
    }

    // The level file's position of an enemy standing in cell (col, row),
    // for a picture 32 pixels high.
    static SEnemyFixture At(int col, int row, const std::string& type) {
        return {32 * col, 32 * row, type};
    }

    static SEnemy& E(int slot) { return g_world.enemies.enemies[slot]; }

    // Stands the enemy in cell (col, row) at the start of an operation.
    static void Stand(SEnemy& enemy, int col, int row, int operation) {
        enemy.x = 32 * col;
        enemy.y = 384 - 32 * row;
        PlaceInCell(enemy);
        enemy.operation = operation;
        enemy.step = 0;
        enemy.savedStep = 0;
    }

    // The generator has given exactly n values since it was seeded with seed
    // (the next values match those after n draws from that seed).
    static bool DrewExactly(uint32_t seed, int n) {
        int next[4];
        for (int& value : next) value = Random();
        SeedRandom(seed);
        for (int i = 0; i < n; ++i) Random();
        for (int value : next)
            if (Random() != value) return false;
        return true;
    }

    std::unique_ptr<CScratchFolder> folder_;
};
