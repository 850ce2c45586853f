// Platform start and stop on SDL2.
#include "platform/System.h"

#include "platform/Window.h"

#include <SDL2/SDL.h>
#include <malloc.h>
#include <sys/random.h>
#include <unistd.h>

#include <ctime>

#include <cstdlib>
#include <string>

namespace {
bool g_headless = false;
bool g_started = false;
std::string g_runtimeDir;

// The software renderer takes and frees a few megabytes of working memory
// every frame. By default the C library gives that back to the kernel at once
// and faults it in again on the next frame: a quarter of a frame's time.
// Keeping it costs nothing resident that the frames do not use anyway. (Set
// by hand, the threshold also stops the library from raising the size above
// which blocks are mapped on their own: large pictures still go back to the
// kernel when freed.)
void KeepFrameMemory() {
    if (std::getenv("MALLOC_TRIM_THRESHOLD_")) return;
    mallopt(M_TRIM_THRESHOLD, 16 << 20);
}
} // namespace

bool PlatformInit(bool headless) {
    g_headless = headless;
    KeepFrameMemory();
    if (headless) {
        // The offscreen driver gives a real Mesa context without any display.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (!std::getenv("XDG_RUNTIME_DIR")) {
            char pattern[] = "/tmp/burrower2-XXXXXX";
            if (const char* dir = mkdtemp(pattern)) {
                g_runtimeDir = dir;
                setenv("XDG_RUNTIME_DIR", dir, 0);
            }
        }
    }
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "0");
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) return false;
    g_started = true;
    return true;
}

void PlatformShutdown() {
    if (!g_started) return;
    PlatformDestroyWindow();
    SDL_Quit();
    g_started = false;
    if (!g_runtimeDir.empty()) {
        rmdir(g_runtimeDir.c_str());
        g_runtimeDir.clear();
    }
}

bool PlatformIsHeadless() {
    return g_headless;
}

uint32_t PlatformTicks() {
    return SDL_GetTicks();
}

void PlatformSleep(uint32_t ms) {
    SDL_Delay(ms);
}

uint32_t PlatformVaryingSeed() {
    uint32_t seed = 0;
    if (getrandom(&seed, sizeof seed, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof seed))
        return seed;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<uint32_t>(now.tv_sec) * 1000000u + static_cast<uint32_t>(now.tv_nsec / 1000);
}
