// A frame of the level: its step changes the level, its drawing only shows it.
#include "unit/PimboFixtures.h"

#include "app/GameSnapshot.h"
#include "app/StateDump.h"
#include "core/Random.h"
#include "enemies/EnemyPopulation.h"
#include "view/LevelView.h"

#include <cstring>

namespace {

// The bytes of everything a frame of the level can change.
std::vector<uint8_t> BytesAFrameCanChange() {
    std::vector<uint8_t> bytes;
    const auto add = [&bytes](const void* data, size_t size) {
        const auto* first = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), first, first + size);
    };
    add(&g_world, sizeof g_world);
    add(g_world.enemies.enemies.get(), sizeof(SEnemy) * static_cast<size_t>(g_world.enemies.count));
    add(g_world.props.props.get(), sizeof(SLevelProp) * static_cast<size_t>(g_world.props.count));
    add(&g_particles, sizeof g_particles);
    add(&g_enemyPopulation, sizeof g_enemyPopulation);
    for (int i = 0; i < g_anims.Count(); ++i) add(g_anims.At(i), sizeof(CAnim));
    add(&g_frameCounter, sizeof g_frameCounter);
    const uint64_t draws = RandomDraws();
    add(&draws, sizeof draws);
    return bytes;
}

} // namespace

// Everything that moves at once: a shower, a storm, a ball, an iceberg,
// Pimbo wading, an enemy walking, and the debug overlay over it all.
class BusyLevel : public Pimbo {
protected:
    void PlayBusy() {
        SLevelFixture level = Room();
        for (int col = 2; col < 8; ++col) level.cells[col][10].surfaceKind = SURFACE_WATER;
        level.enemies.push_back({12 * 32, 32, "Sentry"});
        Play(level);
        SeedRandom(5);
        g_world.weather.showerCounter = 400;
        g_world.thunderStorm.stormCounter = 400;
        g_world.baseballs.Throw(200, 200, 6, 4);
        g_world.iceberg.Spawn(300, 300, 1, -2, false);
        g_game.debugOverlay = true;
        Frames(60, "1 down RIGHT\n50 up RIGHT");
    }
    void TearDown() override {
        g_game.debugOverlay = false;
        Pimbo::TearDown();
    }
};

TEST_F(BusyLevel, DrawingAFrameTwiceChangesNothingOfTheLevel) {
    PlayBusy();
    ASSERT_GT(g_particles.ActiveCount(), 0);

    const std::vector<uint8_t> stepped = BytesAFrameCanChange();
    for (int draw = 1; draw <= 2; ++draw) {
        ClearScreen();
        DrawLevel(g_world);
        EXPECT_TRUE(BytesAFrameCanChange() == stepped) << "draw " << draw;
    }
    const std::vector<uint8_t> first = ReadBackBuffer();
    ClearScreen();
    DrawLevel(g_world);
    EXPECT_TRUE(ReadBackBuffer() == first) << "the same picture each time";
}

TEST_F(BusyLevel, PlayFromASnapshotRepeatsItselfExactly) {
    PlayBusy();
    const auto snapshot = std::make_unique<CGameSnapshot>();
    snapshot->Take();
    const char* keys = "1 down LEFT\n30 up LEFT\n31 down SPACE\n70 up SPACE\n75 down RIGHT";
    Frames(120, keys);
    const std::vector<uint8_t> first = BytesAFrameCanChange();
    const std::string firstDump = StateDump();
    snapshot->Restore();
    Frames(120, keys);
    EXPECT_EQ(StateDump(), firstDump);
    EXPECT_TRUE(BytesAFrameCanChange() == first);
}
