#pragma once

#include <bit>
#include <cstdint>

namespace PACE {

// The system's marker for a missing value: the quiet NaN whose bit pattern is
// FFF8000000000000 (sign bit set). Every out-of-range read, zero divisor and
// failed logarithm or square root of the engine yields exactly this value.
constexpr double GetNaN() { return std::bit_cast<double>(std::uint64_t{0xFFF8000000000000ULL}); }

}  // namespace PACE
