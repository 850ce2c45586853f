// What a run came to, written at its end (--dump-state): the frame of its
// first outcome, the level's counts, Pimbo, every enemy slot, the numbers
// drawn and a hash of the world. A replay's expected file is this dump: a
// change that moves anything a player could notice shows in its diff.
#pragma once

#include <string>

// The state of the world now, as text, one fact a line.
std::string StateDump();
// Writes the run's first outcome, the state when it came, and the state at
// the end to path; false when it cannot be written whole.
bool WriteStateDump(const char* path);
