// Pimbo on small fixture levels, driven by key timelines.
#pragma once

#include "world/World.h"

#include "app/Game.h"
#include "app/Replay.h"
#include "core/Anim.h"
#include "enemies/EnemyMgr.h"
#include "engine/Controls.h"
#include "menus/Options.h"
#include "runtime/ParticleMgr.h"
#include "runtime/ThingMgr.h"

#include "support/DataFixtures.h"
#include "support/GlContext.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>

inline std::vector<SAnimFixture> PimboAnims() {
    return {{"Pimbo_walk", 8},
            {"Pimbo_idle", 1},
            {"pimbo_Fall", 9},
            {"Pimbo_Ladder", 8},
            {"Pimbo_LadderIdle", 1},
            {"pimbo_HammerSmall", 6},
            {"pimbo_Hammer", 6},
            {"pimbo_HammerBig", 6},
            {"pimbo_mattock", 6},
            {"pimbo_showel", 6},
            {"pimbo_powerdrill", 6},
            {"pimbo_Throw", 20},
            {"pimbo_DropNear", 4},
            {"pimbo_transport", 4},
            {"pimbo_Teleport", 6},
            {"pimbo_turn_right", 6},
            {"pimbo_turn_left", 6},
            {"rainbow", 1},
            {"Pimbo_FreezeParticle", 1},
            {"FootPrint", 1},
            {"Hole", 5},
            {"Lift", 1},
            {"Iceberg", 1, true, 48, 48},
            {"IcebergSmall", 1, true, 24, 24},
            {"EnemyWalk", 1, true, 32, 32}};
}

class Pimbo : public testing::Test {
protected:
    void SetUp() override {
        EnsureGlContext();
        folder_ = std::make_unique<CScratchFolder>("pimbo");
        mkdir("anims", 0755);
        mkdir("Levels", 0755);
        WriteFile("anims/anims.ani", MakeAnimLibrary(PimboAnims()));
        g_anims.Load("anims\\anims.ani");
        SEnemyTypeFixture sentry;
        sentry.name = "Sentry";
        WriteFile("Levels/enemy.en", MakeEnemyCatalogue({sentry}));
        g_enemyTypes.Load("Levels\\enemy.en");
        g_world.pimbo.InitAnims();
        g_world.InitEffects();
        g_options.SetDefaults();
        g_controls.Clear();
        g_game.debugOverlay = false;
    }
    void TearDown() override { folder_.reset(); }

    // Loads the level and plays until Pimbo has beamed in and stands idle.
    void Play(const SLevelFixture& level) {
        WriteFile("Levels/test.lvl", level.Bytes());
        ASSERT_TRUE(g_world.LoadLevel("Levels\\test.lvl"));
        g_world.pimbo.direction = DIR_RIGHT;
        g_world.Reset(true);
        g_game.InstallStates({GS_PLAY});
        frame_ = 0;
        for (int i = 0; i < 10 && g_world.pimbo.state != PS_IDLE_RIGHT; ++i) Frames(1);
        ASSERT_EQ(g_world.pimbo.state, PS_IDLE_RIGHT);
        g_world.pimbo.protection = 0;
        frame_ = 0;
    }

    // Runs n frames of play; the timeline's frames count from the first of them.
    void Frames(int n, const std::string& timeline = "") {
        CKeyTimeline keys;
        std::string error;
        ASSERT_TRUE(keys.Parse(timeline, "timeline", error)) << error;
        for (int i = 1; i <= n; ++i) {
            keys.Apply(i, g_controls.keyDown);
            g_game.Frame();
        }
        frame_ += n;
    }

    static CPimbo& P() { return g_world.pimbo; }

    std::unique_ptr<CScratchFolder> folder_;
    int frame_ = 0;
};

// Enemies of the type "Target" stand still and can be hit.
inline void LoadTargetType() {
    SEnemyTypeFixture target;
    target.name = "Target";
    target.speedX = target.speedY = 0;
    target.points = {10, 16, 16};
    WriteFile("Levels/enemy.en", MakeEnemyCatalogue({target}));
    g_enemyTypes.Load("Levels\\enemy.en");
}

// A floor on row 10 with Pimbo's start at column 1, and one enemy shut away
// on a ledge in the top corner, so that the exit stays closed.
inline SLevelFixture Room() {
    SLevelFixture level = SLevelFixture::Floor();
    level.cells[19][0].kind = CELL_WALKABLE;
    level.enemies = {{19 * 32, 0, "Sentry"}};
    return level;
}
