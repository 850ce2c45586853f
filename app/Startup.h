// The game's start-up and shut-down around the frame loop.
#pragma once

#include "app/CommandLine.h"

// Runs the game with the given options; answers the process exit code.
int RunGame(const SRunOptions& options);
