// What the benchmark programs share: the game started headless at 640 x 480
// on a data folder, and a player who presses keys at random.
#pragma once

#include <cstdint>

// Makes dataFolder the working directory and starts the game as it starts
// itself (window, capability report, font, catalogues), logging into a
// scratch file. False, with a line on stderr, when that fails.
bool StartBenchGame(const char* program, const char* dataFolder);

// The player's keys pressed and let go at random, a few changes a second.
class CRandomKeys {
public:
    void Reset() { state_ = 1; }
    void Step();

private:
    uint32_t state_ = 1;
};
