// Platform start and stop on SDL2.
#include "platform/System.h"

#include "platform/Window.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <ftw.h>
#include <malloc.h>
#include <sys/random.h>
#include <unistd.h>

#include <ctime>

#include <cstdlib>
#include <cstring>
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

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
    return remove(path);
}

// The runtime folder made for a headless run, with whatever the libraries
// put into it (the sound server's client leaves a "pulse" folder).
void RemoveRuntimeDir() {
    if (g_runtimeDir.empty()) return;
    nftw(g_runtimeDir.c_str(), RemoveEntry, 8, FTW_DEPTH | FTW_PHYS);
    g_runtimeDir.clear();
}

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// The class a desktop knows the window by, to match it with the desktop
// entry (StartupWMClass) for its icon and its place in the dock. SDL takes
// it from the program's file name unless told: "Burrower2" from the build,
// "burrower2" installed, anything from a renamed copy. SDL 2.26 reads it
// from these variables when its video starts (no hint for it yet); the
// Wayland one, when set, wins there over the X11 one, so both are set.
void NameWindowClass() {
    constexpr const char* kWindowClass = "burrower2";
    setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 1);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", kWindowClass, 1);
}
} // namespace

bool PlatformInit(bool headless) {
    g_headless = headless;
    KeepFrameMemory();
    if (headless) {
        // The offscreen driver gives a real Mesa context without any display.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (!std::getenv("XDG_RUNTIME_DIR")) {
            const char* tmp = std::getenv("TMPDIR");
            std::string pattern =
                std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/burrower2-XXXXXX";
            if (const char* dir = mkdtemp(pattern.data())) {
                g_runtimeDir = dir;
                setenv("XDG_RUNTIME_DIR", dir, 0);
            }
        }
    }
    NameWindowClass();
    // Mesa's software renderer starts a rasterizer thread for every core and
    // splits each frame across them: for a 640 x 480 picture that costs more
    // in wake-ups than it saves. It draws on the game's own thread unless the
    // player has said otherwise; other drivers do not read the variable.
    setenv("LP_NUM_THREADS", "0", 0);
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
    RemoveRuntimeDir();
}

bool PlatformOpenDisplay() {
    // Asked for nothing else, SDL would try every driver (and the Wayland
    // library prints its own complaint) before settling on drawing into memory.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("SDL_VIDEODRIVER"))
        return false;
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // SDL falls back on drivers that draw into memory when no display answers.
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

void PlatformQuietenSoundLibraries() {
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // OpenAL opens the ALSA library itself; loaded first, it keeps the
    // handler set here. A machine without it has nothing to quieten.
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW);
    if (!alsa) return;
    if (auto setHandler =
            reinterpret_cast<int (*)(ErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler")))
        setHandler(IgnoreAlsaError);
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
