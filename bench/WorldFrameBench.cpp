// Costs of the level's per-frame work and of loading, measured headless.
#include "app/Application.h"
#include "app/Game.h"
#include "core/Anim.h"
#include "core/Log.h"
#include "enemies/EnemyMgr.h"
#include "platform/System.h"
#include "platform/Window.h"
#include "world/World.h"

#include "support/DataFixtures.h"

#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace {

// The temporary stream closes at the end of the statement, so the file is complete on disk before
// the next line loads it.
void Write(const char* path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// A level with ladders, holes in progress and props, in a scratch data folder.
void PrepareLevel() {
    // Both benchmarks call this, and the library may run each of them several times while it
    // settles the iteration count. The flag keeps the window, the folder and the catalogues to one
    // set-up per process.
    static bool ready = false;
    if (ready) return;
    ready = true;
    char folder[] = "/tmp/b2bench-XXXXXX";
    // From here on relative paths lead into the scratch folder, so the folder change must come
    // before the log and the data files.
    if (!mkdtemp(folder) || chdir(folder) != 0) std::abort();
    PlatformInit(true);
    g_log.Open("LogFile.log");
    if (PlatformCreateWindow("The Burrower 2", 640, 480, 0, false) != EWindowError::None)
        std::abort();
    g_app.Resize(640, 480);
    mkdir("anims", 0755);
    mkdir("Levels", 0755);
    Write("anims/anims.ani", MakeAnimLibrary({{"Pimbo_walk", 8},
                                              {"Pimbo_idle", 1},
                                              {"Hole", 5},
                                              {"Tree", 4, true, 64, 96},
                                              {"Lift", 1},
                                              {"EnemyWalk", 8},
                                              {"pimbo_transport", 4}}));
    g_anims.Load("anims\\anims.ani");
    SEnemyTypeFixture walker;
    walker.name = "Walker";
    Write("Levels/enemy.en", MakeEnemyCatalogue({walker}));
    g_enemyTypes.Load("Levels\\enemy.en");
    g_world.pimbo.InitAnims();
    g_world.InitEffects();
    SLevelFixture level = SLevelFixture::Floor();
    level.Row(9, "D#D#D#D#D#D#D#D#D#D#");
    level.Row(8, "H..H..H..H..H..H..H.");
    // Props stand 50 apart from 0 to 550, and their third field cycles through -1, 0 and 1.
    for (int i = 0; i < 12; ++i) level.props.push_back({i * 50, 0, i % 3 - 1, 0, 0, "Tree"});
    for (int i = 0; i < 8; ++i) level.enemies.push_back({64 + 64 * i, 320, "Walker"});
    Write("Levels/bench.lvl", level.Bytes());
}

void LoadLevel(benchmark::State& state) {
    PrepareLevel();
    for (auto _ : state) benchmark::DoNotOptimize(g_world.LoadLevel("Levels\\bench.lvl"));
}
BENCHMARK(LoadLevel);

void WorldFrame(benchmark::State& state) {
    PrepareLevel();
    g_world.LoadLevel("Levels\\bench.lvl");
    g_world.Reset(true);
    // Ten even columns start at depths 30, 32 and so on up to 48, so the holes are at different
    // stages when the timing starts.
    for (int col = 0; col < 20; col += 2) g_world.grid.At(col, 10).holeDepth = 30 + col;
    g_game.InstallStates({GS_PLAY});
    // Loading and resetting stay outside the timed loop. The frames follow on from one another, so
    // later ones measure a level that has already been played for a while.
    for (auto _ : state) g_game.Frame();
}
BENCHMARK(WorldFrame);

} // namespace

BENCHMARK_MAIN();
