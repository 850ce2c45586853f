/*
 * Starts the game from a given data folder and then plays it by flipping random keys.
 * StartBenchGame has to succeed first, as Step works on the global options and controls.
 */
#include "BenchGame.h"

#include "app/Application.h"
#include "core/Log.h"
#include "engine/Controls.h"
#include "menus/Options.h"
#include "platform/System.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

bool StartBenchGame(const char* program, const char* dataFolder) {
    if (chdir(dataFolder) != 0) {
        std::fprintf(stderr, "%s: no data folder %s\n", program, dataFolder);
        return false;
    }
    char logName[] = "/tmp/b2bench-XXXXXX";
    const int logFd = mkstemp(logName);
    // Only the name mkstemp reserved is needed; g_log opens the file by it.
    if (logFd >= 0) close(logFd);
    g_options.SetDefaults();
    SAutomation automation;
    automation.skipSingleCopyCheck = true;
    g_app.Automate(automation);
    if (!PlatformInit(true) || !g_log.Open(logName) || g_app.Create(640, 480, 0, false) != 1) {
        std::fprintf(stderr, "%s: no OpenGL context\n", program);
        return false;
    }
    return true;
}

void CRandomKeys::Step() {
    for (uint8_t key : g_options.keys) {
        state_ = state_ * 1103515245u + 12345u;
        // Each listed key flips with a chance of 4 in 100 a step.
        if ((state_ >> 16) % 100 < 4) g_controls.keyDown[key] = g_controls.keyDown[key] ? 0 : 1;
    }
}
