// The particle pool: creation, ageing by animation cycles, fading and movement.
#include "runtime/ParticleMgr.h"

#include "core/Anim.h"

#include "support/DataFixtures.h"
#include "support/GlContext.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <sys/stat.h>

#include <memory>

namespace {

class Particles : public testing::Test {
protected:
    void SetUp() override {
        EnsureGlContext();
        folder_ = std::make_unique<CScratchFolder>("particles");
        mkdir("anims", 0755);
        mkdir("images", 0755);
        WriteFile("images/white.tga", MakeTga(2, 2, 32, 16));
        WriteFile("anims/anims.ani",
                  MakeAnimLibrary({{"Spark", 1}, {"Swirl", 4}, {"Once", 3, false}}));
        g_anims.Load("anims\\anims.ani");
        // The pool is global, so particles of an earlier test would take up slots and age along
        // with the new ones.
        g_particles.Clear();
        glMatrixMode(GL_MODELVIEW);
        // With no transform left over, the pixels read back lie where the particle coordinates put
        // them.
        glLoadIdentity();
        glEnable(GL_BLEND);
    }
    void TearDown() override { folder_.reset(); }

    // Steps until the particle is gone; answers how many steps it was seen.
    static int StepsAlive(const SParticle& particle, int layer = 0) {
        int steps = 0;
        while (particle.active && steps < 1000) {
            ShowAndDraw([&](CPicture& shown) { g_particles.Step(shown, layer); });
            ++steps;
        }
        return steps;
    }

    std::unique_ptr<CScratchFolder> folder_;
};

} // namespace

TEST_F(Particles, LifeRunsOutOneAnimationCycleAtATime) {
    // Swirl is given 2 lives and Add makes them 3, yet it lasts 9 steps and not 12: the extra life
    // costs one step, not a whole cycle.
    const struct {
        const char* anim;
        int life, steps;
    } cases[] = {
        {"Spark", 5, 6},         // one frame: a life a step, plus the one Add gives
        {"Swirl", 2, 2 * 4 + 1}, // four frames: a life a cycle
        {"Once", 2, 3 + 2},      // not looping: resting on the last frame still ages it
    };
    for (const auto& c : cases) {
        const SParticle& particle = *g_particles.Add(0, 100, FindAnim(c.anim), c.life);
        EXPECT_EQ(StepsAlive(particle), c.steps) << c.anim;
    }
}

TEST_F(Particles, AFullPoolReusesSlotZeroAndSaysSo) {
    for (int i = 0; i < CParticleMgr::kSlots; ++i)
        g_particles.Add(i % 640, 100, FindAnim("Spark"), 50);
    // Emptied so that the message looked for below can come from the next Add alone.
    ResetLog();
    SParticle* extra = g_particles.Add(1, 2, FindAnim("Swirl"), 7);
    EXPECT_EQ(extra, &g_particles.particles[0]);
    EXPECT_TRUE(LogHas(" 4 MAX_PARTICLES reached"));
    // The 7 passed in is not stored: 51 is the 50 of the first particle plus the one that Add
    // gives.
    EXPECT_EQ(g_particles.particles[0].life, 51)
        << "handed back as it was, for the caller to overwrite";
}

TEST_F(Particles, OnlyWholePixelsOfSpeedMoveAndGravityPullsDown) {
    SParticle& drifting = *g_particles.Add(100, 200, FindAnim("Spark"), 20);
    drifting.vx = 0.9f;
    SParticle& falling = *g_particles.Add(300, 200, FindAnim("Spark"), 20);
    falling.gravity = 5.0f; // -1 pixel a step, more each step
    for (int i = 0; i < 3; ++i) ShowAndDraw([&](CPicture& shown) { g_particles.Step(shown, 0); });
    EXPECT_EQ(drifting.x, 100.0f);
    EXPECT_EQ(falling.y, 200.0f - 1 - 2 - 3);
}

TEST_F(Particles, EachLayerIsDrawnByItsOwnPassAndFadingFollowsLife) {
    CAnim* spark = FindAnim("Spark");
    SParticle& behind = *g_particles.Add(100, 200, spark, 10, 1);
    behind.layer = 1;
    ShowAndDraw([&](CPicture& shown) { g_particles.Step(shown, 0); });
    EXPECT_EQ(behind.life, 11) << "the front pass leaves it alone";
    ClearScreen();
    ShowAndDraw([&](CPicture& shown) { g_particles.Step(shown, 1); });
    EXPECT_EQ(behind.life, 10);
    EXPECT_NEAR(PixelAt(116, 216).r, 255 * 10 / 11, 2) << "alpha = life / lifeTotal";
    EXPECT_EQ(spark->colour[3], 1.0f) << "the shared animation gets its alpha back";

    SParticle& late = *g_particles.Add(300, 200, spark, 10, 0, 4);
    for (int i = 0; i < 5; ++i) ShowAndDraw([&](CPicture& shown) { g_particles.Step(shown, 0); });
    ClearScreen();
    ShowAndDraw([&](CPicture& shown) { g_particles.Step(shown, 0); });
    EXPECT_EQ(late.life, 5);
    EXPECT_EQ(PixelAt(316, 216).r, 255) << "not fading before its last 4 steps";
    ClearScreen();
    ShowAndDraw([&](CPicture& shown) { g_particles.Step(shown, 0); });
    EXPECT_EQ(PixelAt(316, 216).r, 255);
    ClearScreen();
    ShowAndDraw([&](CPicture& shown) { g_particles.Step(shown, 0); });
    EXPECT_NEAR(PixelAt(316, 216).r, 255 * 3 / 4, 2);
}
