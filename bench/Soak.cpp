// A long session in one process: every level of a data folder in turn, with
// random keys, each frame drawn whole at 640 x 480 and presented as the game
// presents it headless. Prints the resident and private memory after the
// first ten levels, after the first round of all levels and at the end, so
// growth over a long session shows.
//
//   b2_soak DATA_FOLDER [FRAMES] [FRAMES_PER_LEVEL]
#include "BenchGame.h"

#include "app/Application.h"
#include "app/Game.h"
#include "core/Log.h"
#include "core/Random.h"
#include "engine/Controls.h"
#include "menus/Options.h"
#include "platform/System.h"
#include "platform/Window.h"
#include "world/World.h"

#include <GL/gl.h>
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Levels() {
    std::vector<std::string> names;
    if (DIR* dir = opendir("Levels")) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".lvl") == 0)
                names.push_back("Levels\\" + name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A figure in kB from /proc/self/status or smaps_rollup.
long ProcFigure(const char* file, const char* field) {
    FILE* in = std::fopen(file, "r");
    if (!in) return -1;
    char line[256];
    long value = -1;
    const size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, in))
        if (std::strncmp(line, field, length) == 0) value = std::atol(line + length);
    std::fclose(in);
    return value;
}

void Report(const char* when, long frame) {
    std::printf("%-6s frame %8ld  resident %7ld kB  private %7ld kB\n", when, frame,
                ProcFigure("/proc/self/status", "VmRSS:"),
                ProcFigure("/proc/self/smaps_rollup", "Anonymous:"));
    std::fflush(stdout);
}

constexpr long kFirstLevels = 10;

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: b2_soak DATA_FOLDER [FRAMES] [FRAMES_PER_LEVEL]\n");
        return 2;
    }
    const long frames = argc > 2 ? std::atol(argv[2]) : 1000000;
    const long perLevel = argc > 3 ? std::atol(argv[3]) : 5000;
    if (chdir(argv[1]) != 0) {
        std::perror(argv[1]);
        return 2;
    }
    const std::vector<std::string> levels = Levels();
    if (levels.empty() || frames <= 0 || perLevel <= 0) {
        std::fprintf(stderr, "b2_soak: no levels in %s, or no frames to play\n", argv[1]);
        return 2;
    }
    // The game's own start: the window, its report, the font and the catalogues.
    if (!StartBenchGame("b2_soak", ".")) return 1;
    std::printf("%zu levels, %ld frames, %ld a level\n", levels.size(), frames, perLevel);
    SeedRandom(1);
    CRandomKeys keys;
    size_t next = 0;
    long levelFrame = 0, loads = 0;
    for (long frame = 0; frame < frames; ++frame) {
        if (frame == 0 || levelFrame >= perLevel || g_game.CurrentState() != GS_PLAY) {
            // Won, lost or played long enough: the next level.
            if (!g_world.LoadLevel(levels[next].c_str())) return 1;
            next = (next + 1) % levels.size();
            g_world.Reset(true);
            g_game.InstallStates({GS_PLAY, GS_EXIT_EFFECT});
            levelFrame = 0;
            ++loads;
            // Every level's pictures are loaded once they are first drawn: after
            // the first round the memory must stay where it is.
            if (loads == kFirstLevels + 1) Report("10 lv", frame);
            if (loads == static_cast<long>(levels.size()) + 1) Report("round", frame);
        }
        keys.Step();
        glClear(GL_COLOR_BUFFER_BIT);
        g_game.Frame();
        PlatformSwapBuffers();
        ++levelFrame;
        if ((frame + 1) % 100000 == 0) Report("", frame + 1);
        // Ctrl+C and kill reach the program as a quit event.
        SPlatformEvent event;
        while (PlatformPollEvent(event))
            if (event.type == EPlatformEvent::Quit) {
                Report("quit", frame + 1);
                return 0;
            }
    }
    Report("end", frames);
    std::printf("%ld level loads\n", loads);
    return 0;
}
