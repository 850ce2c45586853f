// What a frame really costs on the shipped data, drawn whole at 640 x 480:
// each measured frame ends with glFinish, so the renderer's work counts.
// Wall time, and the CPU time of the whole process (all its threads: the
// renderer's and the sound mixer's too), which is what a player pays.
// Scenes: the main menu with its video, level 1, and the heaviest level
// (storm, water, seven enemies); then the world's logic alone.
//
//   b2_frame_bench [DATA_FOLDER] [FRAMES]
#include "BenchGame.h"

#include "app/Application.h"
#include "app/Game.h"
#include "core/Log.h"
#include "core/Picture.h"
#include "core/Random.h"
#include "engine/Controls.h"
#include "menus/Options.h"
#include "platform/System.h"
#include "world/World.h"

#include <GL/gl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct SFigures {
    double median = 0, p95 = 0;
};

double ProcessCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

SFigures Figures(std::vector<double>& samples) {
    std::sort(samples.begin(), samples.end());
    const size_t n = samples.size();
    return {samples[n / 2], samples[std::min(n - 1, n * 95 / 100)]};
}

CRandomKeys g_keys;

void StartLevel(const char* level) {
    g_controls.Clear();
    SeedRandom(1);
    g_keys.Reset();
    if (!g_world.LoadLevel(level)) std::exit(1);
    g_world.Reset(true);
    g_game.InstallStates({GS_PLAY, GS_EXIT_EFFECT});
}

// Whole frames: clear, the game's frame, glFinish; wall and process CPU.
std::pair<SFigures, SFigures> DrawnFrames(int frames, bool keys) {
    std::vector<double> ms, cpu;
    for (int frame = 0; frame < frames + 20; ++frame) {
        if (keys) g_keys.Step();
        const Clock::time_point start = Clock::now();
        const double cpuStart = ProcessCpuMs();
        glClear(GL_COLOR_BUFFER_BIT);
        g_game.Frame();
        glFinish();
        const double spent =
            std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (frame >= 20) { // the first frames send textures
            ms.push_back(spent);
            cpu.push_back(ProcessCpuMs() - cpuStart);
        }
    }
    return {Figures(ms), Figures(cpu)};
}

// The world's logic alone, nothing drawn: its update and its step, as a
// headless frame nobody looks at runs them (no picture kept).
SFigures LogicFrames(const char* level, int frames) {
    StartLevel(level);
    g_world.playState = true;
    g_levelPicture.composing = false;
    std::vector<double> us;
    for (int frame = 0; frame < frames; ++frame) {
        g_keys.Step();
        const Clock::time_point start = Clock::now();
        g_world.Update();
        g_world.Step();
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    g_levelPicture.composing = true;
    g_world.playState = false;
    return Figures(us);
}

void Print(const char* scene, SFigures figures, const char* unit) {
    std::printf("%-26s median %8.3f %s   p95 %8.3f %s\n", scene, figures.median, unit, figures.p95,
                unit);
}

void Print(const char* scene, std::pair<SFigures, SFigures> wallAndCpu) {
    const auto& [wall, cpu] = wallAndCpu;
    std::printf(
        "%-26s wall median %7.3f ms p95 %7.3f ms   process CPU median %7.3f ms p95 %7.3f ms\n",
        scene, wall.median, wall.p95, cpu.median, cpu.p95);
}

} // namespace

int main(int argc, char** argv) {
    const char* data = argc > 1 ? argv[1] : B2_DATA_DIR;
    const int frames = argc > 2 ? std::atoi(argv[2]) : 400;
    if (frames <= 0) {
        std::fprintf(stderr, "usage: b2_frame_bench [DATA_FOLDER] [FRAMES]\n");
        return 2;
    }
    if (!StartBenchGame("b2_frame_bench", data)) return 1;
    std::printf("%d frames a scene at 640 x 480, each ended by glFinish; renderer %s; %ld cores\n",
                frames, reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                sysconf(_SC_NPROCESSORS_ONLN));

    // The menu fades in first; then its buttons over the video.
    for (int frame = 0; frame < 60 && g_game.CurrentState() != GS_MENU; ++frame) {
        glClear(GL_COLOR_BUFFER_BIT);
        g_game.Frame();
    }
    Print("menu with video", DrawnFrames(frames, false));
    StartLevel("Levels\\level01.lvl");
    Print("level 1", DrawnFrames(frames, true));
    StartLevel("Levels\\level67.lvl");
    Print("level 67 (storm, 7 enemies)", DrawnFrames(frames, true));
    Print("logic level 1", LogicFrames("Levels\\level01.lvl", frames * 5), "us");
    Print("logic level 67", LogicFrames("Levels\\level67.lvl", frames * 5), "us");
    return 0;
}
