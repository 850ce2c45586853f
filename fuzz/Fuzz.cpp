// Fuzz targets: every loader of data from outside the program must survive any
// bytes. Ten formats: levels, animations, enemies, things, sound events, the
// levels menu, Options.cfg, config.cfg, key timelines and TGA pictures.
#include "app/Replay.h"
#include "app/SetFile.h"
#include "core/Log.h"
#include "enemies/EnemyMgr.h"
#include "engine/Anim.h"
#include "engine/Texture.h"
#include "menus/MenuLevels.h"
#include "menus/Options.h"
#include "runtime/ThingMgr.h"
#include "sound/SoundEventMgr.h"
#include "world/World.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// The loaders open files by data path: hand them the bytes as a file.
void WriteInput(const char* path, const uint8_t* data, size_t size) {
    if (FILE* file = std::fopen(path, "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool logOpen = g_log.Open("LogFile.log");
    (void)logOpen;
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
    timeline.Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz", error);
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
    WriteInput("Levels.mnu", data, size);
    g_menuLevels.Load();
#elif defined(B2_FUZZ_TARGET_options)
    WriteInput("Options.cfg", data, size);
    g_options.Load();
#elif defined(B2_FUZZ_TARGET_settings)
    WriteInput("config.cfg", data, size);
    CSetFile settings;
    settings.Load("config.cfg");
#endif
    return 0;
}
