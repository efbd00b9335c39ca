// The program's one pseudo-random generator. It gives the sequence of the classic C runtime
// generator of the original platform (state * 214013 + 2531011 modulo 2^32, starting from 1,
// answering bits 16 to 30), because stored values such as noise columns and document identity
// texts were made with that sequence. Process-wide and never seeded by the program itself, so
// every run gives the same sequence; every user shares it.
#pragma once

#include <cstdint>

inline constexpr int kRandomNumberMax = 32767;
// The state the sequence starts from when the process starts.
inline constexpr uint32_t kRandomStartState = 1;

// The next number of the sequence, 0 to kRandomNumberMax.
int RandomNumber();

// Restarts the sequence from the given state (kRandomStartState is the state at start-up); for
// tests.
void SeedRandomNumbers(uint32_t seed);
