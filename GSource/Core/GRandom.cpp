/*
 * Advances one shared state per call; from state 1 it becomes 2745024, whose upper bits give 41.
 */
#include "GSource/Core/GRandom.h"

namespace {

uint32_t& RandomState()
{
    static uint32_t state = kRandomStartState;
    return state;
}

}  // namespace

int RandomNumber()
{
    uint32_t& state = RandomState();
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

void SeedRandomNumbers(uint32_t seed) { RandomState() = seed; }
