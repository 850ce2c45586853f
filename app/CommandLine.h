// The command-line options of the game. Without any, the game runs as a
// player expects: a window, real time, a seed from the clock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SScreenshotRequest {
    int frame = 0;
    std::string path;
};

struct SRunOptions {
    std::string dataDir;   // --data DIR: the data folder, made the working directory
    bool headless = false; // --headless: no display, no dialogs, no single-copy check
    int frames = 0;        // --frames N: quit after frame N (0: run until quit)
    bool fast = false;     // --fast: frames back to back on a 47 ms clock of their own
    bool hasSeed = false;  // --seed S
    uint32_t seed = 0;
    std::string keysFile;                        // --keys FILE: a replay
    std::string recordFile;                      // --record FILE
    std::vector<SScreenshotRequest> screenshots; // --screenshot N:FILE.png
    std::string levelFile;                       // --level PATH: a new game straight in that level
    std::string dumpStateFile; // --dump-state FILE: what the run came to, at its end
    bool help = false;         // --help: print the usage and exit
    bool version = false;      // --version: print the version and exit
};

// The program's name as it was started (burrower2 when installed), for the
// messages and the usage; set once from argv[0].
void SetProgramName(const char* argv0);
const char* ProgramName();
// "burrower2 1.0.0": the name as started and the game's version.
std::string VersionText();

// False on an unknown or malformed option, with a one-line error naming it.
bool ParseCommandLine(int argc, const char* const* argv, SRunOptions& options, std::string& error);
// The usage text, naming the program as it was started.
const char* CommandLineUsage();
