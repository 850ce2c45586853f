// The game's one random generator. A run with the same seed and the same key
// timeline draws the same numbers in the same order.
#pragma once

#include <cstdint>

void SeedRandom(uint32_t seed);
// The next value, 0 .. 32767.
int Random();
// r * n / 32767 with a fresh draw r: 0 .. n, n itself only when r is 32767.
int Roll(int n);
// The numbers drawn since the program started.
uint64_t RandomDraws();

// The generator as it stands, to go back to: the same numbers follow.
struct SRandomState {
    uint32_t state = 1;
    uint64_t draws = 0;
};
SRandomState SaveRandom();
void RestoreRandom(const SRandomState& saved);
