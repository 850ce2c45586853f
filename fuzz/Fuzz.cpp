// Fuzz targets: every loader of data from outside the program must survive any bytes.
#include "app/Replay.h"
#include "core/Log.h"
#include "enemies/EnemyMgr.h"
#include "engine/Anim.h"
#include "engine/Texture.h"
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
#endif
    return 0;
}
