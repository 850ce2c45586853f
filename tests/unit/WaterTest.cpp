// Reflections, splashes and thrown baseballs on fixture levels.
#include "unit/PimboFixtures.h"

#include "enemies/EnemyBehaviour.h"
#include "runtime/Water.h"

#include <GL/gl.h>

namespace {

// Checks what water and thrown baseballs do to the picture and the world, in real frames driven by
// scripted key presses. A test alters a level fixture, hands it to Play, then reads pixels or the
// global g_world. The extra target enemy type is loaded for the test that names it in its level.
class Water : public Pimbo {
protected:
    void SetUp() override {
        Pimbo::SetUp();
        LoadTargetType();
    }
};

// Compares the animation as well as the active flag, so particles of other effects do not count as
// drops.
int WaterParticles() {
    int count = 0;
    for (const SParticle& p : g_particles.particles)
        count += p.active && p.anim == g_world.effects[EFFECT_WATER_PARTICLE] ? 1 : 0;
    return count;
}

} // namespace

TEST_F(Water, SpritesBesideWaterAreMirroredFaintlyAndDryGroundMirrorsNothing) {
    mkdir("images", 0755);
    WriteFile("images/white.tga", MakeTga(2, 2, 32, 16));
    SLevelFixture level = Room();
    level.cells[5][10].surfaceKind = SURFACE_WATER;
    Play(level);
    CAnim* sprite = FindAnim("Lift");
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_BLEND);
    for (int x : {160, 320}) {
        ClearScreen();
        ShowAndDraw([&](CPicture& shown) {
            g_water.ShowWithReflection(shown, g_world.grid, sprite, x, 64, false, false, 0);
        });
        EXPECT_EQ(PixelAt(x + 16, 70).r, 255) << "the sprite itself";
        const int below = PixelAt(x + 16, 62).r; // the reflection spans 56 to 72
        if (x == 160) {
            EXPECT_GT(below, 20) << "a reflection below the feet";
            EXPECT_LT(below, 140) << "at most half opaque, fading downwards";
        } else {
            EXPECT_EQ(below, 0) << "nothing mirrors on dry ground";
        }
    }
    EXPECT_EQ(sprite->height, 32) << "the picture gets its size back";
}

TEST_F(Water, WadingThrowsUpDropsAndDryWalkingNone) {
    SLevelFixture level = Room();
    for (int col = 4; col < 8; ++col) level.cells[col][10].surfaceKind = SURFACE_WATER;
    Play(level);
    Frames(8, "1 down RIGHT\n8 up RIGHT");
    EXPECT_EQ(WaterParticles(), 0);
    Frames(12, "1 down RIGHT\n12 up RIGHT");
    EXPECT_GT(WaterParticles(), 0);
}

TEST_F(Water, AThrownBallBouncesOffAWallAndIsCaughtAgain) {
    SLevelFixture level = Room();
    for (int row = 0; row < 10; ++row) level.cells[6][row].kind = CELL_WALKABLE;
    Play(level);
    P().baseballs = 1;
    Frames(2, "1 down F1\n2 up F1");
    // A reference, so the loop and the checks below see the ball change from frame to frame.
    const CBaseballs::SBall& ball = g_world.baseballs.balls[0];
    // The cap of 60 frames ends the wait if the ball never turns back.
    for (int i = 0; i < 60 && !(ball.active && ball.vx < 0); ++i) Frames(1);
    EXPECT_EQ(P().baseballs, 0);
    ASSERT_TRUE(ball.active);
    // The ball arrives at speed 16, so it must leave at 9.6 to 11.2 leftwards, with 0.01 to spare
    // for rounding.
    EXPECT_LT(ball.vx, -16 * 0.6f + 0.01f) << "back from the wall at 60 to 70 percent";
    EXPECT_GT(ball.vx, -16 * 0.7f - 0.01f);
    Frames(40);
    EXPECT_FALSE(ball.active);
    EXPECT_EQ(P().baseballs, 1) << "caught";
}

TEST_F(Water, AFastBallKnocksOutTheEnemyItHits) {
    SLevelFixture level = Room();
    level.cells[5][9].kind = CELL_WALKABLE;
    // 5 * 32 and 9 * 32 put the target at the cell opened above.
    level.enemies = {{5 * 32, 9 * 32, "Target"}};
    Play(level);
    P().baseballs = 1;
    Frames(2, "1 down F1\n2 up F1");
    Frames(40);
    EXPECT_EQ(g_world.enemies.enemies[0].operation, OP_KILL);
}
