#pragma once

#include <cstdint>

namespace PACE {

// Bounds that keep hostile or mistyped input from exhausting the machine. Crossing
// one is reported as a numbered engine error instead of crashing the program.

// The most elements one value may grow to by element writes, padding or `step`;
// beyond it the growth counts as a memory failure (error 13).
inline constexpr std::int64_t kMaxValueElements = std::int64_t{1} << 24;

// The most rows a matrix may grow to; every row is an allocation of its own.
inline constexpr std::int64_t kMaxMatrixRows = std::int64_t{1} << 20;

// The deepest nesting of parentheses and brackets a line may hold; deeper lines are
// refused by the tokenizer as a syntax error.
inline constexpr int kMaxNestingDepth = 200;

// The deepest nesting of user-function calls; a deeper call (usually endless
// recursion) is error 16.
inline constexpr int kMaxCallDepth = 200;

}  // namespace PACE
