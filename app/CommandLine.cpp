// The command-line options of the game.
#include "app/CommandLine.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Turns the program's arguments into an SRunOptions. ParseCommandLine walks them once from left to
// right, fetches the value for options that take one, and stops at the first mistake with a
// message for the user. By then options may be partly filled, so it's only meaningful after a true
// result. A repeated option overwrites the earlier value, except for screenshots, which add up.
// Numbers go through ParseInt, which takes plain decimal digits within a given range.
bool ParseInt(const char* text, long long minimum, long long maximum, long long& value) {
    if (!text || !*text) return false;
    // strtoll would also take leading spaces, a sign or trailing text. This refuses " 7", "+5",
    // "-1" and "12x" beforehand.
    for (const char* p = text; *p; ++p)
        if (*p < '0' || *p > '9') return false;
    // strtoll reports overflow only through errno and doesn't reset it on success, so an old error
    // would otherwise fail a good number.
    errno = 0;
    value = std::strtoll(text, nullptr, 10);
    return errno == 0 && value >= minimum && value <= maximum;
}

std::string g_programName = "burrower2";

constexpr const char* kOptions =
    "  --data DIR              the data folder; the log and settings are written there\n"
    "  --headless              no display and no dialogs (for tests and tools)\n"
    "  --frames N              quit after frame N\n"
    "  --fast                  run frames back to back instead of every 47 ms\n"
    "  --seed S                seed the random generator with S\n"
    "  --keys FILE             replay the key timeline in FILE\n"
    "  --record FILE           write the seed and every key change to FILE\n"
    "  --screenshot N:FILE.png save the 640 x 480 picture of frame N (repeatable)\n"
    "  --dump-state FILE       at the end, write what the run came to (the outcome,\n"
    "                          the counts, every enemy, a hash of the world) to FILE\n"
    "  --level PATH            start a new game in the level file PATH (inside the data "
    "folder)\n"
    "  --help                  print this text\n"
    "  --version               print the version\n";

} // namespace

void SetProgramName(const char* argv0) {
    if (!argv0 || !*argv0) return;
    const char* slash = std::strrchr(argv0, '/');
    g_programName = slash ? slash + 1 : argv0;
    if (g_programName.empty()) g_programName = "burrower2";
}

const char* ProgramName() {
    return g_programName.c_str();
}

std::string VersionText() {
    return g_programName + " " B2_VERSION;
}

const char* CommandLineUsage() {
    static std::string usage;
    const std::string indent(g_programName.size() + 8, ' ');
    usage = "usage: " + g_programName +
            " [--data DIR] [--headless] [--frames N] [--fast] [--seed S]\n" + indent +
            "[--keys FILE] [--record FILE] [--screenshot N:FILE.png]... [--level PATH]\n" + indent +
            "[--dump-state FILE]\n" + kOptions;
    return usage.c_str();
}

bool ParseCommandLine(int argc, const char* const* argv, SRunOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool takesValue = option == "--data" || option == "--frames" || option == "--seed" ||
                                option == "--keys" || option == "--record" ||
                                option == "--screenshot" || option == "--level" ||
                                option == "--dump-state";
        const char* value = nullptr;
        if (takesValue) {
            if (i + 1 >= argc) {
                error = option + ": missing value";
                return false;
            }
            value = argv[++i];
        }
        long long number = 0;
        if (option == "--data") {
            // An empty name would quietly mean the current folder.
            if (!*value) {
                error = "--data: expected a folder, found ''";
                return false;
            }
            options.dataDir = value;
        } else if (option == "--help" || option == "-h") {
            options.help = true;
        } else if (option == "--version") {
            options.version = true;
        } else if (option == "--headless") {
            options.headless = true;
        } else if (option == "--fast") {
            options.fast = true;
        } else if (option == "--frames") {
            if (!ParseInt(value, 1, 0x7FFFFFFF, number)) {
                error =
                    "--frames: expected a frame count from 1, found '" + std::string(value) + "'";
                return false;
            }
            options.frames = static_cast<int>(number);
        } else if (option == "--seed") {
            if (!ParseInt(value, 0, 0xFFFFFFFFLL, number)) {
                error = "--seed: expected a number from 0 to 4294967295, found '" +
                        std::string(value) + "'";
                return false;
            }
            options.hasSeed = true;
            options.seed = static_cast<uint32_t>(number);
        } else if (option == "--keys") {
            options.keysFile = value;
        } else if (option == "--record") {
            options.recordFile = value;
        } else if (option == "--screenshot") {
            const char* colon = std::strchr(value, ':');
            std::string frame = colon ? std::string(value, colon) : std::string();
            if (!colon || !ParseInt(frame.c_str(), 1, 0x7FFFFFFF, number) || !colon[1]) {
                error = "--screenshot: expected N:FILE.png, found '" + std::string(value) + "'";
                return false;
            }
            options.screenshots.push_back({static_cast<int>(number), colon + 1});
        } else if (option == "--level") {
            options.levelFile = value;
        } else if (option == "--dump-state") {
            options.dumpStateFile = value;
        } else {
            error = "unknown option '" + option + "'";
            return false;
        }
    }
    return true;
}
