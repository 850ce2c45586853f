// The entry point of Burrower2: reads the options and runs the game.
#include "app/CommandLine.h"
#include "app/Startup.h"

#include <cstdio>

int main(int argc, char** argv) {
    SetProgramName(argc > 0 ? argv[0] : nullptr);
    SRunOptions options;
    std::string error;
    if (!ParseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "%s: %s\n%s", ProgramName(), error.c_str(), CommandLineUsage());
        return 2;
    }
    if (options.help) {
        std::fputs(CommandLineUsage(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("%s\n", VersionText().c_str());
        return 0;
    }
    return RunGame(options);
}
