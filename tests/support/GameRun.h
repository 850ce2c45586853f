// Runs the game program as a separate process, the way a player or a tool would.
#pragma once

#include <string>
#include <vector>

struct SGameRun {
    int exitCode = -1;
    std::string stderrText;
    std::string dataDir;
    std::vector<std::string> log; // LogFile.log of the run

    bool LogHas(const std::string& line) const;
};

// Runs Burrower2 with --data dataDir --headless --fast and the given extra
// arguments. A run still going after limitSeconds (0: no limit) is killed,
// and its exit code is 128 + SIGALRM.
SGameRun RunGame(const std::string& dataDir, const std::vector<std::string>& arguments,
                 unsigned limitSeconds = 0);
// Runs Burrower2 with exactly these arguments.
SGameRun RunGameRaw(const std::vector<std::string>& arguments, unsigned limitSeconds = 0);
// Runs program with exactly these arguments, in the test's environment
// changed by `environment`: "NAME=value" sets a variable, "NAME" unsets it.
// The log is left for the caller to find.
SGameRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                    const std::vector<std::string>& environment, unsigned limitSeconds = 0);
// A fresh installation of the game in a scratch folder, as cmake --install
// lays it out: a copy of the program in PREFIX/bin, the built data (linked)
// where an installed program looks for it. Answers the program's path.
std::string InstalledCopy();
// The recorded winning timeline of a level ("level01"): tests/replays/level01.keys.
std::string ReplayOf(const std::string& level);
// The frame of a timeline's last key event: the key that leaves the results.
int LastFrame(const std::string& timeline);
// The folder of the game's built data.
std::string BuiltDataDir();
// A fresh data folder whose files are hard links to the built data: runs write
// their log and options there, so tests can share the built data side by side.
std::string LinkedDataDir();
// The names of the level files in the built data, sorted.
std::vector<std::string> ContentLevels();
