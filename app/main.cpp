// The entry point of Burrower2: reads the options and runs the game.
#include "app/CommandLine.h"
#include "app/Startup.h"

#include <cstdio>

int main(int argc, char** argv) {
    SRunOptions options;
    std::string error;
    if (!ParseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "Burrower2: %s\n%s", error.c_str(), CommandLineUsage());
        return 2;
    }
    if (options.help) {
        std::fputs(CommandLineUsage(), stdout);
        return 0;
    }
    return RunGame(options);
}
