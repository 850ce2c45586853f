// The level's rules on their own: this program links the rules' library
// whole and nothing of the engine, the sound or a window, and plays a
// shipped level with them.
#include "core/Anim.h"
#include "core/Picture.h"
#include "enemies/EnemyMgr.h"
#include "runtime/ThingMgr.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <unistd.h>

TEST(RulesAlone, AShippedLevelPlaysWithNothingButCore) {
    ASSERT_EQ(chdir(B2_DATA_DIR), 0);
    ASSERT_TRUE(g_anims.Load("anims\\anims.ani"));
    g_things.Load("Levels\\things.thx");
    g_enemyTypes.Load("Levels\\enemy.en");
    ASSERT_GT(g_enemyTypes.Count(), 0);
    g_world.pimbo.InitAnims();
    g_world.InitEffects();
    ASSERT_TRUE(g_world.LoadLevel("Levels\\level01.lvl"));
    g_world.Reset(true);
    g_world.playState = true;
    const int startX = g_world.enemies.enemies[0].x;
    for (int frame = 0; frame < 200; ++frame) {
        g_world.Update();
        g_world.Step();
    }
    EXPECT_EQ(g_world.counts.timeFrames, 200);
    EXPECT_NE(g_world.enemies.enemies[0].x, startX) << "the enemy walks";
    EXPECT_GT(g_levelPicture.Count(), 0) << "and each frame's picture is composed";
    EXPECT_EQ(g_world.outcome, OUTCOME_NONE);
}
