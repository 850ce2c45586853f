// Rain to catch, lightning that kills, comets and lava stones; the exit teleport.
#include "unit/PimboFixtures.h"

#include "core/Random.h"

namespace {

// Steps the weather effects a set number of frames and compares counters, flags and particles with
// worked-out values. SetUp writes an animation library with the sky pictures added and loads it
// before the calls that prepare the target type, Pimbo and the effects. A test then starts a level
// with Play, puts an effect into a known state and advances it with Frames; the effects sit in
// g_world beside the score and the enemies they change. The teleport test needs none of this and
// drives a bare CTeleport through Draw.
class Sky : public Pimbo {
protected:
    void SetUp() override {
        Pimbo::SetUp();
        std::vector<SAnimFixture> anims = PimboAnims();
        for (const char* name :
             {"Raindrop", "Flash", "Glow", "Comet", "CometParticle", "LavaStone", "LavaParticle"})
            anims.push_back({name, 1, true, 16, 16});
        anims.push_back({"Cloud", 1, true, 64, 32});
        anims.push_back({"Thunder", 1, true, 16, 64});
        WriteFile("anims/anims.ani", MakeAnimLibrary(anims));
        g_anims.Load("anims\\anims.ani");
        LoadTargetType();
        g_world.pimbo.InitAnims();
        g_world.InitEffects();
    }
};

} // namespace

TEST_F(Sky, RainSwellsWhileItsCounterRunsAndEveryCaughtDropScores) {
    Play(Room());
    CWeather& weather = g_world.weather;
    weather.showerCounter = 600;
    const int score = g_world.score;
    Frames(1);
    EXPECT_NEAR(weather.density, 0.02f, 1e-4) << "two layers, two steps a frame";
    Frames(599);
    // Up while more than 12 frames are left (587 frames), down for the last 13.
    EXPECT_NEAR(weather.density, 0.02f * (587 - 13), 0.05f);
    // The counter has run out by now. A hundred frames take off 100 x 0.02 = 2.0, from about 11.48
    // down to 9.48.
    Frames(100);
    EXPECT_NEAR(weather.density, 0.02f * (587 - 13 - 100), 0.05f) << "down at the pace it rose";
    EXPECT_GT(g_world.score, score);
    // How many drops are caught is left open; the gain must only be a whole number of hundreds.
    EXPECT_EQ((g_world.score - score) % 100, 0);
}

TEST_F(Sky, LightningStrikesAtFiftyAndKillsWhatItTouches) {
    SLevelFixture level = Room();
    level.enemies = {{10 * 32, 10 * 32, "Target"}};
    Play(level);
    const SEnemy& enemy = g_world.enemies.enemies[0];
    CThunderStorm::SCloud& cloud = g_world.thunderStorm.clouds[0];
    cloud = CThunderStorm::SCloud{};
    cloud.active = true;
    // Two frames before the strike: the first call to Frames brings the age to 49, the second to
    // 50, and the fifty after that to 100.
    cloud.age = 48;
    // The cloud picture is 64 wide, so its middle is x + 32. For an enemy at x 320 the cloud goes
    // to 304, and both middles are at 336.
    cloud.x = enemy.x + 16 - 32; // its bolt falls through the enemy's middle
    cloud.y = 64 + 64;
    Frames(1);
    EXPECT_NE(enemy.operation, OP_KILL) << "age 49: not yet";
    Frames(1);
    EXPECT_EQ(cloud.age, 50);
    EXPECT_EQ(enemy.operation, OP_KILL);
    Frames(50);
    EXPECT_FALSE(cloud.active) << "gone at age 100";
}

TEST_F(Sky, OnALavaLevelTheStormBringsStonesWithGreyGrowingTrails) {
    SLevelFixture level = Room();
    level.skyKind = 2;
    Play(level);
    SThing storm;
    storm.storm = true;
    P().PickUp(&storm);
    EXPECT_EQ(g_world.cometShower.showerCounter, 600);
    const CAnim* lavaParticle = FindAnim("LavaParticle");
    bool trail = false;
    // Searches at most as many frames as the shower counter was set to, and stops at the first
    // trail particle.
    for (int frame = 0; frame < 600 && !trail; ++frame) {
        Frames(1);
        for (const SParticle& p : g_particles.particles)
            if (p.active && p.anim == lavaParticle) {
                trail = true;
                EXPECT_EQ(p.colour[0], p.colour[2]) << "grey";
                EXPECT_EQ(p.dw, 2) << "growing";
                break;
            }
    }
    EXPECT_TRUE(trail);
    // At least one frame has passed, so a running counter would already be below 600.
    EXPECT_EQ(g_world.thunderStorm.stormCounter, 600)
        << "the storm counter does not run on a comet level";
}

// How many numbers the generator gave while `work` ran.
template <typename Work> int DrawsMadeBy(Work work) {
    SeedRandom(4321);
    work();
    const int next = Random();
    SeedRandom(4321);
    for (int draws = 0; draws < 64; ++draws)
        if (Random() == next) return draws;
    return -1;
}

// The chances of a calm sky and the water's numbers are drawn in every
// frame; skipped, they sent every later number of a level elsewhere.
TEST_F(Sky, ACalmSkyAndDryGroundSkippedTheirRandomDraws) {
    Play(Room());
    g_world.thunderStorm.Clear();
    EXPECT_EQ(DrawsMadeBy([] { g_world.thunderStorm.Step(); }), 1) << "the storm's chance";
    g_world.cometShower.showerCounter = 0;
    for (CCometShower::SComet& comet : g_world.cometShower.comets) comet.active = false;
    EXPECT_EQ(DrawsMadeBy([] { g_world.cometShower.Step(false, g_world.grid.damageZones); }), 1)
        << "the shower's chance";
    P().state = PS_WALK_RIGHT;
    EXPECT_EQ(DrawsMadeBy([] { g_world.WaterAroundPimbo(); }), 2)
        << "the drops and the ring, on dry ground";
}

TEST(Teleport, AnExitClosedBehindPimboStaysClosedWhenItsCountRunsOut) {
    CTeleport teleport; // no pictures: only the flags are watched
    teleport.open = false;
    teleport.exitEnabled = false;
    teleport.timer = 80;
    for (int frame = 1; frame <= 100; ++frame) {
        ShowAndDraw([&](CPicture& shown) { teleport.Step(shown, false); });
        ASSERT_FALSE(teleport.open) << "frame " << frame;
    }
    // The first level's opening stands for 80 frames, then closes.
    teleport.open = true;
    teleport.timer = 80;
    for (int frame = 1; frame < 80; ++frame)
        ShowAndDraw([&](CPicture& shown) { teleport.Step(shown, false); });
    EXPECT_TRUE(teleport.open);
    ShowAndDraw([&](CPicture& shown) { teleport.Step(shown, false); });
    EXPECT_FALSE(teleport.open);
}
