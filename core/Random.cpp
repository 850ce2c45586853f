// The linear congruential generator the game draws every random number from.
#include "core/Random.h"

namespace {
uint32_t g_state = 1;
uint64_t g_draws = 0;
} // namespace

void SeedRandom(uint32_t seed) {
    g_state = seed;
}

int Random() {
    ++g_draws;
    g_state = g_state * 214013u + 2531011u;
    return static_cast<int>((g_state >> 16) & 0x7FFF);
}

int Roll(int n) {
    return static_cast<int>(static_cast<int64_t>(Random()) * n / 32767);
}

uint64_t RandomDraws() {
    return g_draws;
}

SRandomState SaveRandom() {
    return {g_state, g_draws};
}

void RestoreRandom(const SRandomState& saved) {
    g_state = saved.state;
    g_draws = saved.draws;
}
