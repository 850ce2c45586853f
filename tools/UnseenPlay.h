// A level played in-process by a tool, as the game plays it headless, but
// with nobody looking: the frames step without their pictures. The scripted
// player and the solution measure start and end their games this way.
#pragma once

#include <cstdint>

// Starts a new game in levelFile (as the game names it, Levels\level01.lvl)
// with the generator seeded by seed, in the data folder that is the working
// directory. False when the platform or the game cannot start.
bool BeginUnseenPlay(const char* levelFile, uint32_t seed);
void EndUnseenPlay();
