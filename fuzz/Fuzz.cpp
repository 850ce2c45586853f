// Fuzz targets: every loader of data from outside the program must survive any
// bytes. Ten formats: levels, animations, enemies, things, sound events, the
// levels menu, Options.cfg, config.cfg, key timelines and TGA pictures.
//
// Each target writes its input as a file into the working directory and has
// the game load it from there, so it runs in a scratch folder. How to run
// one for long: docs/ARCHITECTURE.md, "Fuzzing".
#include "app/Replay.h"
#include "app/SetFile.h"
#include "core/Anim.h"
#include "core/DataFiles.h"
#include "core/Log.h"
#include "core/UserFolder.h"
#include "enemies/EnemyMgr.h"
#include "engine/Controls.h"
#include "engine/Texture.h"
#include "menus/MenuLevels.h"
#include "menus/Options.h"
#include "platform/KeyCodes.h"
#include "runtime/ThingMgr.h"
#include "sound/SoundEventMgr.h"
#include "world/World.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifndef B2_FUZZ_DATA_DIR
#define B2_FUZZ_DATA_DIR ""
#endif

namespace {

// The loaders open files by data path: hand them the bytes as a file.
[[maybe_unused]] void WriteInput(const char* path, const uint8_t* data, size_t size) {
    if (FILE* file = std::fopen(path, "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
}

// A finding the sanitizers cannot see: a value that does not come back the
// same through its own writer.
[[maybe_unused]] void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

// The catalogues the game loads before any level, in the game's order, read
// from the data folder; the inputs stay in the working directory.
void LoadCatalogues() {
    const char* folder = std::getenv("B2_FUZZ_DATA");
    if (!folder || !*folder) folder = B2_FUZZ_DATA_DIR;
    const int here = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (!*folder || here < 0 || chdir(folder) != 0) {
        std::fprintf(stderr,
                     "fuzz: no data folder '%s' (set B2_FUZZ_DATA); "
                     "the catalogues stay empty\n",
                     folder);
        if (here >= 0) close(here);
        return;
    }
    g_anims.Load(datafiles::kAnims);
    g_things.Load(datafiles::kThings);
    g_enemyTypes.Load(datafiles::kEnemies);
    if (fchdir(here) != 0) std::abort();
    close(here);
}

#if defined(B2_FUZZ_TARGET_menu)
void Release(uint8_t key) {
    std::memset(g_controls.keyReleased, 0, sizeof g_controls.keyReleased);
    g_controls.keyReleased[key] = 1;
    g_menuLevels.Update();
}

// Walks the menu the file made: every world, and in each open world every
// level, choosing each one.
void WalkLevelsMenu() {
    g_menuLevels.SetUp();
    for (int w = 0; w < MenuLevels::kWorlds; ++w) {
        Release(vk::Down);
        for (int l = 0; l <= SMenuWorld::kMaxLevels; ++l) {
            g_menuLevels.request = MENU_REQUEST_NONE;
            Release(vk::Return);
            if (g_menuLevels.focusOnWorlds) break;
            Release(vk::Right);
        }
        if (!g_menuLevels.focusOnWorlds) Release(vk::Up);
        Release(vk::Right);
    }
    std::memset(g_controls.keyReleased, 0, sizeof g_controls.keyReleased);
}
#endif

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Millions of runs would fill the disk with the log; its lines are still
    // formatted, only not written.
    g_log.Discard();
    g_userFolder.UseDataFolder();
    LoadCatalogues();
#if defined(B2_FUZZ_TARGET_menu)
    g_menuLevels.SetUp();
#endif
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
#if defined(B2_FUZZ_TARGET_level)
    WriteInput("fuzz.lvl", data, size);
    g_world.LoadLevel("fuzz.lvl");
#elif defined(B2_FUZZ_TARGET_anims)
    WriteInput("fuzz.ani", data, size);
    g_anims.Load("fuzz.ani");
#elif defined(B2_FUZZ_TARGET_enemies)
    WriteInput("fuzz.en", data, size);
    g_enemyTypes.Load("fuzz.en");
#elif defined(B2_FUZZ_TARGET_timeline)
    CKeyTimeline timeline;
    std::string error;
    if (timeline.Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz", error)) {
        uint8_t keys[256] = {};
        for (const SKeyEvent& event : timeline.Events()) timeline.Apply(event.frame, keys);
    } else {
        // A refusal quotes a few dozen characters of the input at most.
        Require(error.size() <= 120, "a timeline's error echoes too much of it");
    }
#elif defined(B2_FUZZ_TARGET_tga)
    WriteInput("fuzz.tga", data, size);
    CTexture texture;
    texture.ReadTga("fuzz.tga");
#elif defined(B2_FUZZ_TARGET_things)
    WriteInput("fuzz.thx", data, size);
    g_things.Load("fuzz.thx");
#elif defined(B2_FUZZ_TARGET_sounds)
    WriteInput("fuzz.sel", data, size);
    g_soundEventMgr.Load("fuzz.sel");
#elif defined(B2_FUZZ_TARGET_menu)
    WriteInput(datafiles::kLevelsMenu, data, size);
    g_menuLevels.Load();
    WalkLevelsMenu();
#elif defined(B2_FUZZ_TARGET_options)
    WriteInput("Options.cfg", data, size);
    g_options.SetDefaults();
    if (g_options.Load()) {
        // What the game saves on Escape it reads back the same.
        const SMenuOptions loaded = g_options;
        Require(g_options.Save(), "Options.cfg could not be saved");
        g_options.SetDefaults();
        Require(g_options.Load(), "the saved Options.cfg could not be read");
        Require(g_options.music == loaded.music && g_options.sound == loaded.sound &&
                    g_options.joystickSensitivity == loaded.joystickSensitivity &&
                    std::memcmp(g_options.keys, loaded.keys, sizeof loaded.keys) == 0,
                "Options.cfg read back differs");
    }
#elif defined(B2_FUZZ_TARGET_settings)
    WriteInput("config.cfg", data, size);
    CSetFile settings;
    if (settings.Load("config.cfg")) {
        // The settings editor saves what it read; the game must read it back the same.
        Require(settings.Save("config.cfg"), "config.cfg could not be saved");
        CSetFile again;
        Require(again.Load("config.cfg"), "the saved config.cfg could not be read");
        Require(again.width == settings.width && again.height == settings.height &&
                    again.bpp == settings.bpp && again.fullScreen == settings.fullScreen &&
                    again.scaleBy == settings.scaleBy && again.texBpp == settings.texBpp &&
                    again.compress == settings.compress,
                "config.cfg read back differs");
    }
#endif
    return 0;
}
